#include "engine/correction/denoise/NoiseModel.h"

#include "engine/correction/denoise/NoiseFit.h"
#include "engine/correction/denoise/PatchSurvey.h"
#include "engine/correction/imaging/Parallel.h"

#include <array>
#include <cmath>
#include <numbers>
#include <numeric>
#include <span>
#include <vector>

namespace Arvo::Denoise {
namespace {

constexpr std::size_t kMaxBins = 16;
constexpr std::size_t kMinPatchesPerBin = 40;
constexpr std::size_t kFlatOneIn = 8;

/// One channel of one patch.
struct Candidate
{
    float level;
    float variance;
    float texture; ///< The low frequencies of all channels over their expected noise: about 1 where it is flat.
    const Patch* patch;
};

/// Where the noise around black is cut off, if many samples share the lowest value of all. A cut needs a clear share
/// of a patch's samples there: in the quantised shadows of a clean file a tenth of a patch or more may fall on the
/// lowest value by chance, a few steps above black, in one sample of the noise and not in the next.
std::optional<float> findFloor(const std::vector<Patch>& patches)
{
    constexpr float kNearBlack = 0.002f;
    constexpr float kMinPileUp = 0.25f;
    float lowest = INFINITY;
    for (const Patch& patch : patches)
        lowest = std::min({lowest, patch[0].lowest, patch[1].lowest, patch[2].lowest});
    const auto pilesUp = [&](const PatchReading& own) { return own.lowest == lowest && own.atLowest > kMinPileUp; };
    if (std::abs(lowest) < kNearBlack
        && std::ranges::any_of(patches, [&](const Patch& patch) { return std::ranges::any_of(patch, pilesUp); }))
        return lowest;
    return {};
}

/// The patches that show their noise, from dark to bright. Which they are and their order do not change with the guess
/// of the noise, only their texture does: they are sorted once, and withTexture gives them that of each guess.
std::vector<Candidate> candidatesOf(const std::vector<Patch>& patches, int channel, std::optional<float> floor)
{
    constexpr float kMaxCutOff = 0.65f;
    std::vector<Candidate> candidates;
    for (const Patch& patch : patches) {
        const PatchReading& own = patch[channel];
        const bool isCutOff = floor && own.lowest <= *floor && own.atLowest > kMaxCutOff;
        if (own.isBurntOut || isCutOff)
            continue;
        candidates.push_back({std::max(own.mean, 0.0f), own.fine, 0, &patch});
    }
    std::ranges::sort(candidates, {}, &Candidate::level);
    return candidates;
}

/// Gives the candidates the texture that they have under a guess of the noise.
void giveTexture(std::span<Candidate> candidates, const NoiseModel& guess)
{
    for (Candidate& candidate : candidates) {
        const Patch& patch = *candidate.patch;
        float texture = 0;
        for (int c = 0; c < 3; ++c)
            texture +=
                (c == Imaging::Green ? 0.5f : 0.25f) * patch[c].coarse / guess.channels[c].variance(patch[c].mean);
        candidate.texture = texture;
    }
}

/// Measures the flattest patches of a bin. The point weighs less the more texture even those have. Where only a few
/// patches of a bin are flat, the last of the flattest may be one of far more texture, whose variance, many times the
/// others', would outweigh them all in one sample of the noise and not in the next: a patch counts for less the
/// further its variance stands above the median of the flattest.
NoisePoint measureBin(std::span<Candidate> bin, int channel)
{
    constexpr double kPureNoise = 0.8, kSomeTexture = 0.15, kStandsOut = 5;
    const std::span flattest = bin.first((bin.size() + kFlatOneIn - 1) / kFlatOneIn);
    std::ranges::nth_element(bin, bin.begin() + std::ssize(flattest) - 1, {}, &Candidate::texture);

    std::vector<float> variances(flattest.size());
    std::ranges::transform(flattest, variances.begin(), &Candidate::variance);
    const auto middle = variances.begin() + std::ssize(variances) / 2;
    std::ranges::nth_element(variances, middle);
    const double typical = std::max(double(*middle), 1e-30);
    std::vector<double> weights(flattest.size());
    std::ranges::transform(flattest, weights.begin(), [&](const Candidate& candidate) {
        return 1 / (1 + square(candidate.variance / (kStandsOut * typical)));
    });
    const double total = std::accumulate(weights.begin(), weights.end(), 0.0);
    const auto meanOf = [&](float Candidate::*member) {
        double sum = 0;
        for (std::size_t i = 0; i < flattest.size(); ++i)
            sum += weights[i] * flattest[i].*member;
        return sum / total;
    };
    const double excess = std::max(meanOf(&Candidate::texture) - kPureNoise, 0.0);
    return {meanOf(&Candidate::level), meanOf(&Candidate::variance), 1 / (1 + square(excess / kSomeTexture)), channel};
}

/// The level and variance of the normal noise that gives this point once it is cut off at `floor`.
NoisePoint beforeCutOff(NoisePoint point, double floor)
{
    constexpr int kBisections = 20;
    constexpr double kUntouched = 4;
    const double ratio = (point.level - floor) / std::sqrt(point.variance);
    if (!(ratio < kUntouched))
        return point;

    // `height` is the true level above the floor, in deviations.
    double low = -1, high = kUntouched, height = 0, variance = 1;
    for (int i = 0; i < kBisections; ++i) {
        height = (low + high) / 2;
        const double above = std::erfc(-height / std::numbers::sqrt2) / 2;
        const double density = std::exp(-square(height) / 2) / std::sqrt(2 * std::numbers::pi);
        const double mean = height * above + density;
        variance = above + height * mean - square(mean);
        (mean < ratio * std::sqrt(variance) ? low : high) = height;
    }
    point.variance /= variance;
    point.level = std::max(floor + height * std::sqrt(point.variance), 0.0);
    return point;
}

/// Many sensors clip below their stated white. Such a level gives itself away by having less noise than darker ones.
bool isClipped(const NoisePoint& point, std::span<const NoisePoint> known)
{
    constexpr double kLowestClip = 0.5, kClearlyDarker = 0.9;
    int balance = 0;
    for (const NoisePoint& other : known) {
        if (other.channel == point.channel && other.level < kClearlyDarker * point.level)
            balance += other.variance > 2 * point.variance ? 1 : -1;
    }
    return point.level > kLowestClip && balance > 0;
}

using Candidates = std::array<std::vector<Candidate>, 3>;

/// The number of bins of a channel's candidates, and where each starts.
struct Bins
{
    std::size_t count;
    std::size_t total;

