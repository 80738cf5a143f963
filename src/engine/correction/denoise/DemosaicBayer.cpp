#include "engine/correction/denoise/Demosaic.h"

#include <algorithm>
#include <cmath>

namespace Arvo::Denoise {
namespace {

using Imaging::Blue, Imaging::Green, Imaging::Red;

/// How far the green at a red or blue site may go beyond its four green neighbours, as a share of their spread. The
/// difference of colours that the estimate leans on is not steady across a line narrower than the mosaic's period:
/// unbounded, it makes such a line light at one kind of site and dark at the other, like a string of beads.
constexpr float kOvershoot = 0.25f;

/// How much the change of the samples along an axis adds to that of their difference of colours: of two axes whose
/// differences are alike steady, the one along an edge then wins.
constexpr float kSampleChange = 0.1f;

/// What the samples along one axis say.
struct Axis
{
    Plane difference; ///< Green minus the other colour of the row or column.
    Plane trust;      ///< High where that difference is steady.
};

template <int Dx, int Dy>
Axis analyse(const Plane& mosaic, const SitePattern& isGreen, float flatness)
{
    const auto colorDifference = [](Window m, Window green) {
        const float excess = 0.5f * (m() - m(-Dx, -Dy) - m(Dx, Dy)) + 0.25f * (m(-2 * Dx, -2 * Dy) + m(2 * Dx, 2 * Dy));
        return (2 * green() - 1) * excess;
    };
    Plane difference = compute(mosaic.area().grown(-2), colorDifference, mosaic, isGreen);

    const auto change = [](Window d, Window m) {
        return std::abs(d(Dx, Dy) - d(-Dx, -Dy)) + kSampleChange * std::abs(m(Dx, Dy) - m(-Dx, -Dy));
    };
    const Plane unrest = convolve(compute(mosaic.area().grown(-3), change, difference, mosaic),
                                  std::array{0.2f, 0.2f, 0.2f, 0.2f, 0.2f});
    // Steeply, so that one calm side outweighs the restless ones.
    const auto trust = [flatness](Window u) {
        const float square = (u() + flatness) * (u() + flatness);
        return 1 / (square * square);
    };
    return {std::move(difference), compute(unrest.area(), trust, unrest)};
}

/// Green minus the sample, valid at red and blue sites: the four sides' estimates, each as far as the difference is
/// steady about the neighbour on that side, a window that takes in the site itself as well.
Plane greenExcess(const Axis& rows, const Axis& columns)
{
    const auto blend = [](Window h, Window hTrust, Window v, Window vTrust) {
        const auto side = [](Window d, int dx, int dy) {
            return 0.45f * d() + 0.38f * d(dx, dy) + 0.17f * d(2 * dx, 2 * dy);
        };
        const float west = hTrust(-1, 0), east = hTrust(1, 0), north = vTrust(0, -1), south = vTrust(0, 1);
        return (west * side(h, -1, 0) + east * side(h, 1, 0) + north * side(v, 0, -1) + south * side(v, 0, 1))
               / (west + east + north + south);
    };
    return compute(rows.trust.area().grown(-2), blend, rows.difference, rows.trust, columns.difference, columns.trust);
}

/// How far diagonalExcess reaches.
constexpr int kDiagonalReach = 3;

/// The excess of green over the colour that lies diagonally next to a red or blue site.
float diagonalExcess(Window e)
{
    const float near = e(-1, -1) + e(1, -1) + e(-1, 1) + e(1, 1);
    const float far = e(-1, -3) + e(1, -3) + e(-3, -1) + e(3, -1) + e(-3, 1) + e(3, 1) + e(-1, 3) + e(1, 3);
    return (10 * near - far) * (1.0f / 32);
}

} // namespace

RgbTile demosaicBayer(const Plane& mosaic, const ColorFilter& filter, float flatness)
{
    const Area area = mosaic.area().grown(-kBayerBorder);
    const SitePattern isGreen = sitesOf(Green, filter, mosaic.area());
    const Axis rows = analyse<1, 0>(mosaic, isGreen, flatness);
    const Axis columns = analyse<0, 1>(mosaic, isGreen, flatness);
    const Plane excess = greenExcess(rows, columns);

    const auto greenAt = [](Window m, Window e, Window green) {
        const float lowest = std::min(std::min(m(-1, 0), m(1, 0)), std::min(m(0, -1), m(0, 1)));
        const float highest = std::max(std::max(m(-1, 0), m(1, 0)), std::max(m(0, -1), m(0, 1)));
        const float margin = kOvershoot * (highest - lowest);
        return green() * m() + (1 - green()) * std::clamp(m() + e(), lowest - margin, highest + margin);
    };
    // Red and blue lean on the bounded green, so that each site still gives back its own sample.
    const Area reach = area.grown(kDiagonalReach + 1);
    const Plane green = compute(reach, greenAt, mosaic, excess, isGreen);
    const Plane greenOverSample = compute(
        reach, [](Window g, Window m) { return g() - m(); }, green, mosaic);

    RgbTile rgb;
    rgb[Green] = cropped(green, area);
    const auto atRedAndBlue = [](Window e, Window own) { return own() * e() + (1 - own()) * diagonalExcess(e); };
    const auto everywhere = [](Window g, Window e, Window hTrust, Window vTrust, Window green) {
        const float west = hTrust(-1, 0), east = hTrust(1, 0), north = vTrust(0, -1), south = vTrust(0, 1);
        const float around =
            (west * e(-1, 0) + east * e(1, 0) + north * e(0, -1) + south * e(0, 1)) / (west + east + north + south);
        return g() - (green() * around + (1 - green()) * e());
    };
    for (const int channel : {Red, Blue}) {
        const Plane sparse =
            compute(area.grown(1), atRedAndBlue, greenOverSample, sitesOf(channel, filter, mosaic.area()));
        rgb[channel] = compute(area, everywhere, rgb[Green], sparse, rows.trust, columns.trust, isGreen);
    }
    return rgb;
}

} // namespace Arvo::Denoise
