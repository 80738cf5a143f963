#pragma once

#include <algorithm>
#include <cmath>

namespace Arvo::Denoise {

/// A square root above black that goes on as a straight line below it. Its slope is 1 / sigmaAt(level).
struct RootCurve
{
    float shot;
    float darkSigma;

    float sigmaAt(float level) const { return std::sqrt(shot * std::max(level, 0.0f) + darkSigma * darkSigma); }
    float forward(float level) const { return 2 * level / (sigmaAt(level) + darkSigma); }
    float backward(float value) const { return value * (darkSigma + 0.25f * shot * std::max(value, 0.0f)); }
};

} // namespace Arvo::Denoise
