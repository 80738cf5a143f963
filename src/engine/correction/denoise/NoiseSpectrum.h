#pragma once

#include "engine/correction/denoise/Dct.h"
#include "engine/correction/denoise/Opponent.h"

#include <array>

namespace Arvo::Denoise {

/// The variance of the noise in each cosine coefficient of a block, for each colour axis.
struct NoiseSpectrum
{
    std::array<Block, 3> variances;

    static NoiseSpectrum white();

    /// The spectrum of a tile that holds nothing but noise.
    static NoiseSpectrum measure(const OpponentTile& noise);

    /// The variance of a pixel.
    float meanVariance(int axis) const;

    /// Multiplies an axis's deviations: by `coarse` at the lowest frequency, passing over to `fine` at the highest.
    void scale(int axis, float coarse, float fine);
};

} // namespace Arvo::Denoise
