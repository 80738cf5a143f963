#pragma once

#include "engine/correction/decode/DecodedImage.h"
#include "engine/correction/imaging/Parallel.h"
#include "engine/correction/metadata/OutputMetadata.h"
#include "engine/correction/write/OutputFile.h"

#include <arvo/PixelData.h>

namespace Arvo::Write {

struct DngImages
{
    const PixelData& linear;    ///< 16-bit camera RGB, black at 0 and white at 65535.
    const PixelData& preview;   ///< 8-bit sRGB.
    const PixelData& thumbnail; ///< 8-bit sRGB.
};

void writeDng(OutputFile& file, const DngImages& images, const Decode::CameraColor& camera,
              const Metadata::EncodedMetadata& metadata, const Imaging::Monitor& monitor);

} // namespace Arvo::Write
