#include "engine/correction/denoise/NoiseFit.h"

#include "engine/correction/imaging/Parallel.h"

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

/// The lines through two points of a channel, and how little each point doubts each line. A fit weighs the points in
/// its own way, but the lines and the doubts are the same for every fit of the same points.
struct Chords
{
    std::vector<ChannelNoise> lines;
    std::vector<double> logDoubts; ///< A row of all points for each line.

    Chords(const std::vector<NoisePoint>& points, float minRead)
    {
        for (std::size_t i = 0; i < points.size(); ++i) {
            for (std::size_t j = i; j < points.size() && points[j].channel == points[i].channel; ++j) {
                std::array ends{points[i], points[j]};
                for (NoisePoint& end : ends)
                    end.weight = 1 / square(end.variance);
                lines.push_back(fitLine(ends, minRead));
            }
        }
        const std::size_t count = points.size();
        logDoubts.resize(lines.size() * count);
        // Some thousands of logarithms in each round of the noise fit, which the cores would otherwise wait for.
        constexpr int kLinesAtATime = 16;
        const int chunks = int((lines.size() + kLinesAtATime - 1) / kLinesAtATime);
        Imaging::parallelFor(
            chunks,
            [&](int chunk, const std::stop_token&) {
                const std::size_t first = std::size_t(chunk) * kLinesAtATime;
                for (std::size_t line = first; line < std::min(first + kLinesAtATime, lines.size()); ++line)
                    for (std::size_t point = 0; point < count; ++point)
                        logDoubts[line * count + point] = std::log(doubtOf(points[point], lines[line]));
            },
            {}, fitThreads());
    }

    /// Of the lines, the one that the points, as weighted, doubt least.
    ChannelNoise best(const std::vector<NoisePoint>& points, float minRead) const
    {
        ChannelNoise best{0, minRead};
        double leastCost = INFINITY;
        for (std::size_t line = 0; line < lines.size(); ++line) {
            const double* logDoubt = &logDoubts[line * points.size()];
            double cost = 0;
            for (std::size_t point = 0; point < points.size(); ++point)
                cost += points[point].weight * logDoubt[point];
            if (cost < leastCost) {
                leastCost = cost;
                best = lines[line];
            }
        }
        return best;
    }
};

/// The points with no variance below `minRead`.
std::vector<NoisePoint> atLeast(std::vector<NoisePoint> points, float minRead)
{
    for (NoisePoint& point : points)
        point.variance = std::max(point.variance, double(minRead));
    return points;
}

/// The line through the points, each other channel's counting for `othersWeight` of `channel`'s, and the points as
/// they were weighted for it at the end. The points have no variance below `minRead`.
std::pair<ChannelNoise, std::vector<NoisePoint>> fitWeighted(std::vector<NoisePoint> points, const Chords& chords,
                                                             int channel, double othersWeight, float minRead)
{
    constexpr int kIterations = 8;
    for (NoisePoint& point : points)
        point.weight *= point.channel == channel ? 1 : othersWeight;

    ChannelNoise line = chords.best(points, minRead);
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

int fitThreads()
{
    constexpr int kMostThreads = 4;
    return std::min(Imaging::coreCount(), kMostThreads);
}

std::array<ChannelNoise, 3> fitNoise(const std::vector<NoisePoint>& points, float minRead)
{
    // How far a channel's own levels spread, as a share of their mean: below the first its own points tell read noise
    // from shot noise no better than chance, from the second on as well as the line shared by every channel does.
    constexpr double kNoSlope = 0.1, kTellsApart = 0.3;

    const std::vector<NoisePoint> atLeastRead = atLeast(points, minRead);
    const Chords chords(atLeastRead, minRead);
    std::array<ChannelNoise, 3> fitted;
    for (int channel = 0; channel < 3; ++channel) {
        const auto [own, weighted] = fitWeighted(atLeastRead, chords, channel, kOtherChannels, minRead);
        fitted[channel] = own;
        // Where a channel's points lie at nearly one level, which share of their variance is read noise rests on the
        // other channels' points alone, and swings with their noise. There it takes the line of all channels, scaled
        // to its own points.
        double w = 0, wx = 0, wxx = 0;
        for (const NoisePoint& point : weighted)
            if (point.channel == channel) {
                w += point.weight;
                wx += point.weight * point.level;
                wxx += point.weight * point.level * point.level;
            }
        if (!(w > 0 && wx > 0))
            continue;
        const double spread = std::sqrt(std::max(wxx / w - square(wx / w), 0.0)) / (wx / w);
        const double along = std::clamp((spread - kNoSlope) / (kTellsApart - kNoSlope), 0.0, 1.0);
        const double trust = along * along * (3 - 2 * along);
        if (trust == 1)
            continue;
        const ChannelNoise shared = fitWeighted(atLeastRead, chords, channel, 1, minRead).first;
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
        fitted[channel] = {std::max(mixed(own.shot, shared.shot), 0.0f),
                           std::max(mixed(own.read, shared.read), minRead)};
    }
    return fitted;
}

} // namespace Arvo::Denoise
