/*
 * Holds the noise as one variance per cosine coefficient and axis, either 1 throughout or averaged
 * over the blocks of a noise tile. Scaling reshapes that table in place, so repeated calls
 * multiply up.
 */
#include "engine/correction/denoise/NoiseSpectrum.h"

#include <algorithm>
#include <cmath>

namespace Arvo::Denoise {
namespace {

/// Shares no factor with the period of a colour filter, so blocks meet all its phases.
constexpr int kMeasuringStep = 5;

// Averages squared coefficients without subtracting a mean, so an offset in the plane would count
// as variance. The plane must hold at least one whole block, or the count that divides the sums is
// zero.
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
        for (int y = 0; y < kBlockSize; ++y)
            block[y] = Row{} + 1;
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

// The plain mean over the block is a pixel's variance because an orthonormal transform keeps the
// total energy.
float NoiseSpectrum::meanVariance(int axis) const
{
    Row sum{};
    for (int y = 0; y < kBlockSize; ++y)
        sum += variances[axis][y];
    return sumOf(sum) / (kBlockSize * kBlockSize);
}

void NoiseSpectrum::scale(int axis, float coarse, float fine)
{
    for (int u = 0; u < kBlockSize; ++u) {
        for (int v = 0; v < kBlockSize; ++v) {
            // Diagonal frequencies can pass 1, so they are capped and take `fine` unchanged.
            const float frequency = std::min(std::hypot(float(u), float(v)) / (kBlockSize - 1), 1.0f);
            const float factor = std::lerp(coarse, fine, frequency);
            // The factor applies to deviations, hence the square: halfway between 1 and 3 it is 2,
            // and the variance grows fourfold.
            variances[axis][u][v] *= factor * factor;
        }
    }
}

} // namespace Arvo::Denoise
