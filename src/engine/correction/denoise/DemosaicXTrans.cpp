#include "engine/correction/denoise/Demosaic.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace Arvo::Denoise {
namespace {

using Imaging::Blue, Imaging::Green, Imaging::Red;

/// Along every row, column and diagonal of the cell, the two nearest greens on either side lie this close.
constexpr int kGreenReach = 5;

/// `then(sum, windows...)` at each pixel, where `sum` is what convolve(plane, kernel) gives there and the windows are
/// those of `inputs`: one pass over memory fewer than the two apart.
template <std::size_t Taps, typename Then, typename... Inputs>
Plane convolveThen(const Plane& plane, const std::array<float, Taps>& kernel, Then then, const Inputs&... inputs)
{
    constexpr int kRadius = Taps / 2;
    const auto along = [&kernel](Window in, int dx, int dy) {
        float sum = kernel[kRadius] * in();
        for (int i = 1; i <= kRadius; ++i)
            sum += kernel[kRadius + i] * (in(-i * dx, -i * dy) + in(i * dx, i * dy));
        return sum;
    };
    const Area area = plane.area().grown(-kRadius);
    const Plane columns = compute(
        {plane.area().x, area.y, plane.width(), area.height}, [&](Window in) { return along(in, 0, 1); }, plane);
    return compute(
        area, [&](Window in, auto... windows) { return then(along(in, 1, 0), windows...); }, columns, inputs...);
}

/// A line of five taps along a direction, blurred a little across both axes: steady along an edge, where the
/// difference of colours holds, and short across it.
template <std::size_t BlurTaps>
struct Streak
{
    std::array<float, 5> line;
    std::array<float, BlurTaps> blur;
};

/// A line whose weights fall off as a bell of `length` pixels, in steps of `step` pixels.
template <std::size_t BlurTaps>
Streak<BlurTaps> streak(float length, float step, const std::array<float, BlurTaps>& blur)
{
    const auto bell = [&](int tap) { return std::exp(-0.5f * std::pow(float(tap) * step / length, 2.0f)); };
    return {{bell(2), bell(1), 1, bell(1), bell(2)}, blur};
}

template <int Dx, int Dy>
constexpr float kStep = Dx != 0 && Dy != 0 ? std::numbers::sqrt2_v<float> : 1;

/// Green minus red and blue are smoothed far along edges and a little across them: enough to even out the errors of
/// the first guess of green, which come and go with fine texture.
template <int Dx, int Dy>
struct ForGreen
{
    static inline const Streak<5> streak =
        Denoise::streak(2.5f, kStep<Dx, Dy>, std::array{0.3f, 0.7f, 1.f, 0.7f, 0.3f});
};

/// Red and blue are sparse and keep close to their samples.
template <int Dx, int Dy>
struct ForColor
{
    static inline const Streak<3> streak = Denoise::streak(1.5f, kStep<Dx, Dy>, std::array{0.2f, 1.f, 0.2f});
};

/// How far green may differ between a site and the pixel that it serves, in multiples of the flatness, before the
/// site counts half: the difference of colours on a thin bright line is not that of the dark ground beside it, and
/// mixed in, it tints the ground beside the line with the line's colour. Red and blue lean on the refined green, which
/// tells the line from its ground more surely than the first guess does.
constexpr float kGreenLikeness = 200;
constexpr float kColorLikeness = 100;

/// Sums over the sites of one colour of their values and of their weights.
struct SiteSums
{
    Plane values;
    Plane weights;
};

/// One row of blurLike: each tap's weight is reckoned once, for the values and for the weights alike.
template <int Dx, int Dy, std::size_t Taps>
ARVO_VECTORIZED void blurLikeRow(Window values, Window weights, Window guide, float* __restrict valuesOut,
                                 float* __restrict weightsOut, int count, const std::array<float, Taps>& blur,
                                 float inverse)
{
    constexpr int kRadius = int(Taps) / 2;
    for (int x = 0; x < count; ++x) {
        const Window s = values.movedRight(x), w = weights.movedRight(x), g = guide.movedRight(x);
        float totalValue = 0, totalWeight = 0;
        for (int i = -kRadius; i <= kRadius; ++i) {
            const float unlike = (g(i * Dx, i * Dy) - g()) * inverse;
            const float weight = blur[std::size_t(i + kRadius)] / (1 + unlike * unlike);
            totalValue += weight * s(i * Dx, i * Dy);
            totalWeight += weight * w(i * Dx, i * Dy);
        }
        valuesOut[x] = totalValue;
        weightsOut[x] = totalWeight;
    }
}

/// The sums blurred along (Dx, Dy), each tap counting less as `guide` there differs from `guide` at the centre.
/// `weightsAt(x, y)` gives the window of the weights at (x, y).
template <int Dx, int Dy, std::size_t Taps, typename WeightsAt>
SiteSums blurLike(const Plane& values, WeightsAt weightsAt, const Plane& guide, const std::array<float, Taps>& blur,
                  float likeness)
{
    constexpr int kRadius = int(Taps) / 2;
    const Area& from = values.area();
    const Area area{from.x + kRadius * Dx, from.y + kRadius * Dy, from.width - 2 * kRadius * Dx,
                    from.height - 2 * kRadius * Dy};
    SiteSums blurred{Plane(area), Plane(area)};
    const auto window = [&](const Plane& plane, int y) { return Window{&plane.at(area.x, y), plane.stride()}; };
    for (int y = area.y; y < area.bottom(); ++y)
        blurLikeRow<Dx, Dy>(window(values, y), weightsAt(area.x, y), window(guide, y), blurred.values.row(y),
                            blurred.weights.row(y), area.width, blur, 1 / likeness);
    return blurred;
}

/// Green minus the samples at the sites of one colour, 0 elsewhere, and 1 at those sites, blurred a little across both
/// axes among the sites whose green is like that of the centre.
template <std::size_t BlurTaps>
SiteSums blurredLike(const Plane& mosaic, const Plane& guide, int channel, const ColorFilter& filter,
                     const std::array<float, BlurTaps>& blur, float likeness)
{
    constexpr int kRadius = int(BlurTaps) / 2;
    constexpr int kPeriod = ColorFilter::kMaxPeriod;
    const Area area = guide.area();
    const SitePattern own = sitesOf(channel, filter, area);
    const Plane sparse = compute(
        area, [](Window g, Window m, Window o) { return (g() - m()) * o(); }, guide, mosaic, own);
    // The sites, as rows of the cell with the reach of the blur above and below, stand in for a plane of them.
    Plane sites({area.x, -kRadius, area.width, kPeriod + 2 * kRadius});
    for (int y = sites.area().y; y < sites.area().bottom(); ++y)
        std::copy_n(&own.at(area.x, y), area.width, sites.row(y));
    const auto siteWindow = [&sites](int x, int y) {
        return Window{&sites.at(x, Imaging::floorMod(y, kPeriod)), sites.stride()};
    };
    const SiteSums columns = blurLike<0, 1>(sparse, siteWindow, guide, blur, likeness);
    const auto plainWindow = [&columns](int x, int y) {
        return Window{&columns.weights.at(x, y), columns.weights.stride()};
    };
    return blurLike<1, 0>(columns.values, plainWindow, guide, blur, likeness);
}

/// The weighted mean over the sites of one colour around each pixel, from their blurred sums; the line of the
/// streak runs along (Dx, Dy).
template <int Dx, int Dy, std::size_t BlurTaps>
Plane spreadAlong(const SiteSums& blurred, const Streak<BlurTaps>& streak)
{
    const auto line = [&streak](Window b) {
        return streak.line[2] * b() + streak.line[1] * (b(-Dx, -Dy) + b(Dx, Dy))
               + streak.line[0] * (b(-2 * Dx, -2 * Dy) + b(2 * Dx, 2 * Dy));
    };
    const auto mean = [line](Window s, Window w) { return line(s) / std::max(line(w), 1e-6f); };
    return compute(blurred.values.area().grown(-2), mean, blurred.values, blurred.weights);
}

/// The same for green minus the samples, with a small square of weights, which favours no direction.
Plane spreadNearby(const Plane& green, const Plane& mosaic, int channel, const ColorFilter& filter)
{
    constexpr std::array kBlur{0.5f, 1.0f, 0.5f};
    const SitePattern coverage(green.area().grown(-1), [&](int x, int y) {
        float sum = 0;
        for (int j = -1; j <= 1; ++j) {
            for (int i = -1; i <= 1; ++i)
                sum += filter.at(x + i, y + j) == channel ? kBlur[std::size_t(i + 1)] * kBlur[std::size_t(j + 1)] : 0;
        }
        return 1 / sum;
    });
    const Plane sparse = compute(
        green.area(), [](Window g, Window m, Window own) { return (g() - m()) * own(); }, green, mosaic,
        sitesOf(channel, filter, green.area()));
    return convolveThen(
        sparse, kBlur, [](float s, Window scale) { return s * scale(); }, coverage);
}

/// The same for green minus the samples, with a round bell, for telling directions apart.
Plane spreadAround(const Plane& green, const Plane& mosaic, int channel, const ColorFilter& filter)
{
    constexpr std::array kBell{0.25f, 0.7f, 1.0f, 0.7f, 0.25f};
    const SitePattern coverage(green.area().grown(-2), [&](int x, int y) {
        float sum = 0;
        for (int j = -2; j <= 2; ++j) {
            for (int i = -2; i <= 2; ++i)
                sum += filter.at(x + i, y + j) == channel ? kBell[std::size_t(i + 2)] * kBell[std::size_t(j + 2)] : 0;
        }
        return 1 / std::max(sum, 1e-6f);
    });
    const Plane sparse = compute(
        green.area(), [](Window g, Window m, Window own) { return (g() - m()) * own(); }, green, mosaic,
        sitesOf(channel, filter, green.area()));
    return convolveThen(
        sparse, kBell, [](float s, Window scale) { return s * scale(); }, coverage);
}

constexpr int kCellSize = ColorFilter::kMaxPeriod;
constexpr std::size_t kTaps = 2 * kGreenReach + 1;

/// The sum of `Count` samples, each times its weight, in their order.
template <std::size_t Count>
ARVO_VECTORIZED void weighRowOf(const std::array<const float*, kTaps>& samples,
                                const std::array<const float*, kTaps>& weights, float* __restrict out, int count)
{
    const float* __restrict m[Count];
    const float* __restrict w[Count];
    for (std::size_t k = 0; k < Count; ++k) {
        m[k] = samples[k];
        w[k] = weights[k];
    }
    for (int i = 0; i < count; ++i) {
        float sum = w[0][i] * m[0][i];
        for (std::size_t k = 1; k < Count; ++k)
            sum += w[k][i] * m[k][i];
        out[i] = sum;
    }
}

template <std::size_t... Counts>
void weighRow(int count, const std::array<const float*, kTaps>& samples, const std::array<const float*, kTaps>& weights,
              float* out, int width, std::index_sequence<Counts...>)
{
    ((count == int(Counts + 1) ? weighRowOf<Counts + 1>(samples, weights, out, width) : void()), ...);
}

void weighRow(int count, const std::array<const float*, kTaps>& samples, const std::array<const float*, kTaps>& weights,
              float* out, int width)
{
    weighRow(count, samples, weights, out, width, std::make_index_sequence<kTaps>());
}

/// Green along (Dx, Dy), by the cubic through the two nearest greens on either side. The greens keep their samples.
template <int Dx, int Dy>
Plane interpolateGreen(const Plane& mosaic, const ColorFilter& filter)
{
    const auto weightAt = [&](int offset) {
        return SitePattern(mosaic.area(), [&, offset](int x, int y) {
            if (filter.at(x, y) == Green)
                return offset == 0 ? 1.0f : 0.0f;
            std::array<int, 4> nodes{};
            std::size_t count = 0;
            for (const int sign : {-1, 1}) {
                const std::size_t end = count + 2;
                for (int step = 1; step <= kGreenReach && count < end; ++step) {
                    if (filter.at(x + sign * step * Dx, y + sign * step * Dy) == Green)
                        nodes[count++] = sign * step;
                }
            }
            float weight = 0;
            for (std::size_t k = 0; k < nodes.size(); ++k) {
                if (nodes[k] != offset)
                    continue;
                weight = 1;
                for (std::size_t other = 0; other < nodes.size(); ++other) {
                    if (other != k)
                        weight *= float(-nodes[other]) / float(nodes[k] - nodes[other]);
                }
            }
            return weight;
        });
    };
    // Along a row of the cell only some of the eleven taps ever weigh: the others add nothing, and are left out.
    std::vector<SitePattern> weights;
    for (int offset = -kGreenReach; offset <= kGreenReach; ++offset)
        weights.push_back(weightAt(offset));
    const Area area = mosaic.area().grown(-kGreenReach);
    std::array<std::vector<int>, kCellSize> taps;
    for (int row = 0; row < kCellSize; ++row) {
        for (int tap = 0; tap < int(weights.size()); ++tap) {
            for (int x = area.x; x < area.x + std::min(area.width, kCellSize); ++x) {
                if (weights[std::size_t(tap)].at(x, area.y + row) != 0) {
                    taps[std::size_t(row)].push_back(tap);
                    break;
                }
            }
        }
    }
    Plane green(area);
    for (int y = area.y; y < area.bottom(); ++y) {
        const std::vector<int>& rowTaps = taps[std::size_t(y - area.y) % kCellSize];
        std::array<const float*, kTaps> samples{}, tapWeights{};
        for (std::size_t k = 0; k < rowTaps.size(); ++k) {
            const int offset = rowTaps[k] - kGreenReach;
            samples[k] = &mosaic.at(area.x + offset * Dx, y + offset * Dy);
            tapWeights[k] = &weights[std::size_t(rowTaps[k])].at(area.x, y);
        }
        if (rowTaps.empty())
            std::fill_n(green.row(y), area.width, 0.0f);
        weighRow(int(rowTaps.size()), samples, tapWeights, green.row(y), area.width);
    }
    return green;
}

/// Every sample as the green that it stands for, given green minus red and green minus blue.
Plane asGreen(const Plane& mosaic, const Plane& overRed, const Plane& overBlue, const ColorFilter& filter)
{
    const Area area = overRed.area().intersected(overBlue.area());
    const auto lift = [](Window m, Window r, Window red, Window b, Window blue) {
        return m() + red() * r() + blue() * b();
    };
    return compute(area, lift, mosaic, overRed, sitesOf(Red, filter, area), overBlue, sitesOf(Blue, filter, area));
}

/// A plane for each of the four directions: rows, columns, and the diagonals that fall and rise to the right.
using Directions = std::array<Plane, 4>;

/// Each direction's value, as far as that direction is trusted.
Plane blend(const Area& area, const Directions& trust, const Directions& values)
{
    const auto mean = [](Window t0, Window t1, Window t2, Window t3, Window v0, Window v1, Window v2, Window v3) {
        return (t0() * v0() + t1() * v1() + t2() * v2() + t3() * v3()) / (t0() + t1() + t2() + t3());
    };
    return compute(area, mean, trust[0], trust[1], trust[2], trust[3], values[0], values[1], values[2], values[3]);
}

/// Green minus the samples spread over the sites of one colour along each direction, among the sites whose green is
/// like the centre's. The blur across is the same in every direction, so it is done once.
template <template <int, int> typename Kind>
Directions spreadAlongEach(const Plane& mosaic, const Plane& green, int channel, const ColorFilter& filter,
                           float likeness)
{
    const SiteSums blurred = blurredLike(mosaic, green, channel, filter, Kind<1, 0>::streak.blur, likeness);
    return {spreadAlong<1, 0>(blurred, Kind<1, 0>::streak), spreadAlong<0, 1>(blurred, Kind<0, 1>::streak),
            spreadAlong<1, 1>(blurred, Kind<1, 1>::streak), spreadAlong<1, -1>(blurred, Kind<1, -1>::streak)};
}

/// Steep, so that a texture that runs one way is read along it alone.
float trustOf(float unrest, float flatness)
{
    const float inverse = 1 / ((unrest + flatness) * (unrest + flatness));
    return inverse * inverse;
}

/// Green along one direction, and how far to trust it: most along the direction in which green bends least, once
/// every sample has been lifted to the green that it stands for.
template <int Dx, int Dy>
std::pair<Plane, Plane> analyse(const Plane& mosaic, const ColorFilter& filter, float flatness)
{
    Plane green = interpolateGreen<Dx, Dy>(mosaic, filter);
    const Plane lifted =
        asGreen(mosaic, spreadAround(green, mosaic, Red, filter), spreadAround(green, mosaic, Blue, filter), filter);
    const auto bend = [](Window g) { return std::abs(2 * g() - g(-Dx, -Dy) - g(Dx, Dy)); };
    Plane trust = convolveThen(compute(lifted.area().grown(-1), bend, lifted), std::array{.15f, .2f, .3f, .2f, .15f},
                               [flatness](float unrest) { return trustOf(unrest, flatness); });
    return {std::move(green), std::move(trust)};
}

/// How far a direction's red and blue are trusted beside its green: a line of colour on grey shows in them alone.
template <int Dx, int Dy>
Plane colorTrust(const Plane& overRed, const Plane& overBlue, const Plane& greenTrust, float flatness)
{
    const auto change = [](Window r, Window b) {
        return std::abs(r(Dx, Dy) - r(-Dx, -Dy)) + std::abs(b(Dx, Dy) - b(-Dx, -Dy));
    };
    const auto trust = [flatness](float unrest, Window t) {
        const float inverse = 1 / (unrest + flatness);
        return t() * inverse * inverse;
    };
    return convolveThen(compute(overRed.area().grown(-1), change, overRed, overBlue), std::array{.3f, .4f, .3f}, trust,
                        greenTrust);
}

/// Green minus the difference of colours along the edges, as blend gives it, in one pass. Where no direction stands
/// out, as across a thin line that runs between them, a round spread of the samples (`nearby`) gives an even line
/// where the four directions would give a string of beads.
Plane greenMinus(const Area& area, const Plane& green, const Directions& spread, const Plane& nearby,
                 const Directions& trust)
{
    const auto color = [](Window g, Window near, Window t0, Window t1, Window t2, Window t3, Window v0, Window v1,
                          Window v2, Window v3) {
        const float along = (t0() * v0() + t1() * v1() + t2() * v2() + t3() * v3()) / (t0() + t1() + t2() + t3());
        const float most = std::max(std::max(t0(), t1()), std::max(t2(), t3()));
        const float lead = std::clamp((most / (t0() + t1() + t2() + t3()) - 0.25f) / 0.75f, 0.0f, 1.0f);
        const float sure = lead * lead * lead;
        return g() - (sure * along + (1 - sure) * near());
    };
    return compute(area, color, green, nearby, trust[0], trust[1], trust[2], trust[3], spread[0], spread[1], spread[2],
                   spread[3]);
}

/// How far the green at a red or blue site may go beyond the greens around it, as a share of their spread. Along a
/// line of colour narrower than the cell, the difference of colours that green leans on is not steady: unbounded, it
/// darkens the line at some sites and not at others.
constexpr float kOvershoot = 0.5f;

Plane boundGreen(const Plane& green, const Plane& mosaic, const ColorFilter& filter)
{
    constexpr float kFar = 1e30f;
    const SitePattern isGreen = sitesOf(Green, filter, mosaic.area());
    const auto orFar = [](float far) {
        return [far](Window m, Window green) { return green() * m() + (1 - green()) * far; };
    };
    const Plane greenOrHigh = compute(mosaic.area(), orFar(kFar), mosaic, isGreen);
    const Plane greenOrLow = compute(mosaic.area(), orFar(-kFar), mosaic, isGreen);
    const auto bound = [](Window g, Window high, Window low, Window green) {
        float lowest = kFar, highest = -kFar;
        for (int j = -1; j <= 1; ++j) {
            for (int i = -1; i <= 1; ++i) {
                lowest = std::min(lowest, high(i, j));
                highest = std::max(highest, low(i, j));
            }
        }
        const float margin = kOvershoot * (highest - lowest);
        return green() * g() + (1 - green()) * std::clamp(g(), lowest - margin, highest + margin);
    };
    return compute(green.area().grown(-1), bound, green, greenOrHigh, greenOrLow, isGreen);
}

} // namespace

