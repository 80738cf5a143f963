/*
 * Checks that each slider does its own work and leaves alone what it should not touch. A made-up
 * exposure is denoised at several positions of one slider, a measure turns each result into a
 * number, and the numbers must fall at every step and far enough in all. The tests of dead pixels
 * that must keep detail compare instead a result with repair to one without it, from the same
 * samples, so that what the rest of the denoising changes does not count.
 */
#include "Exposure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <tuple>
#include <utility>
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
        // The other settings keep their defaults, and the exposure repeats its noise for each
        // position, so the values differ through this slider alone.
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
    // At least one value is needed. With a share of 0.1, a first value of 0.02 asks for a last one
    // below 0.002.
    EXPECT_LT(values.back(), share * values.front()) << testing::PrintToString(values);
}

/// The means of 8 x 8 blocks.
Plane mottleOf(const Plane& plane)
{
    Plane means(plane.area().reduced(8));
    means.fill(0);
    for (int y = 0; y < plane.height(); ++y) {
        // Independent noise falls to an eighth in a mean of 64 pixels, so what remains is mostly
        // coarse blotches. The plane must start at 0, 0 and have sides that are multiples of 8, or
        // the blocks at the edge would sum fewer than 64 pixels and come out too small.
        for (int x = 0; x < plane.width(); ++x)
            means.at(x / 8, y / 8) += plane.at(x, y) / 64;
    }
    return means;
}

const std::vector<int> kPositions{0, 20, 40, 60, 100};

TEST(Sliders, LuminanceChrominanceAndLowFrequencyEachRemoveTheirNoise)
{
    // On an even grey any unevenness in the result is noise that was left.
    const Exposure flat{.scene = grey(0.1f)};
    const auto grain = [&](const RgbTile& result) { return rms(flat.error(result, kLuminance)); };
    const auto speckle = [&](const RgbTile& result) { return rms(flat.error(result, kRedMinusBlue)); };
    // Red minus blue cancels what the two channels share, and the block means leave the coarse
    // part of the colour noise.
    const auto mottle = [&](const RgbTile& result) { return rms(mottleOf(flat.error(result, kRedMinusBlue))); };
    for (const Method method : {Method::Norv, Method::NeoKlar}) {
        expectSteadyFall(sweep(flat, method, &DenoiseSettings::luminance, kPositions, grain), 0.1);
        expectSteadyFall(sweep(flat, method, &DenoiseSettings::chrominance, kPositions, speckle), 0.1);
        expectSteadyFall(sweep(flat, method, &DenoiseSettings::lowFrequency, kPositions, mottle), 0.5);
    }
}

