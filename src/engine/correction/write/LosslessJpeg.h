#pragma once

#include "engine/correction/imaging/Area.h"
#include "engine/correction/write/Bytes.h"

#include <arvo/PixelData.h>

namespace Arvo::Write {

/// One tile of 16-bit RGB pixels as a lossless JPEG (ITU T.81, annex H), the compression that every DNG reader knows
/// and libjpeg lacks. Where the tile reaches beyond the image it is padded.
Bytes encodeLosslessJpeg(const PixelData& rgb, const Imaging::Area& tile);

} // namespace Arvo::Write
