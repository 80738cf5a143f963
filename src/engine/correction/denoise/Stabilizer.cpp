/*
 * Maps linear samples to a scale where their noise has about the same deviation at every level,
 * and maps denoised values back. The constructor derives a factor and a bias table for each
 * channel from the noise model and the white balance. stabilize() applies the channel's curve and
 * then its factor; restore() undoes the two in reverse order and adds the bias, so both must be
 * called on stabilizers built from the same noise and balance.
 */
#include "engine/correction/denoise/Stabilizer.h"

#include <cmath>

namespace Arvo::Denoise {
namespace {

/// The bias table starts at black and ends where the bias has become constant.
constexpr float kBiasStepsPerSigma = 8;

/// The curve on which this noise has a deviation of 1.
RootCurve curveFor(const ChannelNoise& noise)
{
    // 0.375 is the 3/8 of the Anscombe transform. RootCurve::forward equals that transform less
    // its value at black, so black maps to 0, and a shot of 0 leaves a straight line.
    return {noise.shot, std::sqrt(noise.read + 0.375f * noise.shot * noise.shot)};
}

// Averages the curve over Gaussian noise around `level`: 41 samples, 0.2 deviations apart,
// reaching 4 deviations to either side. Samples are cut at `floor` before the curve bends them.
float meanOfStabilized(float level, const ChannelNoise& noise, float floor)
{
    constexpr int kSteps = 20;
    constexpr float kReach = 4;
    static const auto weights = [] {
        std::array<float, 2 * kSteps + 1> bell;
        for (int i = -kSteps; i <= kSteps; ++i)
            bell[i + kSteps] = std::exp(-0.5f * std::pow(float(i) * kReach / kSteps, 2.0f));
        return bell;
    }();

    const RootCurve curve = curveFor(noise);
    const float step = std::sqrt(noise.variance(level)) * kReach / kSteps;
    float sum = 0;
    float total = 0;
    for (int i = -kSteps; i <= kSteps; ++i) {
        sum += weights[i + kSteps] * curve.forward(std::max(level + float(i) * step, floor));
        total += weights[i + kSteps];
    }
    return sum / total;
}

} // namespace

Stabilizer::Stabilizer(const NoiseModel& noise, const PerChannel& whiteBalance)
    : m_noise(noise.channels)
{
    // The deviation after white balance, at the raw level that balances to typicalLevel: with a
    // gain of 2 and a typical level of 0.1, the curve is read at 0.05 and the result doubled.
    // Scaling by the ratio to green gives grey the same slope in all channels there.
    const auto balancedSigma = [&](int channel) {
        const float gain = whiteBalance[channel] / whiteBalance[Imaging::Green];
        return gain * curveFor(m_noise[channel]).sigmaAt(noise.typicalLevel / gain);
    };
    for (int channel = 0; channel < 3; ++channel) {
        m_sigmas[channel] = balancedSigma(channel) / balancedSigma(Imaging::Green);
        m_bias[channel] = measureBias(m_noise[channel], noise.floor);
    }
}

float Stabilizer::white() const
{
    // Green's factor is 1, so the curve alone gives the value.
    return curveFor(m_noise[Imaging::Green]).forward(1);
}

RootCurve Stabilizer::curve(int channel) const
{
    return curveFor(m_noise[channel]);
}

Stabilizer::BiasTable Stabilizer::measureBias(const ChannelNoise& noise, std::optional<float> floor)
{
    constexpr int kIterations = 6;
    const RootCurve curve = curveFor(noise);
    const float cut = floor.value_or(-INFINITY);

    BiasTable table;
    float unbiased = 0;
    for (int i = 0; i <= kBiasSteps; ++i) {
        const float mean = float(i) / kBiasStepsPerSigma;
        // Searches for the value whose noisy mean comes out as `mean`, by adding what is still
        // missing. Each entry starts from the previous one's solution, which lies close by, so few
        // rounds do.
        for (int iteration = 0; iteration < kIterations; ++iteration)
            unbiased += mean - meanOfStabilized(curve.backward(unbiased), noise, cut);
        table[i] = curve.backward(unbiased) - curve.backward(mean);
    }
    return table;
}

Plane Stabilizer::stabilize(const Plane& mosaic, const ColorFilter& filter) const
{
    const Area& area = mosaic.area();
    const auto curveAt = [&](int x, int y) { return curveFor(m_noise[filter.at(x, y)]); };
    const auto forward = [](Window sample, Window shot, Window darkSigma, Window sigma) {
        return sigma() * RootCurve{shot(), darkSigma()}.forward(sample());
    };
    return compute(area, forward, mosaic, SitePattern(area, [&](int x, int y) { return curveAt(x, y).shot; }),
                   SitePattern(area, [&](int x, int y) { return curveAt(x, y).darkSigma; }),
                   SitePattern(area, filter, m_sigmas));
}

RgbTile Stabilizer::stabilize(const RgbTile& fullColor) const
{
    RgbTile stabilized;
    for (int channel = 0; channel < 3; ++channel) {
        const auto forward = [curve = curveFor(m_noise[channel]), sigma = m_sigmas[channel]](Window sample) {
            return sigma * curve.forward(sample());
        };
        stabilized[channel] = compute(fullColor.area(), forward, fullColor[channel]);
    }
    return stabilized;
}

RgbTile Stabilizer::restore(const RgbTile& stabilized) const
{
    RgbTile linear;
    for (int channel = 0; channel < 3; ++channel) {
        const auto backward = [curve = curveFor(m_noise[channel]), scale = 1 / m_sigmas[channel],
                               bias = m_bias[channel].data()](Window sample) {
            const float value = sample() * scale;
            // Stopping half a step before the end keeps index + 1 inside the table. A value of 2.3
            // gives position 18.4, hence 0.6 of entry 18 and 0.4 of entry 19; values below black
            // take entry 0.
            const float position = std::min(std::max(0.0f, value * kBiasStepsPerSigma), kBiasSteps - 0.5f);
            const int index = int(position);
            return curve.backward(value) + bias[index] + (position - float(index)) * (bias[index + 1] - bias[index]);
        };
        linear[channel] = compute(stabilized.area(), backward, stabilized[channel]);
    }
    return linear;
}

} // namespace Arvo::Denoise
