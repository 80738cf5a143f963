#pragma once

#include "engine/correction/color/IccProfile.h"
#include "engine/correction/write/TiffFile.h"

namespace Arvo::Write {

enum class TiffCompression { None, Deflate };

/// Writes 8-bit or 16-bit RGB pixels in strips and describes them in the directory.
void addStrips(TiffFile& file, TiffDirectory& directory, const PixelData& rgb, TiffCompression compression,
               const Imaging::Monitor& monitor);

void writeTiff(OutputFile& file, const PixelData& rgb, TiffCompression compression, const Color::IccProfile& profile,
               const Metadata::EncodedMetadata& metadata, const Imaging::Monitor& monitor);

} // namespace Arvo::Write
