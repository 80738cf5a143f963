#pragma once

#include "engine/correction/denoise/NoiseModel.h"

#include <vector>

namespace Arvo::Denoise {

/// The noise that was measured at one level of one channel.
struct NoisePoint
{
    double level = 0;
    double variance = 0;
    double weight = 0;
    int channel = 0;
};

constexpr double square(double value)
{
    return value * value;
}

/// The line through one channel's points, unmoved by those that texture has raised or clipping has lowered.
/// The points are ordered by channel.
ChannelNoise fitNoise(std::vector<NoisePoint> points, int channel, float minRead);

} // namespace Arvo::Denoise