RgbTile demosaicXTrans(const Plane& mosaic, const ColorFilter& filter, float flatness)
{
    // Each plane is let go of once nothing reads it, so that the pieces, demosaiced on every core, hold less at once.
    Directions trust;
    Plane guess;
    {
        auto [rows, rowTrust] = analyse<1, 0>(mosaic, filter, flatness);
        auto [columns, columnTrust] = analyse<0, 1>(mosaic, filter, flatness);
        auto [falling, fallingTrust] = analyse<1, 1>(mosaic, filter, flatness);
        auto [rising, risingTrust] = analyse<1, -1>(mosaic, filter, flatness);
        trust = {std::move(rowTrust), std::move(columnTrust), std::move(fallingTrust), std::move(risingTrust)};
        guess =
            blend(trust[0].area(), trust, {std::move(rows), std::move(columns), std::move(falling), std::move(rising)});
    }

    // Colour changes slowly along an edge, so the red and blue samples carry the fine detail that interpolation lost.
    const auto alongEdges = [&](int channel) {
        const Directions spread = spreadAlongEach<ForGreen>(mosaic, guess, channel, filter, kGreenLikeness * flatness);
        return blend(spread[0].area(), trust, spread);
    };
    const Plane green = boundGreen(asGreen(mosaic, alongEdges(Red), alongEdges(Blue), filter), mosaic, filter);
    guess = {};

    // Red and blue follow green, with their own differences from it spread along the edges of colour too.
    const Directions overRed = spreadAlongEach<ForColor>(mosaic, green, Red, filter, kColorLikeness * flatness);
    const Directions overBlue = spreadAlongEach<ForColor>(mosaic, green, Blue, filter, kColorLikeness * flatness);
    const Directions colorTrusts{colorTrust<1, 0>(overRed[0], overBlue[0], trust[0], flatness),
                                 colorTrust<0, 1>(overRed[1], overBlue[1], trust[1], flatness),
                                 colorTrust<1, 1>(overRed[2], overBlue[2], trust[2], flatness),
                                 colorTrust<1, -1>(overRed[3], overBlue[3], trust[3], flatness)};
    trust = {};

    const Area area = mosaic.area().grown(-kXTransBorder);
    RgbTile rgb;
    rgb[Green] = cropped(green, area);
    for (const auto& [channel, spread] : {std::pair{Red, &overRed}, std::pair{Blue, &overBlue}})
        rgb[channel] = greenMinus(area, green, *spread, spreadNearby(green, mosaic, channel, filter), colorTrusts);
    return rgb;
}

} // namespace Arvo::Denoise
