#include "engine/correction/denoise/NoiseFit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <utility>

namespace Arvo::Denoise {
namespace {

/// The channels of a sensor have nearly the same noise, so each one's fit leans on the others' points too.
constexpr float kOtherChannels = 0.2f;

/// The weighted least-squares line that has no negative slope and starts no lower than `minRead`.
ChannelNoise fitLine(std::span<const NoisePoint> points, float minRead)
{
    double w = 0, wx = 0, wy = 0, wxx = 0, wxy = 0;
    for (const NoisePoint& point : points) {
        w += point.weight;
        wx += point.weight * point.level;
        wy += point.weight * point.variance;
        wxx += point.weight * point.level * point.level;
        wxy += point.weight * point.level * point.variance;
    }
    if (wx <= 0)
        return {0, std::max(w > 0 ? float(wy / w) : 0, minRead)};

    // A single level does not tell the two kinds of noise apart: each then gets half.
    constexpr double kMinSpread = 1e-3;
    const double spread = wxx * w - wx * wx;
    const double shot = spread > kMinSpread * wx * wx ? std::max((wxy * w - wx * wy) / spread, 0.0) : 0.5 * wy / wx;
    const double read = (wy - shot * wx) / w;
    if (read < minRead)
        return {float(std::max((wxy - minRead * wx) / wxx, 0.0)), minRead};
    return {float(shot), float(read)};
}

/// 1 for a point on the line, more the further off it is. The scene can only add to a measure, so a point above the
/// line is doubted sooner than one below.
double doubtOf(const NoisePoint& point, const ChannelNoise& line)
{
    constexpr double kExcess = 0.1, kShortfall = 0.4;
    const double error = std::log(point.variance / line.variance(float(point.level)));
    return 1 + square(error / (error > 0 ? kExcess : kShortfall));
}

/// Of the lines through two points, the one that all points doubt least.
ChannelNoise bestChord(const std::vector<NoisePoint>& points, float minRead)
{
    ChannelNoise best{0, minRead};
    double leastCost = INFINITY;
    for (std::size_t i = 0; i < points.size(); ++i) {
        for (std::size_t j = i; j < points.size() && points[j].channel == points[i].channel; ++j) {
            std::array ends{points[i], points[j]};
            for (NoisePoint& end : ends)
                end.weight = 1 / square(end.variance);
            const ChannelNoise line = fitLine(ends, minRead);
            double cost = 0;
            for (const NoisePoint& point : points)
                cost += point.weight * std::log(doubtOf(point, line));
            if (cost < leastCost) {
                leastCost = cost;
                best = line;
            }
        }
    }
    return best;
}

/// The line through the points, each other channel's counting for `othersWeight` of `channel`'s, and the points as
/// they were weighted for it at the end.
std::pair<ChannelNoise, std::vector<NoisePoint>> fitWeighted(std::vector<NoisePoint> points, int channel,
                                                             double othersWeight, float minRead)
{
    constexpr int kIterations = 8;
    for (NoisePoint& point : points) {
        point.variance = std::max(point.variance, double(minRead));
        point.weight *= point.channel == channel ? 1 : othersWeight;
    }

    ChannelNoise line = bestChord(points, minRead);
    std::vector<NoisePoint> weighted;
    for (int iteration = 0; iteration < kIterations; ++iteration) {
        weighted = points;
        for (NoisePoint& point : weighted)
            point.weight /= square(line.variance(float(point.level))) * doubtOf(point, line);
        line = fitLine(weighted, minRead);
    }
    return {line, weighted};
}

} // namespace

ChannelNoise fitNoise(std::vector<NoisePoint> points, int channel, float minRead)
{
    // How far a channel's own levels spread, as a share of their mean: below the first its own points tell read noise
    // from shot noise no better than chance, from the second on as well as the line shared by every channel does.
    constexpr double kNoSlope = 0.1, kTellsApart = 0.3;
    const auto [own, weighted] = fitWeighted(points, channel, kOtherChannels, minRead);

    // Where a channel's points lie at nearly one level, which share of their variance is read noise rests on the other
    // channels' points alone, and swings with their noise. There it takes the line of all channels, scaled to its own
    // points.
    double w = 0, wx = 0, wxx = 0;
    for (const NoisePoint& point : weighted)
        if (point.channel == channel) {
            w += point.weight;
            wx += point.weight * point.level;
            wxx += point.weight * point.level * point.level;
        }
    if (!(w > 0 && wx > 0))
        return own;
    const double spread = std::sqrt(std::max(wxx / w - square(wx / w), 0.0)) / (wx / w);
    const double along = std::clamp((spread - kNoSlope) / (kTellsApart - kNoSlope), 0.0, 1.0);
    const double trust = along * along * (3 - 2 * along);
    if (trust == 1)
        return own;
    const ChannelNoise shared = fitWeighted(points, channel, 1, minRead).first;
    double scaled = 0, total = 0;
    for (const NoisePoint& point : weighted)
        if (point.channel == channel) {
            const double expected = shared.variance(float(point.level));
            scaled += point.weight * point.variance * expected;
            total += point.weight * square(expected);
        }
    const double gain = total > 0 ? scaled / total : 1;
    const auto mixed = [&](float ofOwn, float ofShared) {
        return float(trust * ofOwn + (1 - trust) * gain * ofShared);
    };
    return {std::max(mixed(own.shot, shared.shot), 0.0f), std::max(mixed(own.read, shared.read), minRead)};
}

} // namespace Arvo::Denoise
