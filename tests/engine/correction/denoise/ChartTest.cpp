// Charts of thin saturated lines, of small saturated spots and fine colour texture, and a dark grey ramp: the places
// where a demosaicer, in either layout, and the inverse of the stabilisation show their faults, with or without noise.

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

/// With no noise and at ISO 1600 for Norv; for the methods that may be learned, also at ISO 2500 on a full-frame
/// sensor, near the most noise that their network of little noise serves.
struct ChartCase
{
    ChannelNoise noise;
    Method method;
};

std::vector<ChartCase> chartCases()
{
    constexpr ChannelNoise kIso1600{2.5e-4f, 2e-6f}, kIso2500{4e-4f, 3.2e-6f};
    std::vector<ChartCase> cases{{{}, Method::Norv}, {kIso1600, Method::Norv}};
    for (const ChannelNoise& noise : {kIso1600, kIso2500})
        for (const Method method : {Method::NeoKlar, Method::NeoKlarQM, Method::NeoKlarQM2s})
            cases.push_back({noise, method});
    return cases;
}

TEST(Chart, ThinSaturatedLinesComeOutSolid)
{
    // Beads are the samples of one colour standing out from the others along the line. The plain demosaicer's
    // variation is what the mosaic's sampling alone gives; well above it, they show.
    constexpr double kMostBeading = 1.3;
    for (const char* pattern : {kBayer, kXTrans}) {
        const Exposure clean{
            .scene = chart, .pattern = pattern, .width = kColumns * kSquare, .height = 2 * kSquare, .noise = {}};
        const auto plain = beading(bilinear(clean));
        for (const auto& [noise, method] : chartCases()) {
            Exposure exposure = clean;
            exposure.noise = noise;
            const auto beads = beading(exposure.denoised({.method = method}));
            for (std::size_t index = 0; index < kLines.size(); ++index)
                EXPECT_LT(beads[index] / plain[index], kMostBeading)
                    << pattern << ", line " << index << " with noise " << noise.shot << ", method " << int(method);
        }
    }
}

/// Small saturated spots on grey above, a fine mottle of saturated colours below: a demosaicer that takes the
/// difference of colours for smooth fades the spots, and one that smooths it too far turns the mottle grey.
constexpr int kSpotPitch = 16;
constexpr std::array<Color, 4> kSpotColors{
    {{0.4f, 0.03f, 0.03f}, {0.03f, 0.3f, 0.03f}, {0.03f, 0.06f, 0.4f}, {0.4f, 0.03f, 0.4f}}};
constexpr int kSpotRows = 4;
constexpr float kSpotRadius = 2.5f;

Color spotsAndMottle(int x, int y)
{
    if (y >= kSpotRows * kSpotPitch) {
        const float hue = std::sin(0.55f * float(x) + 0.35f * float(y)) * std::sin(0.25f * float(x) - 0.45f * float(y));
        return {0.25f * (1 + 0.8f * hue), 0.25f, 0.25f * (1 - 0.8f * hue)};
    }
    const int column = x / kSpotPitch, row = y / kSpotPitch;
    const float dx = float(x % kSpotPitch) - kSpotPitch / 2.0f, dy = float(y % kSpotPitch) - kSpotPitch / 2.0f;
    const float ink = std::clamp(kSpotRadius + 0.5f - std::hypot(dx, dy), 0.0f, 1.0f);
    const Color& spot = kSpotColors[std::size_t(column + row) % kSpotColors.size()];
    return {std::lerp(kPaper[0], spot[0], ink), std::lerp(kPaper[1], spot[1], ink), std::lerp(kPaper[2], spot[2], ink)};
}

/// The share of the scene's difference of colours that the result keeps, over the pixels where `select` holds.
template <typename Select>
double colorKept(const Exposure& exposure, const RgbTile& result, const Color& mix, Select select)
{
    double along = 0, squares = 0;
    for (int y = 12; y < exposure.height - 12; ++y) {
        for (int x = 12; x < exposure.width - 12; ++x) {
            if (!select(x, y))
                continue;
            const Color scene = spotsAndMottle(x, y);
            double got = 0, wanted = 0;
            for (int channel = 0; channel < 3; ++channel) {
                got += mix[channel] * result[channel].at(x, y) * kWhiteBalance[channel];
                wanted += mix[channel] * scene[channel];
            }
            along += got * wanted;
            squares += wanted * wanted;
        }
    }
    return along / squares;
}

TEST(Chart, SmallSaturatedSpotsAndFineColourTextureKeepTheirColour)
{
    // Spots this small give some of their colour to the grey around them in either layout; a demosaicer that smooths
    // the difference of colours over the whole X-Trans cell keeps less than half of the mottle's.
    constexpr double kLeastKeptInSpots = 0.5, kLeastKeptInMottle = 0.65;
    const auto spotCentre = [](int x, int y) {
        const float dx = float(x % kSpotPitch) - kSpotPitch / 2.0f, dy = float(y % kSpotPitch) - kSpotPitch / 2.0f;
        return y < kSpotRows * kSpotPitch && std::hypot(dx, dy) < kSpotRadius - 0.5f;
    };
    const auto mottle = [](int, int y) { return y >= kSpotRows * kSpotPitch + 4; };
    for (const char* pattern : {kBayer, kXTrans}) {
        for (const auto& [noise, method] : chartCases()) {
            const Exposure exposure{
                .scene = spotsAndMottle, .pattern = pattern, .width = 192, .height = 128, .noise = noise};
            const RgbTile result = exposure.denoised({.method = method});
            const auto where = [&](const char* part) {
                return testing::Message()
                       << pattern << ", " << part << " with noise " << noise.shot << ", method " << int(method);
            };
            for (const Color& mix : {Color{1, -1, 0}, Color{0, -1, 1}})
                EXPECT_GT(colorKept(exposure, result, mix, spotCentre), kLeastKeptInSpots) << where("spots");
            EXPECT_GT(colorKept(exposure, result, {1, 0, -1}, mottle), kLeastKeptInMottle) << where("mottle");
        }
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
