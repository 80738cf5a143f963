#pragma once

#include "engine/correction/denoise/NoiseSpectrum.h"
#include "engine/correction/denoise/NoisyTile.h"
#include "engine/correction/denoise/Opponent.h"
#include "engine/correction/denoise/Recipe.h"

#include <array>
#include <stop_token>

namespace Arvo::Denoise {

/// Denoises from the smallest scale up. Each scale is thresholded, takes its lowest frequencies from the one below,
/// and then serves as the pilot of its Wiener passes. Any number of threads may use one.
class MultiScaleFilter
{
public:
    /// Each scale's spectrum is measured on `noise`, a tile of nothing else.
    MultiScaleFilter(const Recipe& recipe, const OpponentBasis& basis, const NoisyTile& noise);

    /// What each scale of the input must cover for `area` of the result.
    std::array<Area, kScales> inputAreas(const Area& area) const;

    OpponentTile denoise(const NoisyTile& noisy, const Area& area, const std::stop_token& stop) const;

private:
    /// The part of a scale that its first pass must deliver for `area` of its last.
    Area pilotArea(int scale, const Area& area) const;
    OpponentTile denoiseScale(int scale, const NoisyTile& noisy, const Area& area, const std::stop_token& stop) const;

    Recipe m_recipe;
    OpponentBasis m_basis;
    std::array<NoiseSpectrum, kScales> m_spectra;
    NoiseSpectrum m_remeasuredSpectrum = NoiseSpectrum::white();
};

} // namespace Arvo::Denoise
