#pragma once

#include "engine/correction/denoise/MultiScale.h"
#include "engine/correction/denoise/Recipe.h"
#include "engine/correction/denoise/Stabilizer.h"
#include "engine/correction/imaging/Stage.h"

namespace Arvo::Denoise {

/// Stabilises the noise, repairs the mosaic, demosaics, denoises luminance and colour, and returns to linear light.
/// The learned stage reads the same steps on the stabilised scale.
class DenoiseStage final : public Imaging::Stage
{
public:
    DenoiseStage(const Imaging::Mosaic& mosaic, const NoiseModel& noise, const DenoiseSettings& settings);

    Area bounds() const override { return m_mosaic.bounds(); }
    int preferredTileSize() const override;
    RgbTile render(const Area& area, const std::stop_token& stop) const override;

    /// The denoised colours before they return to linear light.
    RgbTile renderStabilized(const Area& area, const std::stop_token& stop) const;

    /// The repaired mosaic on the stabilised scale, which is also the denoiser's input.
    Plane readRepaired(const Area& area) const;

    const Stabilizer& stabilizer() const { return m_stabilizer; }
    const Imaging::Mosaic& mosaic() const { return m_mosaic; }

private:
    Imaging::Mosaic m_mosaic;
    Recipe m_recipe;
    Stabilizer m_stabilizer;
    OpponentBasis m_basis;
    MultiScaleFilter m_filter;
};

} // namespace Arvo::Denoise
