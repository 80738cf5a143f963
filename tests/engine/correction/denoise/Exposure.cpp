/*
 * Turns a scene, a function of pixel position, into noisy raw samples or a full-colour image, runs
 * these through the stages under test and measures the outcome against the same scene. Scenes are
 * white-balanced while the samples are not, so each channel is divided by its white balance on the
 * way in and multiplied by it again before a result is compared. The noise generator is seeded
 * anew on each call, so an exposure gives the same samples however often it is taken.
 */
#include "Exposure.h"

#ifdef BRISA_TEST_LEARNED_STAGE
#include "engine/correction/learned/DemosaicNetwork.h"
#include "engine/correction/learned/NetworkColours.h"
#include "engine/correction/learned/Routing.h"
#endif

#include <algorithm>
#include <cmath>
#include <random>

namespace DenoiseTest {
namespace {

// The learned stage's tests run the same cases through it, whichever methods the build lets it correct.
std::unique_ptr<Stage> makeStage(const Mosaic& mosaic, const NoiseModel& noise, const DenoiseSettings& settings)
{
#ifdef BRISA_TEST_LEARNED_STAGE
    return Arvo::Learned::makeDenoisingStage(mosaic, noise, settings, isNeoKlar);
#else
    return makeDenoiseStage(mosaic, noise, settings);
#endif
}

// Level 0 lies at 2048 and level 1 at 65535, so 0.1 becomes 2048 + 0.1 * 63487, rounded to 8397.
constexpr float kBlack = 2048;
constexpr float kWhite = 65535;

// The noise is drawn in this order, row by row, so another order would give other samples for the
// same seed.
template <typename Function>
void forEachPixel(const Area& area, Function function)
{
    for (int y = area.y; y < area.bottom(); ++y) {
        for (int x = area.x; x < area.right(); ++x)
            function(x, y);
    }
}

} // namespace

Scene grey(float level)
{
    return [level](int, int) { return Color{level, level, level}; };
}

Color stillLife(int x, int y)
{
    constexpr std::array<Color, 3> kTints{{{1.8f, 0.9f, 0.6f}, {0.5f, 0.6f, 0.4f}, {1.2f, 1.5f, 2.0f}}};
    const float stripes = y % 144 < 72 ? 1 : 1 + 0.3f * std::sin(0.9f * float(x) + 0.4f * float(y));
    const float level = (0.02f + 0.001f * float(x % 192)) * stripes;
    // Each cell of 48 x 48 pixels has a disc about its centre: full tint up to 14 pixels away (8 -
    // 14 / 2 = 1), none from 16 on, and a blend between.
    const float inside = std::clamp(8 - std::hypot(float(x % 48 - 24), float(y % 48 - 24)) / 2, 0.0f, 1.0f);
    const Color& tint = kTints[(x / 48 + y / 48) % 3];
    return {level * std::lerp(1.0f, tint[0], inside), level * std::lerp(1.0f, tint[1], inside),
            level * std::lerp(1.0f, tint[2], inside)};
}

Mosaic Exposure::mosaic() const
{
    const ColorFilter filter(pattern);
    const auto samples = std::make_shared<std::uint16_t[]>(std::size_t(width) * height);
    std::mt19937 random(seed);
    std::normal_distribution<float> normal;
    forEachPixel({0, 0, width, height}, [&](int x, int y) {
        const Channel channel = filter.at(x, y);
        const float gain = channel == Green && y % 2 == 1 ? 1 + greenMismatch : 1;
        const float level = scene(x, y)[channel] / kWhiteBalance[channel] * gain;
        const float noisy = level + normal(random) * std::sqrt(noise.variance(level));
        const float value = kBlack + std::min(noisy, clipLevel) * (kWhite - kBlack);
        // The clamp keeps the conversion to 16 bits in range. Noise below black survives down to
        // 0, unless cutsAtBlack lifts it to 2048 and so piles samples up on that value.
        samples[y * width + x] = std::uint16_t(std::clamp(std::round(value), cutsAtBlack ? kBlack : 0, kWhite));
    });

    Mosaic mosaic;
    mosaic.width = width;
    mosaic.height = height;
    mosaic.stride = width;
    mosaic.samples = samples;
    mosaic.filter = filter;
    // White stays at full scale even where clipLevel cuts lower, so the mosaic does not tell of
    // the lower clip.
    mosaic.white = kWhite;
    mosaic.whiteBalance = kWhiteBalance;
    for (auto& row : mosaic.black)
        row.fill(kBlack);
    return mosaic;
}

std::unique_ptr<Stage> Exposure::fullColor() const
{
    class Stored final : public Stage
    {
    public:
        explicit Stored(RgbTile tile)
            : m_tile(std::move(tile))
        {}

        Area bounds() const override { return m_tile.area(); }
        RgbTile render(const Area& area, const std::stop_token&) const override
        {
            RgbTile part(area);
            for (int channel = 0; channel < 3; ++channel)
                part[channel].copyFrom(m_tile[channel]);
            return part;
        }

    private:
        RgbTile m_tile;
    };

    std::mt19937 random(seed);
    std::normal_distribution<float> normal;
    RgbTile rgb({0, 0, width, height});
    forEachPixel(rgb.area(), [&](int x, int y) {
        for (int channel = 0; channel < 3; ++channel) {
            const float level = scene(x, y)[channel] / kWhiteBalance[channel];
            const float noisy = level + normal(random) * std::sqrt(noise.variance(level));
            // Levels fall on steps of 1/65535 with no black offset, and noise below zero stays
            // negative.
            rgb[channel].at(x, y) = std::round(std::min(noisy, clipLevel) * kWhite) / kWhite;
        }
    });
    return std::make_unique<Stored>(std::move(rgb));
}

RgbTile Exposure::demosaiced() const
{
    return makeDemosaicStage(mosaic())->render({0, 0, width, height}, {});
}

RgbTile Exposure::demosaicedFor([[maybe_unused]] const DenoiseSettings& settings) const
{
#ifdef BRISA_TEST_LEARNED_STAGE
    const Mosaic raw = mosaic();
    const NoiseModel noise = estimateNoise(raw);
    using namespace Arvo::Learned;
    // A null network leads to the plain demosaicing at the end.
    if (const DemosaicNetwork* network =
            demosaicNetworkFor(raw, noise, settings, DemosaicNetwork::builtIn(), isNeoKlar))
        return makeNetworkColours(raw, noise, settings, *network)->render(raw.bounds(), {});
#endif
    return demosaiced();
}

RgbTile Exposure::denoised(const DenoiseSettings& settings) const
{
    const Mosaic raw = mosaic();
    return makeStage(raw, estimateNoise(raw), settings)->render(raw.bounds(), {});
}

Plane Exposure::error(const RgbTile& result, const Color& mix) const
{
    Plane plane(result.area());
    plane.fill(0);
    forEachPixel(result.area(), [&](int x, int y) {
        const Color truth = scene(x, y);
        // The sign is kept, so errors can cancel in a mix: red and blue both 0.01 too bright give
        // 0 for red minus blue.
        for (int channel = 0; channel < 3; ++channel)
            plane.at(x, y) += mix[channel] * (result[channel].at(x, y) * kWhiteBalance[channel] - truth[channel]);
    });
    return plane;
}

double Exposure::rmsError(const RgbTile& result) const
{
    // The channels have equally many pixels, so this is the root mean square over all samples of
    // all three: errors of 0.03, 0 and 0 give 0.03 / sqrt(3), about 0.017.
    return std::hypot(rms(error(result, {1, 0, 0})), rms(error(result, {0, 1, 0})), rms(error(result, {0, 0, 1})))
           / std::sqrt(3.0);
}

double Exposure::psnr(const RgbTile& result) const
{
    constexpr int kBorder = 8;
    double sum = 0;
    forEachPixel(result.area().grown(-kBorder), [&](int x, int y) {
        const Color truth = scene(x, y);
        for (int channel = 0; channel < 3; ++channel) {
            const float difference =
                srgbLevel(result[channel].at(x, y) * kWhiteBalance[channel]) - srgbLevel(truth[channel]);
            sum += double(difference) * difference;
        }
    });
    // The mean runs over three channels per pixel. A difference of 2.55 levels everywhere gives 10
    // * log10(100 * 100), or 40 dB; a perfect result gives infinity.
    return 10 * std::log10(255.0 * 255 * 3 * double(result.area().grown(-kBorder).pixelCount()) / sum);
}

float srgbLevel(float linear)
{
    // Cutting first makes all light beyond white count as white, so psnr() sees no error between
    // 1.2 and 2.
    const float value = std::clamp(linear, 0.0f, 1.0f);
    return 255 * (value <= 0.0031308f ? 12.92f * value : 1.055f * std::pow(value, 1 / 2.4f) - 0.055f);
}

double mean(const Plane& plane)
{
    double sum = 0;
    forEachPixel(plane.area(), [&](int x, int y) { sum += plane.at(x, y); });
    return sum / double(plane.area().pixelCount());
}

double rms(const Plane& plane)
{
    double sum = 0;
    forEachPixel(plane.area(), [&](int x, int y) { sum += plane.at(x, y) * plane.at(x, y); });
    return std::sqrt(sum / double(plane.area().pixelCount()));
}

float largestDifference(const RgbTile& part, const RgbTile& whole)
{
    float largest = 0;
    forEachPixel(part.area(), [&](int x, int y) {
        for (int channel = 0; channel < 3; ++channel) {
            const float difference = std::abs(part[channel].at(x, y) - whole[channel].at(x, y));
            // std::max would keep `largest` when the difference is not a number and so hide it.
            // Once infinite, the result stays so, as no later difference exceeds it.
            largest = std::isnan(difference) ? INFINITY : std::max(largest, difference);
        }
    });
    return largest;
}

} // namespace DenoiseTest
