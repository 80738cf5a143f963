#include "Exposure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace DenoiseTest {
namespace {

/// From black to beyond white.
Color ramp(int x, int)
{
    const float level = 1.3f * std::pow(float(x) / 480, 3.0f);
    return {level, level, level};
}

/// Three quarters of it carry a texture as fine as the noise and far stronger.
Color roughRamp(int x, int y)
{
    const float hash = std::fmod(std::abs(std::sin(float(x * 131 + y * 719))) * 437.5f, 1.0f);
    const float level = ramp(x, y)[0] * (y < 90 ? 1 : 0.5f + hash);
    return {level, level, level};
}

TEST(NoiseModel, FindsTheSensorsNoiseAtEveryLevel)
{
    const std::pair<const char*, Exposure> cases[] = {
        {"Bayer", {.scene = ramp}},
        {"X-Trans", {.scene = ramp, .pattern = kXTrans}},
        {"clean", {.scene = ramp, .noise = {3e-5f, 1e-8f}}},
        {"mostly read noise", {.scene = ramp, .noise = {1e-5f, 4e-5f}}},
        {"rough", {.scene = roughRamp}},
        {"cut off at black", {.scene = ramp, .noise = {1e-3f, 2e-5f}, .cutsAtBlack = true}},
        {"clipped below white", {.scene = ramp, .clipLevel = 0.7f}},
        {"unequal greens", {.scene = ramp, .noise = {3e-5f, 1e-8f}, .greenMismatch = 0.03f}},
    };
    for (auto [name, exposure] : cases) {
        SCOPED_TRACE(name);
        exposure.width = 480;
        exposure.height = 360;
        const NoiseModel model = measureNoise(exposure.mosaic());
        EXPECT_EQ(model.floor.has_value(), exposure.cutsAtBlack);
        for (const ChannelNoise& found : model.channels) {
            for (const float level : {0.005f, 0.05f, 0.5f})
                EXPECT_NEAR(std::sqrt(found.variance(level) / exposure.noise.variance(level)), 1, 0.12) << level;
        }
    }
}

TEST(NoiseModel, TakesNoChancePileInQuantisedShadowsForACut)
{
    // A clean file whose darkest samples lie 7 steps above black, where its noise is a third of a step: a tenth
    // or more of a patch may fall on the lowest value there by chance, in one sample of the noise and not the next.
    constexpr float kStep = 1 / (65535.0f - 2048);
    const Scene shadows = [&](int x, int) {
        const float level = 7 * kStep + 0.5f * std::pow(float(x) / 480, 3.0f);
        return Color{level * kWhiteBalance[0], level * kWhiteBalance[1], level * kWhiteBalance[2]};
    };
    for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        const Exposure exposure{
            .scene = shadows, .width = 480, .height = 360, .noise = {0.33f * 0.33f * kStep / 7, 1e-12f}, .seed = seed};
        const auto floor = measureNoise(exposure.mosaic()).floor;
        EXPECT_FALSE(floor.has_value()) << "seed " << seed << ": a cut " << floor.value_or(0) / kStep << " steps up";
    }
}

TEST(NoiseModel, TellsReadFromShotNoiseAlikeInEveryChannelWhereOnlyOneLevelIsFlat)
{
    // A dark photograph of strong texture but for one flat grey band, which white balance puts at a level of its own
    // in each channel: a channel's points show no slope, and its read noise rests on the other channels' points.
    const Scene dark = [](int x, int y) {
        const float hash = std::fmod(std::abs(std::sin(float(x * 131 + y * 719))) * 437.5f, 1.0f);
        const float level = y < 60 ? 0.01f : 0.004f + 0.02f * hash;
        return Color{level, level, level};
    };
    const ChannelNoise truth{6.25e-5f, 1e-8f};
    for (const char* pattern : {kBayer, kXTrans}) {
        for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
            SCOPED_TRACE(testing::Message() << pattern << ", seed " << seed);
            const Exposure exposure{
                .scene = dark, .pattern = pattern, .width = 480, .height = 360, .noise = truth, .seed = seed};
            const NoiseModel model = measureNoise(exposure.mosaic());
            for (const float level : {0.001f, 0.02f}) {
                float least = INFINITY, most = 0;
                for (const ChannelNoise& found : model.channels) {
                    least = std::min(least, found.variance(level));
                    most = std::max(most, found.variance(level));
                }
                EXPECT_LT(std::sqrt(most / least), 1.1) << level;
            }
        }
    }
}

TEST(NoiseModel, KeepsWhatItMeasuredBeneathTheFloor)
{
    // A clean file, whose estimate the floor raises, and one noisier than the floor.
    const Exposure clean{.scene = ramp, .width = 480, .height = 360, .noise = {3e-5f, 1e-8f}};
    const Exposure noisy{.scene = ramp, .pattern = kXTrans, .width = 480, .height = 360, .noise = {1e-3f, 2e-6f}};
    const auto expectSame = [](const NoiseModel& found, const NoiseModel& measured) {
        for (int channel = 0; channel < 3; ++channel) {
            EXPECT_EQ(found.channels[channel].shot, measured.channels[channel].shot) << channel;
            EXPECT_EQ(found.channels[channel].read, measured.channels[channel].read) << channel;
        }
        EXPECT_EQ(found.typicalLevel, measured.typicalLevel);
        EXPECT_EQ(found.floor, measured.floor);
        EXPECT_EQ(found.luminanceShare, measured.luminanceShare);
        EXPECT_FALSE(found.measuredChannels.has_value());
    };
    for (const Exposure& exposure : {clean, noisy}) {
        const Mosaic mosaic = exposure.mosaic(), other = Exposure{.scene = grey(0.3f)}.mosaic();
        const NoiseModel measured = measureNoise(mosaic), estimate = estimateNoise(mosaic);
        // What the estimate keeps is taken as it is: the other mosaic is not measured.
        expectSame(measuredNoise(other, estimate), measured);
        // A model made by hand keeps nothing, and the mosaic is measured.
        NoiseModel byHand;
        byHand.channels = estimate.channels;
        expectSame(measuredNoise(mosaic, byHand), measured);
    }
    EXPECT_LT(estimateNoise(clean.mosaic()).luminanceShare, 1);
}

} // namespace
} // namespace DenoiseTest