    /// Bins are narrower towards black, where the variance changes fastest and the read noise shows.
    std::size_t edge(std::size_t i) const { return total * i * (i + 4) / (count * (count + 4)); }
};

Bins binsOf(const std::vector<Candidate>& candidates)
{
    const std::size_t total = candidates.size();
    return {std::min((total + kMinPatchesPerBin - 1) / kMinPatchesPerBin, kMaxBins), total};
}

/// The channels' points, in the order of the channels. The bins of every channel are measured on all cores.
std::vector<NoisePoint> measureLevels(const Candidates& candidates, const NoiseModel& guess)
{
    const std::array bins{binsOf(candidates[0]), binsOf(candidates[1]), binsOf(candidates[2])};
    std::array<std::array<NoisePoint, kMaxBins>, 3> measured;
    Imaging::parallelFor(
        int(3 * kMaxBins),
        [&](int index, const std::stop_token&) {
            const int channel = index / int(kMaxBins);
            const std::size_t bin = std::size_t(index) % kMaxBins;
            if (bin >= bins[channel].count)
                return;
            const auto first = candidates[channel].begin();
            std::vector<Candidate> within(first + std::ptrdiff_t(bins[channel].edge(bin)),
                                          first + std::ptrdiff_t(bins[channel].edge(bin + 1)));
            giveTexture(within, guess);
            measured[channel][bin] = measureBin(within, channel);
        },
        {}, fitThreads());
    std::vector<NoisePoint> points;
    for (int channel = 0; channel < 3; ++channel) {
        const std::size_t first = points.size();
        for (std::size_t bin = 0; bin < bins[channel].count; ++bin) {
            const NoisePoint& point = measured[channel][bin];
            if (!isClipped(point, {points.begin() + std::ptrdiff_t(first), points.end()}))
                points.push_back(guess.floor ? beforeCutOff(point, *guess.floor) : point);
        }
    }
    return points;
}

float medianOfGreen(std::vector<Patch>& patches)
{
    const auto level = [](const Patch& patch) { return patch[Imaging::Green].mean; };
    const auto middle = patches.begin() + std::ssize(patches) / 2;
    std::ranges::nth_element(patches, middle, {}, level);
    return level(*middle);
}

/// Whether each channel's noise, in the dark and at white, moved by less than a thousandth from one round to the next.
bool hasSettled(const std::array<ChannelNoise, 3>& before, const std::array<ChannelNoise, 3>& after)
{
    constexpr float kSettled = 1e-3f;
    return std::ranges::all_of(std::array{0, 1, 2}, [&](int channel) {
        return std::ranges::all_of(std::array{0.0f, 1.0f}, [&](float level) {
            const float was = before[channel].variance(level), is = after[channel].variance(level);
            return std::abs(is - was) <= kSettled * was;
        });
    });
}

/// What counts as flat depends on the noise, so each round starts from the result of the last, until the noise
/// settles. The first guess is a clean sensor's: from a noisy one, a clean file of fine texture could swing between two
/// wrong answers, one without read noise and one with far too much, and three rounds ended on either as the noise
/// sample fell. `rounding` is the variance that the samples' steps add.
NoiseModel fitModel(std::vector<Patch> patches, float rounding)
{
    constexpr int kMostRounds = 16;
    constexpr ChannelNoise kFirstGuess{1e-5f, 1e-9f};
    NoiseModel model;
    model.floor = findFloor(patches);
    model.channels.fill(kFirstGuess);
    Candidates candidates;
    Imaging::parallelFor(3, [&](int channel, const std::stop_token&) {
        candidates[channel] = candidatesOf(patches, channel, model.floor);
    });
    for (int round = 0; round < kMostRounds; ++round) {
        const std::array<ChannelNoise, 3> before = model.channels;
        model.channels = fitNoise(measureLevels(candidates, model), rounding);
        if (hasSettled(before, model.channels))
            break;
    }
    if (!patches.empty())
        model.typicalLevel = medianOfGreen(patches);
    return model;
}

} // namespace

NoiseModel measureNoise(const Imaging::Mosaic& mosaic)
{
    return fitModel(surveyPatches(mosaic), float(1 / (12 * square(mosaic.white - mosaic.black[0][0]))));
}

NoiseModel withFloor(const NoiseModel& measured, double electrons, double readElectrons)
{
    const ChannelNoise floor{.shot = float(1 / electrons), .read = float(square(readElectrons / electrons))};
    NoiseModel raised = measured;
    raised.measuredChannels = measured.measuredChannels.value_or(measured.channels);
    for (ChannelNoise& channel : raised.channels)
        channel = {std::max(channel.shot, floor.shot), std::max(channel.read, floor.read)};
    const auto greenVariance = [&](const NoiseModel& model) {
        return model.channels[Imaging::Green].variance(model.typicalLevel);
    };
    raised.luminanceShare = measured.luminanceShare * std::sqrt(greenVariance(measured) / greenVariance(raised));
    return raised;
}

NoiseModel estimateNoise(const Imaging::Mosaic& mosaic)
{
    // The floor that demosaicing's false colour sets: a full-frame sensor at about ISO 1600, 4,000 electrons at white
    // and 1.5 in the dark.
    return withFloor(measureNoise(mosaic), 4000, 1.5);
}

NoiseModel measuredNoise(const Imaging::Mosaic& mosaic, const NoiseModel& estimate)
{
    if (!estimate.measuredChannels)
        return measureNoise(mosaic);
    NoiseModel measured = estimate;
    measured.channels = *estimate.measuredChannels;
    measured.luminanceShare = 1;
    measured.measuredChannels.reset();
    return measured;
}

NoiseModel estimateNoise(const Imaging::Stage& fullColor)
{
    constexpr double kSteps = 65535;
    return fitModel(surveyPatches(fullColor), float(1 / (12 * square(kSteps))));
}

} // namespace Arvo::Denoise
