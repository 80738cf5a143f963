#pragma once

#include "engine/correction/denoise/PixelLoop.h"

namespace Arvo::Denoise {

/// How far a demosaiced pixel reaches into a Bayer and into an X-Trans mosaic.
constexpr int kBayerBorder = 12;
constexpr int kXTransBorder = 20;

inline int demosaicBorder(const ColorFilter& filter)
{
    return filter.isXTrans() ? kXTransBorder : kBayerBorder;
}

/// Both interpolate the differences between colours along edges, so the mosaic should be white-balanced. Gradients
/// well below `flatness` give no direction. The result is smaller than the mosaic by demosaicBorder.
RgbTile demosaicBayer(const Plane& mosaic, const ColorFilter& filter, float flatness);
RgbTile demosaicXTrans(const Plane& mosaic, const ColorFilter& filter, float flatness);

inline RgbTile demosaic(const Plane& mosaic, const ColorFilter& filter, float flatness)
{
    return (filter.isXTrans() ? demosaicXTrans : demosaicBayer)(mosaic, filter, flatness);
}

} // namespace Arvo::Denoise
