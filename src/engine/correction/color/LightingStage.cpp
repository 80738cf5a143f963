#include "engine/correction/color/LightingStage.h"

#include "engine/correction/imaging/Vectorized.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Arvo::Color {
namespace {

using Imaging::Area;
using Imaging::Plane;
using Imaging::RgbTile;

/// At full intensity the deepest shade gets this many times its light on top.
constexpr float kMaxLift = 4;
// Lightness is the fourth root of the light: mid grey lies at 0.58.
constexpr float kDeepShade = 0.25f;
constexpr float kNoShade = 0.85f;
/// Variations of lightness below this are detail; larger ones are edges between light and shade.
constexpr float kEdgeContrast = 0.06f;
constexpr int kWindowsPerEdge = 24;

inline float lightness(const LightingStage::Meter& meter, float red, float green, float blue)
{
    const auto& gains = meter.whiteBalance;
    const float light = (red * gains[0] + 2 * green * gains[1] + blue * gains[2]) * (meter.exposure / 4);
    return std::sqrt(std::sqrt(std::max(light, 0.0f)));
}

template <class Function>
Plane planeOf(const Area& area, Function valueAt)
{
    Plane plane(area);
    for (int y = 0; y < area.height; ++y) {
        for (int x = 0; x < area.width; ++x)
            plane.at(x, y) = valueAt(x, y);
    }
    return plane;
}

/// Averages along the rows and transposes, so that doing it twice gives the mean of a square.
Plane rowMeansTransposed(const Plane& plane, int radius)
{
    Plane result({0, 0, plane.height(), plane.width()});
    std::vector<double> sums(plane.width() + 1);
    for (int y = 0; y < plane.height(); ++y) {
        for (int x = 0; x < plane.width(); ++x)
            sums[x + 1] = sums[x] + plane.at(x, y);
        for (int x = 0; x < plane.width(); ++x) {
            const int first = std::max(x - radius, 0);
            const int end = std::min(x + radius + 1, plane.width());
            result.at(y, x) = float((sums[end] - sums[first]) / (end - first));
        }
    }
    return result;
}

Plane windowMeans(const Plane& plane)
{
    const int radius = std::max(plane.width(), plane.height()) / kWindowsPerEdge + 1;
    return rowMeansTransposed(rowMeansTransposed(plane, radius), radius);
}

/// The two overview pixels that an input pixel lies between.
struct Neighbours
{
    Neighbours(int position, double scale, int size)
    {
        const double exact = std::clamp((position + 0.5) * scale - 0.5, 0.0, size - 1.0);
        first = int(exact);
        second = std::min(first + 1, size - 1);
        weight = float(exact - first);
    }

    float mix(float a, float b) const { return a + weight * (b - a); }

    int first;
    int second;
    float weight;
};

void interpolateRow(const Plane& plane, const Neighbours& rows, const std::vector<Neighbours>& columns, float* out)
{
    const float* above = plane.row(rows.first);
    const float* below = plane.row(rows.second);
    for (const Neighbours& column : columns) {
        *out++ = rows.mix(column.mix(above[column.first], above[column.second]),
                          column.mix(below[column.first], below[column.second]));
    }
}

ARVO_VECTORIZED void liftRow(float* __restrict red, float* __restrict green, float* __restrict blue, int count,
                             const float* slope, const float* offset, LightingStage::Meter meter, float strength)
{
    for (int x = 0; x < count; ++x) {
        const float illumination = slope[x] * lightness(meter, red[x], green[x], blue[x]) + offset[x];
        const float shade = std::min(std::max((kNoShade - illumination) / (kNoShade - kDeepShade), 0.0f), 1.0f);
        const float lift = strength * shade * shade * shade;
        const float peak = std::max(std::max(red[x] * meter.whiteBalance[0], green[x] * meter.whiteBalance[1]),
                                    std::max(blue[x] * meter.whiteBalance[2], 0.0f));
        // The gain fades out towards the sensor's limit, so a bright speck in the shade is not driven into clipping.
        const float gain = (1 + lift) / (1 + lift * std::min(peak, 1.0f));
        red[x] *= gain;
        green[x] *= gain;
        blue[x] *= gain;
    }
}

} // namespace

LightingStage::LightingStage(const Stage& input, const RgbTile& overview, double scale,
                             const Decode::CameraColor& camera, double intensity)
    : m_input(input)
    , m_scale(scale)
    , m_meter{camera.whiteBalance, std::exp2(camera.baselineExposure)}
    , m_strength(std::pow(1 + kMaxLift, float(intensity) / 100) - 1)
{
    const Area& area = overview.area();
    const Plane guide = planeOf(area, [&](int x, int y) {
        return lightness(m_meter, overview[0].at(x, y), overview[1].at(x, y), overview[2].at(x, y));
    });
    const Plane mean = windowMeans(guide);
    const Plane meanSquare = windowMeans(planeOf(area, [&](int x, int y) { return guide.at(x, y) * guide.at(x, y); }));
    const Plane slope = planeOf(area, [&](int x, int y) {
        const float variance = std::max(meanSquare.at(x, y) - mean.at(x, y) * mean.at(x, y), 0.0f);
        return variance / (variance + kEdgeContrast * kEdgeContrast);
    });
    m_slope = windowMeans(slope);
    m_offset = windowMeans(planeOf(area, [&](int x, int y) { return (1 - slope.at(x, y)) * mean.at(x, y); }));
}

RgbTile LightingStage::render(const Area& area, const std::stop_token& stop) const
{
    std::vector<Neighbours> columns;
    for (int x = area.x; x < area.right(); ++x)
        columns.emplace_back(x, m_scale, m_slope.width());

    RgbTile tile = m_input.render(area, stop);
    std::vector<float> slope(area.width);
    std::vector<float> offset(area.width);
    for (int y = area.y; y < area.bottom(); ++y) {
        const Neighbours rows(y, m_scale, m_slope.height());
        interpolateRow(m_slope, rows, columns, slope.data());
        interpolateRow(m_offset, rows, columns, offset.data());
        liftRow(tile[0].row(y), tile[1].row(y), tile[2].row(y), area.width, slope.data(), offset.data(), m_meter,
                m_strength);
    }
    return tile;
}

} // namespace Arvo::Color
