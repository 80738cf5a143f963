#include "engine/correction/denoise/Maze.h"

#include <cmath>

namespace Arvo::Denoise {
namespace {

/// At full strength, on the stabilised scale. The linear greens then differ by four times as much.
constexpr float kLargestMismatch = 0.03f;

/// Blind to the greens' common level and slope. Sums to 2, since every other sample is green.
constexpr std::array kAverage{1 / 45.25f,  4 / 45.25f, 8 / 45.25f, 12 / 45.25f, 14 / 45.25f,
                              12 / 45.25f, 8 / 45.25f, 4 / 45.25f, 1 / 45.25f};

} // namespace

Plane balanceGreens(const Plane& mosaic, const ColorFilter& filter, float strength, const Area& area)
{
    if (strength <= 0)
        return cropped(mosaic, area);

    const SitePattern signs(mosaic.area(), [&](int x, int y) {
        return filter.at(x, y) != Imaging::Green ? 0 : y % 2 == 0 ? 1 : -1;
    });
    const auto product = [](Window sample, Window sign) { return sample() * sign(); };
    const Plane mismatch = convolve(compute(mosaic.area(), product, mosaic, signs), kAverage);

    // A mismatch beyond the limit is more likely a fine pattern of the scene, so the correction fades out there.
    const auto correct = [share = strength * kLargestMismatch](Window sample, Window offset, Window sign) {
        const float limit = share * std::abs(sample());
        const float size = std::abs(offset());
        const float correction = std::max(std::min(size, 2 * limit - size), 0.0f);
        return sample() - sign() * std::copysign(correction, offset());
    };
    return compute(area, correct, mosaic, mismatch, signs);
}

} // namespace Arvo::Denoise
