#pragma once

#include "engine/correction/denoise/PixelLoop.h"

#include <array>

namespace Arvo::Denoise {

/// Three planes over one area: luminance, then two colour differences.
using OpponentTile = RgbTile;

constexpr int kLuminance = 0;

/// The colour axes along which a mosaic is denoised. Luminance is the least noisy mix of the channels, grey has no
/// colour difference, and the mosaic's noise is independent between the axes, with a deviation of 1 on each.
class OpponentBasis
{
public:
    OpponentBasis(const ColorFilter& filter, const PerChannel& sigmas);

    /// For an image with every colour at each pixel, which has no mosaic to demosaic or to remeasure.
    explicit OpponentBasis(const PerChannel& sigmas);

    const ColorFilter& filter() const { return m_filter; }
    bool isFullColor() const { return m_isFullColor; }

    OpponentTile fromRgb(const RgbTile& rgb) const;
    /// The same into the area of `rgb` of `into`, which covers it.
    void fromRgbInto(const RgbTile& rgb, OpponentTile& into) const;
    RgbTile toRgb(const OpponentTile& opponent) const;

    /// Demosaics with the help of a clean estimate, by adding to it all that the mosaic says otherwise. The result
    /// has the detail that the estimate lost, and white noise with a deviation of 1.
    OpponentTile remeasure(const OpponentTile& estimate, const Plane& mosaic) const;

    using Matrix = std::array<PerChannel, 3>;
    const Matrix& forward() const { return m_forward; }
    const Matrix& inverse() const { return m_inverse; }
    /// The share of the mosaic's sites that each channel has.
    const PerChannel& densities() const { return m_densities; }

private:
    void chooseAxes(const PerChannel& sigmas);

    ColorFilter m_filter;
    bool m_isFullColor = false;
    PerChannel m_densities{};
    Matrix m_forward; ///< A row for each axis.
    Matrix m_inverse; ///< A row for each channel.
};

} // namespace Arvo::Denoise
