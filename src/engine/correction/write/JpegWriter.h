#pragma once

#include "engine/correction/color/IccProfile.h"
#include "engine/correction/imaging/Parallel.h"
#include "engine/correction/metadata/OutputMetadata.h"
#include "engine/correction/write/Bytes.h"

#include <arvo/PixelData.h>

namespace Arvo::Write {

inline constexpr int kDefaultJpegQuality = 90;

/// From this quality up, colour keeps its full resolution; below it, half in each direction.
inline constexpr int kFullChromaQuality = 90;

/// A whole JPEG file of 8-bit RGB pixels. An empty profile or metadata block is left out.
Bytes encodeJpeg(const PixelData& rgb, int quality, const Color::IccProfile& profile,
                 const Metadata::EncodedMetadata& metadata, const Imaging::Monitor& monitor);

} // namespace Arvo::Write
