#pragma once

#include "engine/correction/denoise/PixelLoop.h"

namespace Arvo::Denoise {

/// How far a demosaiced pixel reaches into the mosaic.
constexpr int kDemosaicBorder = 12;

/// Both interpolate the differences between colours along edges, so the mosaic should be white-balanced. Gradients
/// well below `flatness` give no direction. The result is smaller than the mosaic by kDemosaicBorder.
RgbTile demosaicBayer(const Plane& mosaic, const ColorFilter& filter, float flatness);
RgbTile demosaicXTrans(const Plane& mosaic, const ColorFilter& filter, float flatness);

inline RgbTile demosaic(const Plane& mosaic, const ColorFilter& filter, float flatness)
{
    return (filter.isXTrans() ? demosaicXTrans : demosaicBayer)(mosaic, filter, flatness);
}

} // namespace Arvo::Denoise
