#include "Exposure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace DenoiseTest {
namespace {

/// What a measure of the result gives at each position of a slider.
std::vector<double> sweep(const Exposure& exposure, Method method, int DenoiseSettings::*slider,
                          const std::vector<int>& positions, const std::function<double(const RgbTile&)>& measure)
{
    std::vector<double> values;
    for (const int position : positions) {
        DenoiseSettings settings{method};
        settings.*slider = position;
        values.push_back(measure(exposure.denoised(settings)));
    }
    return values;
}

/// Each step must lower the value, and all of them together to `share` of the first at most.
void expectSteadyFall(const std::vector<double>& values, double share)
{
    for (std::size_t i = 1; i < values.size(); ++i)
        EXPECT_LT(values[i], values[i - 1]) << "step " << i << " of " << testing::PrintToString(values);
    EXPECT_LT(values.back(), share * values.front()) << testing::PrintToString(values);
}

/// The means of 8 x 8 blocks.
Plane mottleOf(const Plane& plane)
{
    Plane means(plane.area().reduced(8));
    means.fill(0);
    for (int y = 0; y < plane.height(); ++y) {
        for (int x = 0; x < plane.width(); ++x)
            means.at(x / 8, y / 8) += plane.at(x, y) / 64;
    }
    return means;
}

const std::vector<int> kPositions{0, 20, 40, 60, 100};

TEST(Sliders, LuminanceChrominanceAndLowFrequencyEachRemoveTheirNoise)
{
    const Exposure flat{.scene = grey(0.1f)};
    const auto grain = [&](const RgbTile& result) { return rms(flat.error(result, kLuminance)); };
    const auto speckle = [&](const RgbTile& result) { return rms(flat.error(result, kRedMinusBlue)); };
    const auto mottle = [&](const RgbTile& result) { return rms(mottleOf(flat.error(result, kRedMinusBlue))); };
    for (const Method method : {Method::Norv, Method::NeoKlar}) {
        expectSteadyFall(sweep(flat, method, &DenoiseSettings::luminance, kPositions, grain), 0.1);
        expectSteadyFall(sweep(flat, method, &DenoiseSettings::chrominance, kPositions, speckle), 0.1);
        expectSteadyFall(sweep(flat, method, &DenoiseSettings::lowFrequency, kPositions, mottle), 0.5);
    }
}

TEST(Sliders, ForceDetailsBringsBackFaintTexture)
{
    const auto wave = [](int x, int y) { return y < 48 ? 0 : 0.005f * std::sin(1.5f * float(x) + 0.7f * float(y)); };
    const Exposure exposure{.scene = [&](int x, int y) { return grey(0.1f + wave(x, y))(x, y); }};
    const auto lostTexture = [&](const RgbTile& result) {
        Plane error = exposure.error(result, kLuminance);
        for (int y = 0; y < error.height(); ++y) {
            for (int x = 0; x < error.width(); ++x)
                error.at(x, y) *= -wave(x, y);
        }
        return mean(error);
    };
    expectSteadyFall(sweep(exposure, Method::NeoKlar, &DenoiseSettings::details, {-100, -50, 0, 50, 100}, lostTexture),
                     0.6);
}

TEST(Sliders, DeadPixelsRemovesEverFainterDefects)
{
    const auto defective = [](int x, int y) {
        return grey(x % 13 == 6 && y % 11 == 5 ? 0.1f * std::pow(1.012f, float(x)) : 0.1f)(x, y);
    };
    for (const char* pattern : {kBayer, kXTrans}) {
        const Exposure exposure{.scene = defective, .pattern = pattern, .noise = {2e-4f, 1e-7f}};
        const auto spots = [](const RgbTile& result) { return Exposure{.scene = grey(0.1f)}.rmsError(result); };
        expectSteadyFall(sweep(exposure, Method::Norv, &DenoiseSettings::deadPixels, {0, 5, 24, 100}, spots), 0.1);
    }
}

TEST(Sliders, DeadPixelsTellsAStarFromAStuckSample)
{
    const auto sky = [](int x, int y) {
        const float star = 0.8f * std::exp(-float((x - 40) * (x - 40) + (y - 41) * (y - 41)));
        return grey(x == 100 && y == 41 ? 0.9f : x == 140 && y == 41 ? 0 : 0.1f + star)(x, y);
    };
    const RgbTile result = Exposure{.scene = sky, .noise = {2e-4f, 1e-7f}}.denoised();
    EXPECT_GT(result[Green].at(40, 41), 0.7);
    EXPECT_NEAR(result[Green].at(100, 41), 0.1, 0.01);
    EXPECT_NEAR(result[Green].at(140, 41), 0.1, 0.01);
}

TEST(Sliders, DeadPixelsSparesThinLines)
{
    // A fence of upright lines, and lines a pixel wide across the frame, where a sample of red or blue on the line may
    // have no peer of its colour on it.
    const auto fence = [](int x, int y) { return grey(y > 48 && x % 3 == 2 ? 0.1f : 0.4f)(x, y); };
    const auto across = [](float slope) {
        return [slope](int x, int y) {
            return grey(std::abs(float(y) - 20 - slope * float(x)) <= 0.5f ? 0.1f : 0.4f)(x, y);
        };
    };
    const std::pair<const char*, Scene> scenes[] = {
        {"fence", fence}, {"diagonal", across(1)}, {"slope 0.7", across(0.7f)}};
    for (const auto& [name, scene] : scenes) {
        for (const char* pattern : {kBayer, kXTrans}) {
            const Exposure exposure{.scene = scene, .pattern = pattern, .noise = {2e-4f, 1e-7f}};
            EXPECT_LT(largestDifference(exposure.denoised(), exposure.denoised({.deadPixels = 0})), 0.01)
                << name << " " << pattern;
        }
    }
}

TEST(Sliders, MazeEvensOutEverLargerMismatches)
{
    for (const auto& [mismatch, positions] : {std::pair{0.03f, std::vector{0, 16, 30}}, {0.1f, {30, 60, 100}}}) {
        const Exposure exposure{.scene = grey(0.3f), .noise = {2e-6f, 1e-9f}, .greenMismatch = mismatch};
        const auto unevenness = [&](const RgbTile& result) {
            const Plane error = exposure.error(result, {0, 1, 0});
            return std::sqrt(std::pow(rms(error), 2) - std::pow(mean(error), 2));
        };
        expectSteadyFall(sweep(exposure, Method::Norv, &DenoiseSettings::maze, positions, unevenness), 0.2);
    }
}

} // namespace
} // namespace DenoiseTest
