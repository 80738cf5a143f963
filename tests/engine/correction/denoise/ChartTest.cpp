// Charts of thin saturated lines, of small saturated spots and fine colour texture, and a dark grey ramp: the places
// where a demosaicer, in either layout, the denoising of colour and the inverse of the stabilisation show their faults,
// with or without noise.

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
#ifdef BRISA_TEST_LEARNED_STAGE
    // Without noise the networks demosaic for NeoKLAR QM and NeoKLAR QM2s, which hands X-Trans files to NeoKLAR QM.
    cases.insert(cases.end(), {{{}, Method::NeoKlarQM}, {{}, Method::NeoKlarQM2s}});
#endif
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

/// Saturated spots of four colours, 4 and 6 pixels across and at every phase of the mosaic, on the paper, over the
/// upper half; blue glass, mottled in hue at 4 to 6 pixels, over the lower half.
constexpr std::array<Color, 4> kSpotInks{
    {{0.45f, 0.03f, 0.03f}, {0.03f, 0.05f, 0.45f}, {0.04f, 0.35f, 0.04f}, {0.40f, 0.04f, 0.35f}}};
constexpr int kSpotSpacing = 16;
constexpr int kSpotRows = 5;

struct Spot
{
    float x;
    float y;
    float radius;
    const Color& ink;
};

Spot spotAt(int column, int row)
{
    const float phase = float((column * 5 + row * 3) % 8) / 8;
    return {float(column * kSpotSpacing) + 6 + phase, float(row * kSpotSpacing) + 6 + phase / 2,
            (column + row) % 2 ? 3.0f : 2.0f, kSpotInks[std::size_t(column + 2 * row) % kSpotInks.size()]};
}

/// From 0 to 1, smooth between the corners of a grid of random values.
float smoothRandom(float x, float y)
{
    const auto corner = [](int i, int j) {
        std::uint32_t bits = std::uint32_t(i) * 0x9E3779B1u ^ std::uint32_t(j) * 0x85EBCA77u;
        bits = (bits ^ bits >> 15) * 0x2C1B3C6Du;
        return float(bits >> 8) / float(1 << 24);
    };
    const int i = int(std::floor(x)), j = int(std::floor(y));
    const float u = x - float(i), v = y - float(j);
    return std::lerp(std::lerp(corner(i, j), corner(i + 1, j), u), std::lerp(corner(i, j + 1), corner(i + 1, j + 1), u),
                     v);
}

Color spotsAndGlass(int x, int y)
{
    if (y >= kSpotRows * kSpotSpacing) {
        const float a = smoothRandom(float(x) / 4, float(y) / 4), b = smoothRandom(float(x) / 6 + 50, float(y) / 6);
        return {0.03f + 0.1f * a, 0.08f + 0.12f * b, 0.35f + 0.1f * (a - b)};
    }
    const Spot spot = spotAt(x / kSpotSpacing, y / kSpotSpacing);
    const float distance = std::hypot(float(x) + 0.5f - spot.x, float(y) + 0.5f - spot.y);
    const float cover = std::clamp(spot.radius + 0.5f - distance, 0.0f, 1.0f);
    return {std::lerp(kPaper[0], spot.ink[0], cover), std::lerp(kPaper[1], spot.ink[1], cover),
            std::lerp(kPaper[2], spot.ink[2], cover)};
}

/// Red and blue over green, in sRGB levels: the colour that a spot or the glass has.
std::array<double, 2> chromaOf(const Color& linear)
{
    const float green = srgbLevel(linear[1]);
    return {srgbLevel(linear[0]) - green, srgbLevel(linear[2]) - green};
}

Color balanced(const RgbTile& result, int x, int y)
{
    return {result[0].at(x, y) * kWhiteBalance[0], result[1].at(x, y) * kWhiteBalance[1],
            result[2].at(x, y) * kWhiteBalance[2]};
}

