#pragma once

#include "engine/correction/decode/DecodedImage.h"
#include "engine/correction/imaging/Parallel.h"

#include <string>

namespace Arvo::Decode {

/// The first image of a TIFF, at the 8 bits that a screen needs. Throws ImageError or Cancelled.
DecodedImage decodeTiffFile(const std::string& path, const Imaging::Monitor& monitor);

} // namespace Arvo::Decode
