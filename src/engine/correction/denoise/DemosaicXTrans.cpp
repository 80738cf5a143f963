#include "engine/correction/denoise/Demosaic.h"

#include <cmath>

namespace Arvo::Denoise {
namespace {

using Imaging::Blue, Imaging::Green, Imaging::Red;

/// Green interpolated along one axis, and how far to trust it.
struct Axis
{
    Plane green;
    Plane trust;
};

/// The weighted mean of `values` over the sites of one colour around each pixel.
template <std::size_t Taps>
Plane spread(const Plane& values, int channel, const ColorFilter& filter, const std::array<float, Taps>& kernel)
{
    constexpr int kRadius = Taps / 2;
    const SitePattern coverage(values.area(), [&](int x, int y) {
        float sum = 0;
        for (int j = -kRadius; j <= kRadius; ++j) {
            for (int i = -kRadius; i <= kRadius; ++i)
                sum += filter.at(x + i, y + j) == channel ? kernel[kRadius + i] * kernel[kRadius + j] : 0;
        }
        return 1 / std::max(sum, 1e-6f);
    });
    const auto product = [](Window a, Window b) { return a() * b(); };
    const Plane sums =
        convolve(compute(values.area(), product, values, sitesOf(channel, filter, values.area())), kernel);
    return compute(sums.area(), product, sums, coverage);
}

/// No row or column has more than two other samples between greens.
template <int Dx, int Dy>
Plane interpolateGreen(const Plane& mosaic, const ColorFilter& filter)
{
    const auto weightAt = [&](int offset) {
        return SitePattern(mosaic.area(), [&, offset](int x, int y) {
            const auto distance = [&](int sign) { return filter.at(x + sign * Dx, y + sign * Dy) == Green ? 1 : 2; };
            if (filter.at(x, y) == Green)
                return offset == 0 ? 1.0f : 0.0f;
            const int sign = offset < 0 ? -1 : 1;
            return offset == sign * distance(sign) ? float(distance(-sign)) / float(distance(1) + distance(-1)) : 0.0f;
        });
    };
    const auto blend = [](Window m, Window w0, Window w1, Window w2, Window w3, Window w4) {
        return w0() * m(-2 * Dx, -2 * Dy) + w1() * m(-Dx, -Dy) + w2() * m() + w3() * m(Dx, Dy)
               + w4() * m(2 * Dx, 2 * Dy);
    };
    return compute(mosaic.area().grown(-2), blend, mosaic, weightAt(-2), weightAt(-1), weightAt(0), weightAt(1),
                   weightAt(2));
}

/// Green minus red and green minus blue at every pixel, from a guess of green.
struct Excess
{
    Plane overRed;
    Plane overBlue;
};

template <std::size_t Taps>
Excess excessOf(const Plane& green, const Plane& mosaic, const ColorFilter& filter,
                const std::array<float, Taps>& kernel)
{
    const Plane sparse = compute(
        green.area(), [](Window g, Window m) { return g() - m(); }, green, mosaic);
    return {spread(sparse, Red, filter, kernel), spread(sparse, Blue, filter, kernel)};
}

/// Every sample as the green that it stands for.
Plane asGreen(const Plane& mosaic, const Excess& excess, const ColorFilter& filter)
{
    const Area area = excess.overRed.area();
    const auto lift = [](Window m, Window overRed, Window red, Window overBlue, Window blue) {
        return m() + red() * overRed() + blue() * overBlue();
    };
    return compute(area, lift, mosaic, excess.overRed, sitesOf(Red, filter, area), excess.overBlue,
                   sitesOf(Blue, filter, area));
}

template <int Dx, int Dy>
Axis analyse(const Plane& mosaic, const ColorFilter& filter, float flatness)
{
    Plane green = interpolateGreen<Dx, Dy>(mosaic, filter);
    const Plane lifted = asGreen(mosaic, excessOf(green, mosaic, filter, std::array{1.f, 2.f, 3.f, 2.f, 1.f}), filter);
    const auto bend = [](Window g) { return std::abs(2 * g() - g(-Dx, -Dy) - g(Dx, Dy)); };
    const Plane unrest = convolve(compute(lifted.area().grown(-1), bend, lifted), std::array{.3f, .4f, .3f});
    const auto trust = [flatness](Window u) { return 1 / ((u() + flatness) * (u() + flatness)); };
    return {std::move(green), compute(unrest.area(), trust, unrest)};
}

} // namespace

RgbTile demosaicXTrans(const Plane& mosaic, const ColorFilter& filter, float flatness)
{
    const Axis rows = analyse<1, 0>(mosaic, filter, flatness);
    const Axis columns = analyse<0, 1>(mosaic, filter, flatness);
    const auto blend = [](Window h, Window hTrust, Window v, Window vTrust) {
        return (h() * hTrust() + v() * vTrust()) / (hTrust() + vTrust());
    };
    const Plane guess = compute(rows.trust.area(), blend, rows.green, rows.trust, columns.green, columns.trust);

    // Colour changes slowly, so the red and blue samples carry the fine detail that interpolation lost.
    const Plane green =
        asGreen(mosaic, excessOf(guess, mosaic, filter, std::array{1.f, 4.f, 9.f, 12.f, 9.f, 4.f, 1.f}), filter);
    const Excess excess = excessOf(green, mosaic, filter, std::array{1.f, 6.f, 12.f, 6.f, 1.f});

    const Area area = mosaic.area().grown(-kDemosaicBorder);
    const auto minus = [](Window g, Window e) { return g() - e(); };
    RgbTile rgb;
    rgb[Red] = compute(area, minus, green, excess.overRed);
    rgb[Green] = cropped(green, area);
    rgb[Blue] = compute(area, minus, green, excess.overBlue);
    return rgb;
}

} // namespace Arvo::Denoise
