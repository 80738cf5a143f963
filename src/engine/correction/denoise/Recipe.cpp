#include "engine/correction/denoise/Recipe.h"

#include <algorithm>
#include <cmath>

namespace Arvo::Denoise {
namespace {

/// The factor on the noise with a slider at its top.
constexpr float kHardestLuminance = 1.8f;
constexpr float kHardestColor = 2.5f;

/// The share of the luminance noise that is left in: it keeps surfaces from looking like wax.
constexpr float kLeastGrain = 0.1f;
constexpr float kMostGrain = 0.4f;

/// Noise of this deviation, relative to the level, does not show.
constexpr float kInvisibleNoise = 0.005f;

/// Colour has less fine detail than luminance has, and demosaicing adds false colour there.
constexpr float kFineColor = 2.0f;

/// With "Force details" at its top.
constexpr float kFinestDetail = 0.55f;

/// Where a network corrects their result, the X-Trans filter's own passes tell their last Wiener pass at full size of
/// more luminance noise than was measured, and the half size and the small scales of less. With the network of noisy
/// files after them, that scores some 0.02 dB higher on the held-out photographs at ISO 6400 and 25600, at no cost in
/// time; telling the first Wiener pass or the thresholding at full size of more gained less, and lost at ISO 25600.
/// Without the network the passes keep the noise measured: there a file at ISO 100 scored lower than the same at ISO
/// 400 (train/LOG.md, "X-Trans: the noise that the passes are told").
constexpr float kXTransLastWienerNoise = 1.15f;
constexpr float kXTransCoarseNoise = 0.8f;

/// An X-Trans file's demosaicing leaves more to take out: denser passes at full size and at half size, and a Wiener
/// pass of groups at the small scales. A third Wiener pass at full size, the dearest of them, gained a few hundredths
/// of a decibel at the noisy ISOs and is left out (train/LOG.md, "X-Trans: no third Wiener pass at full size").
/// Both threshold groups of 8 blocks in its place, which wins that back. Blocks 5 pixels apart there and 3 apart in
/// the half size's thresholding, and 4 apart in the small scales' Wiener passes, score as those 4, 2 and 2 apart did,
/// for less time (train/LOG.md, "X-Trans: the thresholding's borders shared, and sparser passes that cost nothing").
/// NeoKLAR's Wiener passes 6 apart at the half size and the small scales, and NeoKLAR QM's last one at full size 5
/// apart and its half size's 6 apart, cost a few thousandths of a decibel there, which the network of noisy files
/// learned over them wins back in part, and bring NeoKLAR QM within its time (train/LOG.md, "X-Trans: sparser passes
/// where the split allows them; the thresholding of each block alone, tried").
/// At full size NeoKLAR thresholds blocks 7 apart, and its last pass filters groups of 8 blocks 5 apart rather than
/// groups of 16 blocks 6 apart: on the held-out photographs that costs about a hundredth of a decibel at ISO 6400 and
/// less at the others, and takes some 9 % off its time on eight threads (train/LOG.md, "X-Trans NeoKLAR at the noisy
/// ISOs: sparser passes at full size"). NeoKLAR QM spends some of its time on a first Wiener pass there of groups of
/// 16: 0.011 dB at ISO 6400 on the held-out photographs for some 4 % (train/LOG.md, "X-Trans: the noise that the
/// passes are told").
std::array<std::vector<Pass>, kScales> xtransPassesOf(Method method)
{
    if (method == Method::NeoKlarQM) {
        const std::vector<Pass> smallScale{{2}, {4, 8}};
        return {{{{5, 8}, {8, 16}, {5, 16}}, {{3}, {6, 16}}, smallScale, smallScale}};
    }
    const std::vector<Pass> smallScale{{2}, {6, 8}};
    return {{{{7, 8}, {8, 8}, {5, 8}}, {{3}, {6, 8}}, smallScale, smallScale}};
}

std::array<std::vector<Pass>, kScales> passesOf(Method method, const ColorFilter& filter, Passes chosen)
{
    const std::vector<Pass> plain{{2}};
    // renderedMethod has handed KLAR and NeoKLAR QM2s over already.
    if (filter.isXTrans() && method != Method::Norv) {
        if (chosen == Passes::OfFilter)
            return xtransPassesOf(method);
        // The lean passes are NeoKLAR's on a Bayer file, which cost as much for each pixel on either filter. The
        // X-Trans demosaicing costs more than a Bayer one, and NeoKLAR pays for it with their last Wiener pass at full
        // size, which NeoKLAR QM keeps.
        if (method == Method::NeoKlar)
            return {{{{4}, {8, 8}}, plain, plain, plain}};
        return {{{{4}, {8, 8}, {6, 8}}, plain, plain, plain}};
    }
    // A Wiener pass at the small scales costs little, and takes out more of the low frequencies, where the blotches of
    // colour that thresholding leaves lie.
    const std::vector<Pass> smallWiener{{2}, {2}};
    // A second Wiener pass at full size, guided by the first one's cleaner result, gains more than a denser first
    // pass does; a coarser step for the thresholding and the first Wiener pass pays for most of it.
    // NeoKLAR QM and NeoKLAR QM2s spend what their time leaves on a Wiener pass of groups at the small scales, which
    // takes out more of the blotches at high noise, and on denser thresholding. A third Wiener pass at full size, as
    // X-Trans files take, gained less for its time, and NeoKLAR QM2s lost with it at ISO 6400. NeoKLAR QM2s keeps its
    // first Wiener pass: denser, or of larger groups, it made a file of a million electrons score lower than the same
    // at ISO 1600.
    const std::vector<Pass> smallGroups{{2}, {2, 8}};
    switch (method) {
    case Method::Norv:
        break;
    // On a Bayer sensor NeoKLAR lets a network correct the result of these passes.
    case Method::Klar:
    case Method::NeoKlar:
        return {{{{4}, {8, 8}, {6, 8}}, plain, plain, plain}};
    case Method::NeoKlarQM:
        return {{{{3}, {8, 8}, {6, 16}}, {{2}, {4, 8}}, smallGroups, smallGroups}};
    case Method::NeoKlarQM2s:
        return {{{{3, 8}, {8, 8}, {3, 16}}, {{2}, {3, 16}}, {{2}, {2, 8}, {2, 8}}, smallGroups}};
    }
    return {{{{3}, {4}}, {{3}, {3}}, smallWiener, smallWiener}};
}

/// An image that has every colour at each pixel, a demosaicing network's or a raw file's, goes to no network that
/// corrects the passes' result, and takes the passes that NeoKLAR QM and NeoKLAR QM2s had before they grew denser
/// for those on Bayer files.
std::array<std::vector<Pass>, kScales> fullColorPassesOf(Method method, FullColorOrigin origin)
{
    const std::vector<Pass> plain{{2}};
    // After the X-Trans network NeoKLAR thresholds blocks 8 apart and makes one Wiener pass of groups of 16, 7 apart,
    // at full size, where its Bayer passes threshold 4 apart and make two of groups of 8; it spends some of what that
    // saves on a Wiener pass at the half size and thresholds sparser below. On the held-out photographs that scores
    // within 0.015 dB of the Bayer passes, above them where there is least noise, and takes some 9 % less time on
    // eight threads (train/LOG.md, "X-Trans NeoKLAR at ISO 100: leaner passes after the network").
    if (method == Method::NeoKlar && origin == FullColorOrigin::XTransNetwork) {
        const std::vector<Pass> small{{3}};
        return {{{{8}, {7, 16}}, {{4}, {8, 8}}, small, small}};
    }
    // NeoKLAR QM keeps both Wiener passes at full size there, as one pass lost 0.01 to 0.03 dB at ISO 1600 on the
    // held-out photographs; its last one filters groups of 8 blocks 5 apart rather than groups of 16 blocks 6 apart,
    // and the half size takes NeoKLAR's sparser passes. That scores within 0.002 dB of the passes it took before at
    // every level and leaves room in its time for a larger network (train/LOG.md, "X-Trans NeoKLAR QM at ISO 100:
    // sparser passes after the network").
    if (method == Method::NeoKlarQM && origin == FullColorOrigin::XTransNetwork)
        return {{{{4}, {8, 8}, {5, 8}}, {{4}, {8, 8}}, plain, plain}};
    if (method == Method::NeoKlarQM2s)
        return {{{{4, 8}, {8, 8}, {4, 16}}, {{2}, {4, 16}}, plain, plain}};
    return {{{{4}, {8, 8}, {6, 16}}, {{2}, {4, 8}}, plain, plain}};
}

float fraction(int slider)
{
    return float(std::clamp(slider, 0, 100)) / 100;
}

/// A clean photograph can keep more of its grain, and with it the texture that hides there.
float grainFor(const NoiseModel& noise)
{
    const float sigma = noise.luminanceShare * std::sqrt(noise.channels[Imaging::Green].variance(noise.typicalLevel));
    return std::clamp(kInvisibleNoise * noise.typicalLevel / sigma, kLeastGrain, kMostGrain);
}

/// Above its default a slider makes the filter bite harder. A softer bite would leave lone specks, so below the
/// default the noise comes back evenly instead.
AxisStrength strengthOf(int slider, int standard, float hardest, float grain)
{
    const float position = fraction(slider), neutral = fraction(standard);
    if (position < neutral)
        return {1, 1, std::lerp(1.0f, grain, position / neutral)};
    const float excess = (position - neutral) / (1 - neutral);
    const float factor = std::lerp(1.0f, hardest, excess);
    return {factor, factor, grain * (1 - excess)};
}

} // namespace

Recipe Recipe::of(const DenoiseSettings& settings, const ColorFilter& filter, const NoiseModel& noise, Pilot pilot,
                  Passes chosen, Result result)
{
    constexpr DenoiseSettings kDefaults;
    AxisStrength luminance = strengthOf(settings.luminance, kDefaults.luminance, kHardestLuminance, grainFor(noise));
    luminance.fine *= std::pow(kFinestDetail, float(std::clamp(settings.details, -100, 100)) / 100);
    luminance.coarse *= noise.luminanceShare;
    luminance.fine *= noise.luminanceShare;
    AxisStrength color = strengthOf(settings.chrominance, kDefaults.chrominance, kHardestColor, 0);
    color.fine *= kFineColor;

    const Method method = renderedMethod(settings.method, filter.isXTrans());
    auto passes = passesOf(method, filter, chosen);
    // At high noise the first Wiener pass draws fine texture out into strokes, which a network that corrects its
    // result leaves; without it, NeoKLAR and NeoKLAR QM lose more of their detail than they gain in texture.
    if (pilot == Pilot::Learned && method == Method::NeoKlarQM2s && passes[0].size() > 2)
        passes[0] = {passes[0].front(), passes[0].back()};
    const bool corrected =
        result == Result::Corrected && filter.isXTrans() && method != Method::Norv && chosen == Passes::OfFilter;
    return {.passes = std::move(passes),
            .strengths = {luminance, color, color},
            .coarseShare = fraction(settings.lowFrequency),
            .deadPixels = fraction(settings.deadPixels),
            .maze = filter.isXTrans() ? 0 : fraction(settings.maze),
            .lastWienerNoise = corrected ? kXTransLastWienerNoise : 1,
            .coarseNoise = corrected ? kXTransCoarseNoise : 1};
}

Recipe Recipe::ofFullColor(const DenoiseSettings& settings, const NoiseModel& noise, FullColorOrigin origin)
{
    Recipe recipe = of(settings, ColorFilter(), noise);
    const Method method = renderedMethod(settings.method, false);
    if (method == Method::NeoKlarQM || method == Method::NeoKlarQM2s
        || (method == Method::NeoKlar && origin == FullColorOrigin::XTransNetwork))
        recipe.passes = fullColorPassesOf(method, origin);
    return recipe;
}

} // namespace Arvo::Denoise
