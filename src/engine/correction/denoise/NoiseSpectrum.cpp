#include "engine/correction/denoise/NoiseSpectrum.h"

#include <cmath>
#include <random>

namespace Arvo::Denoise {
namespace {

/// Shares no factor with the period of a colour filter, so blocks meet all its phases.
constexpr int kMeasuringStep = 5;

ARVO_VECTORIZED void measurePower(const Plane& plane, Block& power)
{
    const Area& area = plane.area();
    Block sums{};
    int count = 0;
    for (int y = area.y; y + kBlockSize <= area.bottom(); y += kMeasuringStep) {
        for (int x = area.x; x + kBlockSize <= area.right(); x += kMeasuringStep, ++count) {
            const Block block = forwardDct(&plane.at(x, y), plane.stride());
            for (int i = 0; i < kBlockSize; ++i)
                sums[i] += block[i] * block[i];
        }
    }
    // Rows and columns are treated alike, so each coefficient has a twin that doubles the sample.
    const Block twins = Details::transposed(sums);
    for (int i = 0; i < kBlockSize; ++i)
        power[i] = (sums[i] + twins[i]) / float(2 * count);
}

} // namespace

NoiseSpectrum NoiseSpectrum::white()
{
    NoiseSpectrum spectrum;
    for (Block& block : spectrum.variances) {
        for (Row& row : block.rows)
            row = Row{} + 1;
    }
    return spectrum;
}

NoiseSpectrum NoiseSpectrum::measure(const OpponentTile& noise)
{
    NoiseSpectrum spectrum;
    for (int axis = 0; axis < 3; ++axis)
        measurePower(noise[axis], spectrum.variances[axis]);
    return spectrum;
}

float NoiseSpectrum::meanVariance(int axis) const
{
    Row sum{};
    for (const Row& row : variances[axis].rows)
        sum += row;
    return sumOf(sum) / (kBlockSize * kBlockSize);
}

void NoiseSpectrum::scale(int axis, float coarse, float fine)
{
    for (int u = 0; u < kBlockSize; ++u) {
        for (int v = 0; v < kBlockSize; ++v) {
            const float frequency = std::min(std::hypot(float(u), float(v)) / (kBlockSize - 1), 1.0f);
            const float factor = std::lerp(coarse, fine, frequency);
            variances[axis][u][v] *= factor * factor;
        }
    }
}

Plane makeNoiseMosaic(const Area& area, const ColorFilter& filter, const PerChannel& sigmas)
{
    // The sum of four random bytes is close enough to a normal distribution.
    constexpr float kMean = 4 * 127.5f, kDeviation = 147.8f;
    std::mt19937 random;
    Plane noise(area);
    for (int y = area.y; y < area.bottom(); ++y) {
        std::generate_n(noise.row(y), area.width, [&] {
            const auto bits = random();
            return (float((bits & 255) + (bits >> 8 & 255) + (bits >> 16 & 255) + (bits >> 24)) - kMean) / kDeviation;
        });
    }
    return compute(
        area, [](Window value, Window sigma) { return value() * sigma(); }, noise, SitePattern(area, filter, sigmas));
}

} // namespace Arvo::Denoise
