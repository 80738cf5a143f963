#pragma once

#include "engine/correction/decode/DecodedImage.h"
#include "engine/correction/imaging/Parallel.h"

#include <cstdint>
#include <span>
#include <string>

namespace Arvo::Decode {

/// A preview is halved, up to three times, for as long as its longer edge keeps 1280 pixels.
enum class JpegScale { Full, Preview };

// Both throw ImageError or Cancelled.
DecodedImage decodeJpeg(std::span<const std::uint8_t> bytes, JpegScale scale, const Imaging::Monitor& monitor);
DecodedImage decodeJpegFile(const std::string& path, JpegScale scale, const Imaging::Monitor& monitor);

} // namespace Arvo::Decode
