// A chart of thin saturated lines and a dark grey ramp: the two places where a demosaicer and the inverse of the
// stabilisation show their faults, with or without noise.

#include "Exposure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace DenoiseTest {
namespace {

constexpr Color kPaper{0.4f, 0.4f, 0.4f};

/// Yellow on white: a plain demosaicer blurs it, one that leans on the difference of colours can bead it.
constexpr Color kInk{0.4f, 0.4f, 0.02f};

/// One line across a square of the chart, through its centre.
struct Line
{
    float degrees;
    float width;
};

constexpr int kSquare = 64;
constexpr std::array kLines{Line{10, 1}, Line{30, 1}, Line{45, 1}, Line{60, 1},
                            Line{10, 2}, Line{30, 2}, Line{45, 2}, Line{60, 2}};
constexpr int kColumns = 4;

/// The signed distance of a pixel from the line of its square, and that line.
std::pair<float, const Line&> lineNear(int x, int y)
{
    const int index = y / kSquare * kColumns + x / kSquare;
    const Line& line = kLines[std::size_t(index)];
    const float angle = line.degrees * std::numbers::pi_v<float> / 180;
    const float dx = float(x % kSquare) - (kSquare - 1) / 2.0f, dy = float(y % kSquare) - (kSquare - 1) / 2.0f;
    return {dy * std::cos(angle) - dx * std::sin(angle), line};
}

Color chart(int x, int y)
{
    const auto [distance, line] = lineNear(x, y);
    const float ink = std::clamp((line.width + 1) / 2 - std::abs(distance), 0.0f, 1.0f);
    return {std::lerp(kPaper[0], kInk[0], ink), std::lerp(kPaper[1], kInk[1], ink), std::lerp(kPaper[2], kInk[2], ink)};
}

/// Each colour from its own samples alone, as the plainest demosaicer does it: blurred, but never beaded.
RgbTile bilinear(const Exposure& exposure)
{
    const Mosaic mosaic = exposure.mosaic();
    const Plane samples = mosaic.read(mosaic.bounds());
    const Area inside = mosaic.bounds().grown(-1);
    RgbTile rgb;
    for (int channel = 0; channel < 3; ++channel) {
        rgb[channel] = Plane(inside);
        for (int y = inside.y; y < inside.bottom(); ++y) {
            for (int x = inside.x; x < inside.right(); ++x) {
                float sum = 0, weights = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const float weight = float((2 - std::abs(dx)) * (2 - std::abs(dy)));
                        if (mosaic.filter.at(x + dx, y + dy) == channel) {
                            sum += weight * samples.at(x + dx, y + dy);
                            weights += weight;
                        }
                    }
                }
                rgb[channel].at(x, y) = sum / weights;
            }
        }
    }
    return rgb;
}

/// How much a result varies along each line, relative to the line's contrast: pixels at the same distance from a
/// solid line are alike.
std::array<double, kLines.size()> beading(const RgbTile& result)
{
    constexpr float kReach = 3, kBinsPerPixel = 4;
    constexpr int kMargin = 12;
    std::array<double, kLines.size()> beads{};
    for (std::size_t index = 0; index < kLines.size(); ++index) {
        std::array<std::array<double, 3>, std::size_t(2 * kReach * kBinsPerPixel)> sums{}, squares{};
        std::array<int, sums.size()> counts{};
        const int left = int(index % kColumns) * kSquare, top = int(index / kColumns) * kSquare;
        for (int y = top + kMargin; y < top + kSquare - kMargin; ++y) {
            for (int x = left + kMargin; x < left + kSquare - kMargin; ++x) {
                const float distance = lineNear(x, y).first;
                if (std::abs(distance) >= kReach)
                    continue;
                const auto bin = std::size_t((distance + kReach) * kBinsPerPixel);
                ++counts[bin];
                for (int channel = 0; channel < 3; ++channel) {
                    const double value = result[channel].at(x, y) * kWhiteBalance[channel];
                    sums[bin][channel] += value;
                    squares[bin][channel] += value * value;
                }
            }
        }
        double variance = 0;
        int pixels = 0;
        for (std::size_t bin = 0; bin < sums.size(); ++bin) {
            if (counts[bin] == 0)
                continue;
            for (int channel = 0; channel < 3; ++channel)
                variance += squares[bin][channel] - sums[bin][channel] * sums[bin][channel] / counts[bin];
            pixels += counts[bin];
        }
        beads[index] = std::sqrt(variance / pixels) / (kPaper[2] - kInk[2]);
    }
    return beads;
}

