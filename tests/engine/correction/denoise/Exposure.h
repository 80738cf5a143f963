#pragma once

#include "engine/correction/denoise/Stages.h"

#include <array>
#include <functional>
#include <memory>
#include <random>
#include <string>

namespace DenoiseTest {

using namespace Arvo::Denoise;
using namespace Arvo::Imaging;

inline constexpr const char* kBayer = "RGGB";
inline constexpr const char* kXTrans = "GGRGGBGGBGGRBRGRBGGGBGGRGGRGGBRBGBRG";
inline constexpr std::array kMethods{Method::Norv, Method::Klar, Method::NeoKlar, Method::NeoKlarQM,
                                     Method::NeoKlarQM2s};
inline constexpr std::array kWhiteBalance{2.0f, 1.0f, 1.5f};

/// The methods that may be learned.
inline bool isNeoKlar(Method method)
{
    return method == Method::NeoKlar || method == Method::NeoKlarQM || method == Method::NeoKlarQM2s;
}

/// White-balanced linear light.
using Color = std::array<float, 3>;
using Scene = std::function<Color(int x, int y)>;

Scene grey(float level);

/// Coloured discs on a gradient, with slanted stripes across the lower half.
Color stillLife(int x, int y);

/// A made-up photograph, held in memory.
struct Exposure
{
    Scene scene = stillLife;
    std::string pattern = kBayer;
    int width = 192;
    int height = 144;
    ChannelNoise noise{1e-3f, 2e-6f};
    bool cutsAtBlack = false;
    float clipLevel = 1;
    float greenMismatch = 0;                    ///< The extra gain of the greens in odd rows.
    unsigned seed = std::mt19937::default_seed; ///< Of the noise.

    Mosaic mosaic() const;
    RgbTile demosaiced() const;
    /// The demosaicing that denoising with `settings` starts from: in the learned stage's tests that of a network,
    /// where one serves the file.
    RgbTile demosaicedFor(const DenoiseSettings& settings) const;

    /// The scene with every colour at each pixel, each with noise of its own, as a linear raw file holds it.
    std::unique_ptr<Stage> fullColor() const;

    /// With the noise estimated from the mosaic, as in the program.
    RgbTile denoised(const DenoiseSettings& settings = {}) const;

    /// The white-balanced result minus the scene, in one channel or as a mix of them.
    Plane error(const RgbTile& result, const Color& mix) const;
    double rmsError(const RgbTile& result) const;
    /// Of the white-balanced result against the scene, both in sRGB as a photograph is looked at, in dB; a border of
    /// 8 pixels is left out.
    double psnr(const RgbTile& result) const;
};

inline constexpr Color kLuminance{0.25f, 0.5f, 0.25f};
inline constexpr Color kRedMinusBlue{1, 0, -1};

/// A linear level in the levels of 8-bit sRGB, cut to 0 and 255.
float srgbLevel(float linear);

double mean(const Plane& plane);
double rms(const Plane& plane);

/// The largest difference within the area of `part`; infinite when a sample is not a number.
float largestDifference(const RgbTile& part, const RgbTile& whole);

} // namespace DenoiseTest
