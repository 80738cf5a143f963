#pragma once

#include "engine/correction/imaging/Matrix3.h"
#include "engine/correction/imaging/Mosaic.h"

#include <arvo/Geometry.h>
#include <arvo/PixelData.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Arvo::Decode {

/// What turns a sensor's values into colours.
struct CameraColor
{
    std::array<float, 3> whiteBalance{1, 1, 1};    ///< The gains of the shot; the smallest is 1.
    std::array<float, 3> daylightBalance{1, 1, 1}; ///< The gains under D65; the smallest is 1.
    Imaging::Matrix3 toSrgb = Imaging::kIdentity;  ///< From balanced values to linear sRGB; it keeps white.
    float baselineExposure = 0;                    ///< The stops by which the maker wants the picture brightened.
    std::string maker;                             ///< Empty where the file names none.
    std::string model;
};

/// The pixels of a file, never rotated: either a mosaic or RGB pixels.
struct DecodedImage
{
    std::optional<Imaging::Mosaic> mosaic;
    /// With a camera, 16-bit linear camera RGB; without one, 8-bit values in the colours of `iccProfile`.
    std::shared_ptr<const PixelData> rgb;
    std::optional<CameraColor> camera;
    /// Empty means sRGB.
    std::vector<std::uint8_t> iccProfile;
    /// In square pixels, so it differs from the mosaic's size where the sensor's pixels are not square.
    Size size;
    /// The part of `size` that is the picture, where the file marks the pixels around it as none of it.
    std::optional<Rect> crop;
};

/// Throws TooLarge for a size beyond any camera's, and Damaged for an empty one.
void checkImageSize(std::int64_t width, std::int64_t height);

/// RGB pixels of a checked size; throws when memory runs out.
std::shared_ptr<PixelData> allocateRgb(SampleType type, Size size);

/// An image that consists of these pixels.
DecodedImage imageOf(std::shared_ptr<const PixelData> rgb, std::optional<CameraColor> camera = std::nullopt);

} // namespace Arvo::Decode