TEST(Sliders, ForceDetailsBringsBackFaintTexture)
{
    // The first 48 rows stay flat; below them the wave is a twentieth of the grey at its crest.
    const auto wave = [](int x, int y) { return y < 48 ? 0 : 0.005f * std::sin(1.5f * float(x) + 0.7f * float(y)); };
    const Exposure exposure{.scene = [&](int x, int y) { return grey(0.1f + wave(x, y))(x, y); }};
    const auto lostTexture = [&](const RgbTile& result) {
        Plane error = exposure.error(result, kLuminance);
        for (int y = 0; y < error.height(); ++y) {
            // Error times minus the wave is positive where texture was lost: if a part f of it is
            // gone, the error is -f * wave and the product f * wave * wave. Noise that does not
            // follow the wave averages out in the mean.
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
    // Defects lie 13 columns and 11 rows apart, which takes them through every site of both
    // filters' cells. They grow from about 0.107 at column 6 to about 0.94 at column 188, so each
    // higher position has fainter ones left to find.
    const auto defective = [](int x, int y) {
        return grey(x % 13 == 6 && y % 11 == 5 ? 0.1f * std::pow(1.012f, float(x)) : 0.1f)(x, y);
    };
    for (const char* pattern : {kBayer, kXTrans}) {
        const Exposure exposure{.scene = defective, .pattern = pattern, .noise = {2e-4f, 1e-7f}};
        // Measured against the even grey, not the exposure's own scene, since that holds the
        // defects and would count their repair as an error.
        const auto spots = [](const RgbTile& result) { return Exposure{.scene = grey(0.1f)}.rmsError(result); };
        expectSteadyFall(sweep(exposure, Method::Norv, &DenoiseSettings::deadPixels, {0, 5, 24, 100}, spots), 0.1);
    }
}

/// Light of `level` times white from a point at (x, y), through a lens that blurs it as a Gaussian of 0.4 pixels,
/// integrated over the pixel at (px, py).
float pointOfLight(float level, float x, float y, int px, int py)
{
    const auto share = [](float from, float to) {
        // The standard deviation times the square root of 2, as the error function takes it.
        constexpr float kScale = 0.4f * 1.41421356f;
        return 0.5f * (std::erf(to / kScale) - std::erf(from / kScale));
    };
    // Edges of the pixel as seen from the point. A point on the centre gives its pixel the full
    // level; one on a corner gives each of the four pixels around it about 0.39 of the level.
    const float left = float(px) - 0.5f - x, top = float(py) - 0.5f - y;
    // The level is that of the brightest pixel of a point on a pixel's centre.
    return level * share(left, left + 1) * share(top, top + 1) / (share(-0.5f, 0.5f) * share(-0.5f, 0.5f));
}

/// The scene as that lens draws it.
Scene throughLens(const Scene& sharp)
{
    // The sharp scene is copied into the function, which may outlive the caller's argument.
    return [sharp](int x, int y) {
        Color sum{};
        float weights = 0;
        // Two pixels are five standard deviations of the blur, so light from farther away hardly
        // counts.
        for (int dy = -2; dy <= 2; ++dy) {
            for (int dx = -2; dx <= 2; ++dx) {
                const float weight = pointOfLight(1, float(x + dx), float(y + dy), x, y);
                const Color color = sharp(x + dx, y + dy);
                for (int channel = 0; channel < 3; ++channel)
                    sum[std::size_t(channel)] += weight * color[std::size_t(channel)];
                weights += weight;
            }
        }
        // The weights are scaled to the brightest pixel and add up to more than 1; without the
        // division an even colour would come out brighter.
        for (float& value : sum)
            value /= weights;
        return sum;
    };
}

TEST(Sliders, DeadPixelsKeepsPointsOfLightAndRepairsLoneSites)
{
    // Rows of stars and glints of half of white to four times it, on a dark sky on the left and on grey on the right,
    // on a pixel's centre, off it and at its corner; below them lone sites hot, dead and stuck.
    constexpr std::array kLevels{0.5f, 1.0f, 2.0f, 4.0f};
    // Taken in turn by the columns, so each ground gets all three: 24 and 120 lie on a centre, 48
    // and 144 off it, 72 and 168 on a corner.
    constexpr std::array<std::pair<float, float>, 3> kOffsets{{{0.0f, 0.0f}, {0.3f, -0.2f}, {0.5f, 0.5f}}};
    constexpr std::array kColumns{24, 48, 72, 120, 144, 168};
    const auto ground = [](int x) { return x < 96 ? 0.01f : 0.2f; };
    struct Defect
    {
        int x;
        int y;
        float level;
    };
    constexpr std::array<Defect, 6> kDefects{
        {{24, 116, 0.9f}, {48, 116, 0.5f}, {72, 118, 0.2f}, {120, 116, 0}, {144, 116, 0.6f}, {168, 117, 1}}};
    const Scene chart = [&](int x, int y) {
        // A defect replaces the light at its site and skips the lens. That is what sets it apart
        // from a star, whose light spreads to its neighbours.
        for (const Defect& defect : kDefects) {
            if (x == defect.x && y == defect.y)
                return grey(defect.level)(x, y);
        }
        float level = ground(x);
        for (std::size_t row = 0; row < kLevels.size(); ++row) {
            for (std::size_t column = 0; column < kColumns.size(); ++column) {
                const auto [dx, dy] = kOffsets[column % kOffsets.size()];
                // The points lie in rows 20, 44, 68 and 92, well above the defects at 116 to 118.
                level += pointOfLight(kLevels[row], float(kColumns[column]) + dx, 20 + 24 * float(row) + dy, x, y);
            }
        }
        return grey(level)(x, y);
    };
    const auto peak = [](const RgbTile& result, int x, int y) {
        float brightest = 0;
        // The window reaches further right and down because a point on a corner is as bright in
        // the next column and row as in its own.
        for (int dy = -1; dy <= 2; ++dy) {
            for (int dx = -1; dx <= 2; ++dx) {
                for (int channel = 0; channel < 3; ++channel)
                    brightest = std::max(brightest, result[channel].at(x + dx, y + dy) * kWhiteBalance[channel]);
            }
        }
        return brightest;
    };
    for (const char* pattern : {kBayer, kXTrans}) {
        for (const ChannelNoise noise : {ChannelNoise{2.5e-5f, 4e-9f}, ChannelNoise{2.5e-4f, 1e-7f}}) {
            for (const unsigned seed : {1u, 2u}) {
                const Exposure exposure{.scene = chart, .pattern = pattern, .noise = noise, .seed = seed};
                for (const Method method : {Method::Norv, Method::NeoKlarQM}) {
                    const RgbTile result = exposure.denoised({.method = method});
                    const RgbTile unrepaired = exposure.denoised({.method = method, .deadPixels = 0});
                    const std::string where =
                        testing::PrintToString(std::tuple{std::string(pattern), noise.shot, seed, int(method)});
                    for (std::size_t row = 0; row < kLevels.size(); ++row) {
                        for (const int x : kColumns) {
                            const int y = 20 + 24 * int(row);
                            // Both results come from the same samples, so only what the repair
                            // takes from a point counts against it.
                            EXPECT_GT(peak(result, x, y), 0.95f * peak(unrepaired, x, y))
                                << "a point of " << kLevels[row] << " at " << x << ", " << y << " " << where;
                        }
                    }
                    for (const Defect& defect : kDefects) {
                        // The site must return to its ground in each channel: the defect of 0.2 at
                        // column 72 has to end below 0.03.
                        for (int channel = 0; channel < 3; ++channel)
                            EXPECT_NEAR(result[channel].at(defect.x, defect.y) * kWhiteBalance[channel],
                                        ground(defect.x), 0.02)
                                << "a defect of " << defect.level << " at " << defect.x << " " << where;
                    }
                }
            }
        }
    }
}

TEST(Sliders, DeadPixelsSparesThinLinesSmallSpotsAndFineColour)
{
    // A fence of upright lines, and lines a pixel wide across the frame, where a sample of red or blue on the line may
    // have no peer of its colour on it; a saturated red line; saturated spots of two and three pixels, as a stamen or
    // a berry, as a lens draws them; and a weave of colour a pixel fine.
    const auto fence = [](int x, int y) { return grey(y > 48 && x % 3 == 2 ? 0.1f : 0.4f)(x, y); };
    // The distance is taken along the column, so a line is about one pixel thick there: with a
    // slope of 0.7 it passes through row 27 at column 10 and row 28 at column 11.
    const auto onLine = [](float slope, int x, int y) { return std::abs(float(y) - 20 - slope * float(x)) <= 0.5f; };
    const auto across = [&](float slope) {
        // Captured by value, because the slope is gone once the outer function returns.
        return [=](int x, int y) { return grey(onLine(slope, x, y) ? 0.1f : 0.4f)(x, y); };
    };
    const Scene redLine = [&](int x, int y) {
        return onLine(0.7f, x, y) ? Color{0.9f, 0.08f, 0.05f} : Color{0.15f, 0.2f, 0.15f};
    };
    const Scene spots = throughLens([](int x, int y) {
        const int cellX = x % 16, cellY = y % 16, kind = (x / 16 + y / 16) % 3;
        // By turns two pixels side by side, a square of four, and three whose middle one lies a
        // row lower.
        const bool inside = kind == 0   ? cellX >= 7 && cellX <= 8 && cellY == 7
                            : kind == 1 ? cellX >= 7 && cellX <= 8 && cellY >= 7 && cellY <= 8
                                        : cellX >= 6 && cellX <= 8 && cellY == 7 + (cellX == 7);
        constexpr std::array<Color, 3> kColors{{{1.0f, 0.8f, 0.05f}, {0.8f, 0.04f, 0.06f}, {0.6f, 0.08f, 0.8f}}};
        return inside ? kColors[std::size_t(kind)] : Color{0.08f, 0.15f, 0.05f};
    });
    const Scene weave = [](int x, int y) {
        // The first condition wins where both hold. Along row 0 the colours run first, third,
        // second, first, second, third, and then repeat after six pixels.
        return (x + 2 * y) % 3 == 0 ? Color{0.5f, 0.1f, 0.4f}
               : (x + y) % 2 == 0   ? Color{0.1f, 0.35f, 0.1f}
                                    : Color{0.3f, 0.3f, 0.05f};
    };
    const std::pair<const char*, Scene> scenes[] = {
        {"fence", fence},      {"diagonal", across(1)}, {"slope 0.7", across(0.7f)},
        {"red line", redLine}, {"spots", spots},        {"weave", weave}};
    for (const auto& [name, scene] : scenes) {
        for (const char* pattern : {kBayer, kXTrans}) {
            const Exposure exposure{.scene = scene, .pattern = pattern, .noise = {2e-4f, 1e-7f}};
            // The largest difference of any sample is taken, not a mean, so one wrongly repaired
            // pixel is enough to fail.
            EXPECT_LT(largestDifference(exposure.denoised(), exposure.denoised({.deadPixels = 0})), 0.01)
                << name << " " << pattern;
        }
    }
}

TEST(Sliders, MazeEvensOutEverLargerMismatches)
{
    // The smaller mismatch is followed over the lower positions and the larger one from 30 up,
    // where there is still unevenness left to remove.
    for (const auto& [mismatch, positions] : {std::pair{0.03f, std::vector{0, 16, 30}}, {0.1f, {30, 60, 100}}}) {
        const Exposure exposure{.scene = grey(0.3f), .noise = {2e-6f, 1e-9f}, .greenMismatch = mismatch};
        const auto unevenness = [&](const RgbTile& result) {
            const Plane error = exposure.error(result, {0, 1, 0});
            // The mean square less the squared mean leaves the deviation, so an even shift of
            // green does not count. Untouched, a mismatch of 0.03 on 0.3 gives errors of 0 and
            // 0.009 in alternate rows, a mean of 0.0045 and a deviation of 0.0045.
            return std::sqrt(std::pow(rms(error), 2) - std::pow(mean(error), 2));
        };
        expectSteadyFall(sweep(exposure, Method::Norv, &DenoiseSettings::maze, positions, unevenness), 0.2);
    }
}

} // namespace
} // namespace DenoiseTest
