#include "engine/correction/denoise/NoiseFit.h"

#include <array>
#include <cmath>
#include <span>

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

} // namespace

ChannelNoise fitNoise(std::vector<NoisePoint> points, int channel, float minRead)
{
    constexpr int kIterations = 8;
    for (NoisePoint& point : points) {
        point.variance = std::max(point.variance, double(minRead));
        point.weight *= point.channel == channel ? 1 : kOtherChannels;
    }

    ChannelNoise line = bestChord(points, minRead);
    for (int iteration = 0; iteration < kIterations; ++iteration) {
        std::vector<NoisePoint> weighted = points;
        for (NoisePoint& point : weighted)
            point.weight /= square(line.variance(float(point.level))) * doubtOf(point, line);
        line = fitLine(weighted, minRead);
    }
    return line;
}

} // namespace Arvo::Denoise
