#pragma once

#include <arvo/Geometry.h>

#include <cmath>
#include <optional>

#include <libraw.h>

namespace Arvo::Decode {

/// What of a DNG's visible image its camera counts as the picture (DefaultCropOrigin and DefaultCropSize, which count
/// from the top left of the active area), in the pixels of `visible`, the size that the visible image is given; empty
/// where the file names no crop, or one that does not lie within that image. The pixels around it are there for the
/// demosaicing, which reads them, and are none of the picture.
inline std::optional<Rect> defaultCrop(const libraw_data_t& data, Size visible)
{
    constexpr int kNoCrop = 0xFFFF;
    const libraw_image_sizes_t& sizes = data.sizes;
    const libraw_raw_inset_crop_t& crop = sizes.raw_inset_crops[0];
    if (!data.idata.dng_version || crop.cleft == kNoCrop || crop.ctop == kNoCrop || sizes.width == 0
        || sizes.height == 0)
        return std::nullopt;

    // LibRaw counts the crop from the top left of all the stored samples.
    const Rect stored(crop.cleft - sizes.left_margin, crop.ctop - sizes.top_margin, crop.cwidth, crop.cheight);
    if (stored.IsEmpty() || !Rect(Size(sizes.width, sizes.height)).Contains(stored))
        return std::nullopt;
    if (stored == Rect(Size(sizes.width, sizes.height)))
        return std::nullopt;

    // Oblong pixels are stretched to square ones, and the crop with them.
    const double scaleX = double(visible.width) / sizes.width;
    const double scaleY = double(visible.height) / sizes.height;
    const auto at = [](int position, double scale) { return int(std::lround(position * scale)); };
    const int left = at(stored.x, scaleX);
    const int top = at(stored.y, scaleY);
    const Rect picture(left, top, at(stored.Right(), scaleX) - left, at(stored.Bottom(), scaleY) - top);
    return picture.IsEmpty() ? std::nullopt : std::optional(picture);
}

} // namespace Arvo::Decode
