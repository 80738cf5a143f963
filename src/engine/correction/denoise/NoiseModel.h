#pragma once

#include "engine/correction/imaging/Mosaic.h"
#include "engine/correction/imaging/Stage.h"

#include <algorithm>
#include <array>
#include <optional>

namespace Arvo::Denoise {

/// The noise of one colour's samples, on the scale of Mosaic::read.
struct ChannelNoise
{
    float shot = 0; ///< The variance that each unit of signal adds.
    float read = 0; ///< The variance in the dark.

    float variance(float level) const { return shot * std::max(level, 0.0f) + read; }
};

/// What the denoiser knows of one photograph.
struct NoiseModel
{
    std::array<ChannelNoise, 3> channels;
    float typicalLevel = 0.1f;  ///< The median of green.
    std::optional<float> floor; ///< Where the camera cut off the noise around black, if it did.
};

/// Measures the noise in the flattest patches of the mosaic itself. The work is bounded, a few hundredths of a second
/// for any size. Every `read` of the result is positive.
NoiseModel estimateNoise(const Imaging::Mosaic& mosaic);

/// The same for an image with every colour at each pixel, whose samples have 16 bits.
NoiseModel estimateNoise(const Imaging::Stage& fullColor);

} // namespace Arvo::Denoise
