#pragma once

#include "engine/correction/denoise/NoiseModel.h"

#include <array>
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

/// The threads of each step of a round of the noise fit, at most: its work is small, and more threads take longer to
/// start than they save.
int fitThreads();

/// The line through each channel's points, unmoved by those that texture has raised or clipping has lowered.
/// The points are ordered by channel.
std::array<ChannelNoise, 3> fitNoise(const std::vector<NoisePoint>& points, float minRead);

} // namespace Arvo::Denoise
