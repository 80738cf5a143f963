#include "engine/correction/optics/Sharpener.h"

#include "engine/correction/imaging/Vectorized.h"

#include <algorithm>
#include <cmath>

namespace Arvo::Optics {

using Imaging::Area;
using Imaging::Plane;
using Imaging::RgbTile;
using Parameters = Sharpener::Parameters;

namespace {

constexpr int kBlurRadius = 2;
constexpr double kSoftestAmount = 1.1;
constexpr double kAmountPerStrength = 1.1;
/// Lenses are softer in the corners, which get this share more.
constexpr double kCornerBoost = 0.3;
/// Detail is sharpened by half where its energy is this share of the sensor's noise variance.
constexpr float kNoiseShare = 0.5F;
/// How far a pixel may leave the range of its neighbours, as a share of the step that sharpening asks for.
constexpr float kOvershoot = 0.25F;
constexpr float kLargestChange = 0.6F;
/// What alternates from pixel to pixel comes from the demosaicing rather than through the lens, and is boosted less.
constexpr float kRollOff[]{0.16F, 0.68F, 0.16F};
constexpr float kTiny = 1e-12F;

/// The cameras' channels differ in sensitivity, but the ratio that is applied to all of them does not mind.
ARVO_VECTORIZED void computeBrightness(const RgbTile& tile, Plane& brightness)
{
    const Area& area = tile.area();
    for (int y = area.y; y < area.bottom(); ++y) {
        const float* red = tile[0].row(y);
        const float* green = tile[1].row(y);
        const float* blue = tile[2].row(y);
        float* __restrict out = brightness.row(y);
        for (int x = 0; x < area.width; ++x)
            out[x] = 0.25F * (red[x] + blue[x]) + 0.5F * green[x];
    }
}

/// The brightness less its blur. `columns` is scratch memory as wide as the brightness.
ARVO_VECTORIZED void computeDetail(const Plane& brightness, const float* weights, float* __restrict columns,
                                   Plane& detail)
{
    const float w0 = weights[0];
    const float w1 = weights[1];
    const float w2 = weights[2];
    const std::ptrdiff_t stride = brightness.stride();
    const Area& area = detail.area();
    for (int y = area.y; y < area.bottom(); ++y) {
        const float* in = brightness.row(y);
        for (int x = 0; x < area.width + 2 * kBlurRadius; ++x)
            columns[x] =
                w0 * in[x] + w1 * (in[x - stride] + in[x + stride]) + w2 * (in[x - 2 * stride] + in[x + 2 * stride]);
        float* __restrict out = detail.row(y);
        const float* c = columns + kBlurRadius;
        for (int x = 0; x < area.width; ++x)
            out[x] = in[x + kBlurRadius] - (w0 * c[x] + w1 * (c[x - 1] + c[x + 1]) + w2 * (c[x - 2] + c[x + 2]));
    }
}

/// The factor by which each pixel of a row changes.
ARVO_VECTORIZED void computeFactors(const Plane& brightness, const Plane& detail, Parameters p, Area row,
                                    float* __restrict factors)
{
    const float* values = &brightness.at(row.x, row.y);
    const float* details = &detail.at(row.x, row.y);
    const std::ptrdiff_t valueStride = brightness.stride();
    const std::ptrdiff_t detailStride = detail.stride();
    const float dy = float(row.y) - p.centreY;
    for (int x = 0; x < row.width; ++x) {
        const float value = values[x];
        float low = value;
        float high = value;
        float energy = 0;
        float boost = 0;
#pragma GCC unroll 3
        for (int j = -1; j <= 1; ++j) {
#pragma GCC unroll 3
            for (int i = -1; i <= 1; ++i) {
                const float neighbour = values[j * valueStride + x + i];
                const float difference = details[j * detailStride + x + i];
                low = neighbour < low ? neighbour : low;
                high = neighbour > high ? neighbour : high;
                energy += difference * difference / 9;
                boost += kRollOff[i + 1] * kRollOff[j + 1] * difference;
            }
        }

        const float level = value > 0 ? value : 0;
        const float dx = float(row.x + x) - p.centreX;
        const float radiusSquared = dx * dx + dy * dy;
        const float gain = 1 + p.gainGrowth * radiusSquared;
        const float noise = gain * (p.threshold.gain * level + gain * p.threshold.floor);
        const float confidence = energy / (energy + noise + kTiny);
        const float amount = p.amount * (1 + p.amountGrowth * radiusSquared);
        const float wanted = value + amount * confidence * confidence * boost;
        const float raised = wanted < low ? low : wanted;
        const float within = raised > high ? high : raised;
        // In linear light an overshoot that suits the bright side of an edge would blacken its dark side.
        const float overshoot = kOvershoot * (wanted - within) * level / (std::abs(high) + level + kTiny) * 2;
        const float change = (within + overshoot - value) * level / (level * level + p.threshold.floor + kTiny);
        const float notTooDark = change < -kLargestChange ? -kLargestChange : change;
        const float limited = notTooDark > kLargestChange ? kLargestChange : notTooDark;
        factors[x] = 1 + limited;
    }
}

/// A clipped sample keeps its value: the highlights are told by it later on.
ARVO_VECTORIZED void applyFactors(const float* in, const float* factors, int count, float* __restrict out)
{
    constexpr float kNearlyClipped = 0.9F;
    for (int x = 0; x < count; ++x) {
        const float headroom = (1 - in[x]) / (1 - kNearlyClipped);
        const float share = headroom < 0 ? 0 : headroom > 1 ? 1 : headroom;
        out[x] = in[x] * (1 + share * (factors[x] - 1));
    }
}

} // namespace

Sharpener::Sharpener(const Area& image, double blur, double strength, const SensorNoise& noise, float cornerGain)
{
    const auto gaussian = [&](int distance) { return std::exp(-0.5 * distance * distance / (blur * blur)); };
    const double sum = gaussian(0) + 2 * (gaussian(1) + gaussian(2));
    const double halfDiagonal = std::hypot(image.width, image.height) / 2;
    m_parameters = {.weights = {float(gaussian(0) / sum), float(gaussian(1) / sum), float(gaussian(2) / sum)},
                    .amount = float(kSoftestAmount + kAmountPerStrength * strength),
                    .threshold = {noise.gain * kNoiseShare, noise.floor * kNoiseShare},
                    .centreX = float(image.width - 1) / 2,
                    .centreY = float(image.height - 1) / 2,
                    .amountGrowth = float(kCornerBoost / (halfDiagonal * halfDiagonal)),
                    .gainGrowth = float((cornerGain - 1) / (halfDiagonal * halfDiagonal))};
}

RgbTile Sharpener::sharpen(const RgbTile& tile) const
{
    Plane brightness(tile.area());
    computeBrightness(tile, brightness);

    Plane scratch(Area{0, 0, tile.area().width, 1});
    Plane detail(tile.area().grown(-kBlurRadius));
    computeDetail(brightness, m_parameters.weights, scratch.row(0), detail);

    const Area area = tile.area().grown(-kBorder);
    RgbTile sharp(area);
    for (int y = area.y; y < area.bottom(); ++y) {
        computeFactors(brightness, detail, m_parameters, {area.x, y, area.width, 1}, scratch.row(0));
        for (int channel = 0; channel < 3; ++channel)
            applyFactors(&tile[channel].at(area.x, y), scratch.row(0), area.width, sharp[channel].row(y));
    }
    return sharp;
}

} // namespace Arvo::Optics
