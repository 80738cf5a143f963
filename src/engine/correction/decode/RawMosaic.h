#pragma once

#include "engine/correction/decode/RawFile.h"
#include "engine/correction/imaging/Mosaic.h"

#include <memory>
#include <optional>

namespace Arvo::Decode {

/// The mosaic of an unpacked file, without its white balance; empty unless the sensor is a Bayer or X-Trans one.
/// The mosaic shares the file's memory and keeps it alive. Throws ImageError when the levels make no sense, and for a
/// pattern of 6 x 6 that is not X-Trans, which LibRaw would not develop either.
std::optional<Imaging::Mosaic> readMosaic(const std::shared_ptr<RawFile>& file);

/// The same with the file's samples unpacked elsewhere, `rawImage` holding all of its raw width and height.
std::optional<Imaging::Mosaic> readMosaic(RawFile& file, const std::shared_ptr<const std::uint16_t[]>& rawImage);

/// Whether the file's sensor is one that readMosaic reads: a Bayer or X-Trans one. Throws as readMosaic for a pattern.
bool isMosaic(RawFile& file);

/// The black level of one of LibRaw's channels at a position. Throws ImageError unless it lies below `white`.
float blackLevel(const libraw_colordata_t& color, int channel, int x, int y, float white);

/// Whether the visible area lies within the unpacked samples, with this many of them for each pixel.
bool holdsVisibleArea(const libraw_image_sizes_t& sizes, int samplesPerPixel);

} // namespace Arvo::Decode