float srgbLevel(float linear)
{
    const float value = std::clamp(linear, 0.0f, 1.0f);
    return 255 * (value <= 0.0031308f ? 12.92f * value : 1.055f * std::pow(value, 1 / 2.4f) - 0.055f);
}

TEST(Chart, ThinSaturatedLinesComeOutSolid)
{
    // Beads are the samples of one colour standing out from the others along the line. The plain demosaicer's
    // variation is what the mosaic's sampling alone gives; well above it, they show.
    constexpr double kMostBeading = 1.3;
    // On a full-frame sensor. At ISO 2500 the noise is near the most that the learned methods' network of little
    // noise serves.
    constexpr ChannelNoise kIso1600{2.5e-4f, 2e-6f}, kIso2500{4e-4f, 3.2e-6f};
    const Exposure clean{.scene = chart, .width = kColumns * kSquare, .height = 2 * kSquare, .noise = {}};
    const auto plain = beading(bilinear(clean));

    struct Case
    {
        ChannelNoise noise;
        Method method;
    };
    std::vector<Case> cases{{{}, Method::Norv}, {kIso1600, Method::Norv}};
    for (const ChannelNoise& noise : {kIso1600, kIso2500})
        for (const Method method : {Method::NeoKlar, Method::NeoKlarQM, Method::NeoKlarQM2s})
            cases.push_back({noise, method});
    for (const auto& [noise, method] : cases) {
        const Exposure exposure{.scene = chart, .width = clean.width, .height = clean.height, .noise = noise};
        const auto beads = beading(exposure.denoised({.method = method}));
        for (std::size_t index = 0; index < kLines.size(); ++index)
            EXPECT_LT(beads[index] / plain[index], kMostBeading)
                << "line " << index << " with noise " << noise.shot << ", method " << int(method);
    }
}

TEST(Chart, ADarkGreyRampKeepsItsLevelInEveryChannel)
{
    // At ISO 25600 on a full-frame sensor, from black to about 23 levels of 255.
    constexpr ChannelNoise kIso25600{4e-3f, 3.6e-5f};
    constexpr float kTop = 0.008f;
    constexpr int kWidth = 384, kBands = 8;
    const auto ramp = [](int x, int) { return grey(kTop * float(x) / kWidth)(x, 0); };
    const Exposure exposure{.scene = ramp, .width = kWidth, .height = 160, .noise = kIso25600};

    for (const Method method : {Method::Norv, Method::Klar, Method::NeoKlar, Method::NeoKlarQM2s}) {
        const RgbTile result = exposure.denoised({.method = method});
        for (int band = 0; band < kBands; ++band) {
            // As every output does, the result is cut at black.
            const Area area{band * kWidth / kBands + 4, 8, kWidth / kBands - 8, exposure.height - 16};
            for (int channel = 0; channel < 3; ++channel) {
                double sum = 0, scene = 0;
                for (int y = area.y; y < area.bottom(); ++y) {
                    for (int x = area.x; x < area.right(); ++x) {
                        sum += std::max(result[channel].at(x, y), 0.0f) * kWhiteBalance[channel];
                        scene += ramp(x, y)[channel];
                    }
                }
                const auto pixels = double(area.pixelCount());
                EXPECT_LT(std::abs(srgbLevel(float(sum / pixels)) - srgbLevel(float(scene / pixels))), 1)
                    << "band " << band << ", channel " << channel << ", method " << int(method);
            }
        }
    }
}

} // namespace
} // namespace DenoiseTest
