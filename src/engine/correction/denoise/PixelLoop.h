#pragma once

#include "engine/correction/imaging/Mosaic.h"
#include "engine/correction/imaging/Plane.h"
#include "engine/correction/imaging/Vectorized.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace Arvo::Denoise {

using Imaging::Area;
using Imaging::ColorFilter;
using Imaging::Plane;
using Imaging::RgbTile;

/// One value for each of red, green and blue.
using PerChannel = std::array<float, 3>;

/// The samples of a plane around one pixel.
struct Window
{
    const float* centre;
    std::ptrdiff_t stride;

    float operator()(int dx = 0, int dy = 0) const { return centre[dy * stride + dx]; }
    Window movedRight(int dx) const { return {centre + dx, stride}; }
};

/// A value for each pixel that repeats with the colour filter. Its windows reach the pixel itself only.
class SitePattern
{
public:
    /// Covers the columns of `area` with `valueAt(x, y)`.
    template <typename Function>
    SitePattern(const Area& area, Function valueAt)
        : m_rows({area.x, 0, area.width, kPeriod})
    {
        for (int y = 0; y < kPeriod; ++y) {
            float* row = m_rows.row(y);
            const int first = std::min(area.width, kPeriod);
            for (int i = 0; i < first; ++i)
                row[i] = float(valueAt(area.x + i, y));
            // The period repeated by copies that double what is filled: copied a sample at a time, each one waited for
            // the store of the one a period before it.
            for (int filled = first; filled < area.width;) {
                const int more = std::min(filled, area.width - filled);
                std::copy_n(row, more, row + filled);
                filled += more;
            }
        }
    }

    /// Gives each pixel the value of its colour.
    SitePattern(const Area& area, const ColorFilter& filter, const PerChannel& values)
        : SitePattern(area, [&](int x, int y) { return values[filter.at(x, y)]; })
    {}

    const float& at(int x, int y) const { return m_rows.at(x, Imaging::floorMod(y, kPeriod)); }
    std::ptrdiff_t stride() const { return 0; }

private:
    static constexpr int kPeriod = ColorFilter::kMaxPeriod;

    Plane m_rows;
};

/// 1 at the samples of one colour, 0 elsewhere.
inline SitePattern sitesOf(int channel, const ColorFilter& filter, const Area& area)
{
    return {area, [&](int x, int y) { return filter.at(x, y) == channel; }};
}

namespace Details {

template <typename Formula, typename... Windows>
ARVO_VECTORIZED void computeRow(float* __restrict out, int count, Formula formula, Windows... windows)
{
    for (int i = 0; i < count; ++i)
        out[i] = formula(windows.movedRight(i)...);
}

} // namespace Details

/// Evaluates a formula, vectorised, at each pixel of `area` of `out`, which covers it. It gets one Window for each of
/// the planes and patterns.
template <typename Formula, typename... Inputs>
void computeInto(Plane& out, const Area& area, Formula formula, const Inputs&... inputs)
{
    for (int y = area.y; y < area.bottom(); ++y)
        Details::computeRow(&out.at(area.x, y), area.width, formula, Window{&inputs.at(area.x, y), inputs.stride()}...);
}

/// The same into a plane of its own over `area`.
template <typename Formula, typename... Inputs>
Plane compute(const Area& area, Formula formula, const Inputs&... inputs)
{
    Plane out(area);
    computeInto(out, area, formula, inputs...);
    return out;
}

inline Plane cropped(const Plane& plane, const Area& area)
{
    Plane part(area);
    part.copyFrom(plane);
    return part;
}

/// Convolves with a symmetric kernel along both axes. The result is smaller by the kernel's radius.
template <std::size_t Taps>
Plane convolve(const Plane& plane, const std::array<float, Taps>& kernel)
{
    constexpr int kRadius = Taps / 2;
    const auto along = [&kernel](int dx, int dy) {
        return [=](Window in) {
            float sum = kernel[kRadius] * in();
            for (int i = 1; i <= kRadius; ++i)
                sum += kernel[kRadius + i] * (in(-i * dx, -i * dy) + in(i * dx, i * dy));
            return sum;
        };
    };
    const Area area = plane.area().grown(-kRadius);
    const Plane columns = compute({plane.area().x, area.y, plane.width(), area.height}, along(0, 1), plane);
    return compute(area, along(1, 0), columns);
}

} // namespace Arvo::Denoise