/// How much of each spot's colour the pixels well inside it keep, on average over the spots: 1 for a solid spot.
double spotColorKept(const Exposure& exposure, const RgbTile& result)
{
    double kept = 0;
    int spots = 0;
    for (int row = 1; row < kSpotRows - 1; ++row) {
        for (int column = 1; column < exposure.width / kSpotSpacing - 1; ++column) {
            const Spot spot = spotAt(column, row);
            double along = 0, own = 0;
            for (int y = int(spot.y) - 3; y <= int(spot.y) + 3; ++y) {
                for (int x = int(spot.x) - 3; x <= int(spot.x) + 3; ++x) {
                    if (std::hypot(float(x) + 0.5f - spot.x, float(y) + 0.5f - spot.y) > spot.radius - 0.5f)
                        continue;
                    const auto truth = chromaOf(exposure.scene(x, y)), found = chromaOf(balanced(result, x, y));
                    along += found[0] * truth[0] + found[1] * truth[1];
                    own += truth[0] * truth[0] + truth[1] * truth[1];
                }
            }
            kept += along / own;
            ++spots;
        }
    }
    return kept / spots;
}

/// How much of the glass's fine mottle of colour the result keeps: the part of the result's that follows the scene's.
double glassMottleKept(const Exposure& exposure, const RgbTile& result)
{
    constexpr int kReach = 2;
    const auto fine = [&](const auto& colorAt, int x, int y) {
        std::array<double, 2> sum{};
        for (int dy = -kReach; dy <= kReach; ++dy) {
            for (int dx = -kReach; dx <= kReach; ++dx) {
                const auto chroma = chromaOf(colorAt(x + dx, y + dy));
                sum = {sum[0] + chroma[0], sum[1] + chroma[1]};
            }
        }
        const auto chroma = chromaOf(colorAt(x, y));
        constexpr double kCount = (2 * kReach + 1) * (2 * kReach + 1);
        return std::array<double, 2>{chroma[0] - sum[0] / kCount, chroma[1] - sum[1] / kCount};
    };
    const auto truthAt = [&](int x, int y) { return exposure.scene(x, y); };
    const auto resultAt = [&](int x, int y) { return balanced(result, x, y); };
    double along = 0, own = 0;
    for (int y = kSpotRows * kSpotSpacing + 2 * kReach; y < exposure.height - 2 * kReach; ++y) {
        for (int x = 2 * kReach; x < exposure.width - 2 * kReach; ++x) {
            const auto truth = fine(truthAt, x, y), found = fine(resultAt, x, y);
            along += found[0] * truth[0] + found[1] * truth[1];
            own += truth[0] * truth[0] + truth[1] * truth[1];
        }
    }
    return along / own;
}

TEST(Chart, SmallSaturatedSpotsAndFineColorTextureKeepTheirColor)
{
    // Against the plain demosaicer of the same layout. On Bayer it keeps 0.80 of the spots' colour and 0.86 of the
    // glass's mottle; the engine's demosaicing, which leans on the difference of colours, keeps 0.72 and 0.69, and
    // denoising takes the mottle to about 0.55, as colour is denoised to the noise of ISO 1600 at least. X-Trans, with
    // fewer red and blue sites in a spot, keeps about 0.7 and 0.46 to 0.57 of what its plain demosaicer keeps.
    const struct
    {
        const char* pattern;
        double leastSpotColor;
        double leastMottle;
    } layouts[] = {{kBayer, 0.85, 0.6}, {kXTrans, 0.65, 0.42}};
    // On a full-frame sensor: almost no noise, ISO 100 and ISO 1600.
    constexpr std::array kNoises{ChannelNoise{}, ChannelNoise{2.5e-5f, 1.4e-9f}, ChannelNoise{2.5e-4f, 1.4e-7f}};
    for (const auto& [pattern, leastSpotColor, leastMottle] : layouts) {
        const Exposure clean{.scene = spotsAndGlass, .pattern = pattern, .width = 192, .height = 144, .noise = {}};
        const RgbTile plain = bilinear(clean);
        const double plainSpots = spotColorKept(clean, plain), plainGlass = glassMottleKept(clean, plain);
        for (const ChannelNoise& noise : kNoises) {
            Exposure exposure = clean;
            exposure.noise = noise;
            for (const Method method : kMethods) {
                const RgbTile result = exposure.denoised({.method = method});
                const auto where = [&, &pattern = pattern] {
                    return testing::Message() << pattern << ", noise " << noise.shot << ", method " << int(method);
                };
                EXPECT_GT(spotColorKept(exposure, result), leastSpotColor * plainSpots) << where();
                EXPECT_GT(glassMottleKept(exposure, result), leastMottle * plainGlass) << where();
            }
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
