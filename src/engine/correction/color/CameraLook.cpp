#include "engine/correction/color/CameraLook.h"

#include "engine/correction/imaging/Vectorized.h"

#include <algorithm>
#include <cmath>

namespace Arvo::Color {
namespace {

/// Clipped areas come out of denoising and resampling a little below 1, and must still be white.
constexpr float kClipLevel = 0.97f;

/// Cameras meter for a mid grey about three stops below the sensor's limit.
constexpr double kSensorGrey = 0.113;
constexpr double kDisplayGrey = 0.2;
constexpr double kContrast = 1.42;

/// The table is indexed by the square root of the light, which spreads its steps evenly over what the eye tells apart.
constexpr int kCurveSteps = 2048;

double encodeSrgb(double linear)
{
    return linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
}

/// A sigmoid through black, mid grey and white. Exposure moves only its middle, so it never clips and never greys
/// white.
std::vector<float> toneCurve(double exposureStops)
{
    constexpr double kHighestGrey = 0.18;
    const double grey = std::pow(std::min(kSensorGrey / std::exp2(exposureStops), kHighestGrey), kContrast);
    const double knee = grey * (1 - kDisplayGrey) / (kDisplayGrey - grey);

    std::vector<float> curve(kCurveSteps + 2, 1.0f);
    for (int i = 0; i < kCurveSteps; ++i) {
        const double light = std::pow(double(i) / kCurveSteps, 2 * kContrast);
        curve[i] = float(encodeSrgb(light * (1 + knee) / (light + knee)));
    }
    return curve;
}

inline float lookUp(const float* curve, float light)
{
    const float position = std::sqrt(light > 0 ? std::min(light, 1.0f) : 0.0f) * kCurveSteps;
    const int index = int(position);
    return curve[index] + (position - float(index)) * (curve[index + 1] - curve[index]);
}

ARVO_VECTORIZED void developRow(float* __restrict red, float* __restrict green, float* __restrict blue, int count,
                                std::array<float, 3> gains, Imaging::Matrix3 m, const float* __restrict curve)
{
    for (int x = 0; x < count; ++x) {
        // Balanced red and blue reach further than green; cutting all three at one level keeps highlights white.
        const float r = std::min(red[x] * gains[0], 1.0f);
        const float g = std::min(green[x] * gains[1], 1.0f);
        const float b = std::min(blue[x] * gains[2], 1.0f);
        red[x] = lookUp(curve, m[0][0] * r + m[0][1] * g + m[0][2] * b);
        green[x] = lookUp(curve, m[1][0] * r + m[1][1] * g + m[1][2] * b);
        blue[x] = lookUp(curve, m[2][0] * r + m[2][1] * g + m[2][2] * b);
    }
}

} // namespace

CameraLook::CameraLook(const Decode::CameraColor& camera)
    : m_gains(camera.whiteBalance)
    , m_toSrgb(camera.toSrgb)
    , m_curve(toneCurve(camera.baselineExposure))
{
    for (float& gain : m_gains)
        gain /= kClipLevel;
}

void CameraLook::apply(Imaging::RgbTile& tile) const
{
    const Imaging::Area& area = tile.area();
    for (int y = area.y; y < area.bottom(); ++y)
        developRow(tile[0].row(y), tile[1].row(y), tile[2].row(y), area.width, m_gains, m_toSrgb, m_curve.data());
}

} // namespace Arvo::Color
