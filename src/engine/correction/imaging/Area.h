#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace Arvo::Imaging {

/// The remainder that is never negative.
constexpr int floorMod(int value, int divisor)
{
    return (value % divisor + divisor) % divisor;
}

constexpr int floorDiv(int value, int divisor)
{
    return (value - floorMod(value, divisor)) / divisor;
}

constexpr int ceilDiv(int value, int divisor)
{
    return -floorDiv(-value, divisor);
}

/// A rectangle of pixels. It may reach outside the image; `right` and `bottom` are one past its last pixel.
struct Area
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    static constexpr Area fromEdges(int left, int top, int right, int bottom)
    {
        return {left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
    }

    constexpr int right() const { return x + width; }
    constexpr int bottom() const { return y + height; }
    constexpr bool isEmpty() const { return width <= 0 || height <= 0; }
    constexpr std::size_t pixelCount() const { return std::size_t(width) * std::size_t(height); }

    constexpr bool contains(const Area& other) const { return intersected(other) == other; }
    constexpr Area grown(int border) const { return {x - border, y - border, width + 2 * border, height + 2 * border}; }
    constexpr Area moved(int dx, int dy) const { return {x + dx, y + dy, width, height}; }

    constexpr Area intersected(const Area& other) const
    {
        return fromEdges(std::max(x, other.x), std::max(y, other.y), std::min(right(), other.right()),
                         std::min(bottom(), other.bottom()));
    }

    /// The smallest area that covers this one in an image reduced by `factor`.
    constexpr Area reduced(int factor) const
    {
        return fromEdges(floorDiv(x, factor), floorDiv(y, factor), ceilDiv(right(), factor), ceilDiv(bottom(), factor));
    }

    constexpr Area enlarged(int factor) const { return {x * factor, y * factor, width * factor, height * factor}; }

    /// The smallest area that covers this one and has its edges on multiples of `step`.
    constexpr Area aligned(int step) const { return reduced(step).enlarged(step); }

    constexpr bool operator==(const Area&) const = default;
};

/// What of `area` lies outside `other`: up to four areas, none of which overlaps another.
inline std::vector<Area> outside(const Area& area, const Area& other)
{
    const Area common = area.intersected(other);
    if (common.isEmpty())
        return {area};
    std::vector<Area> rest;
    for (const Area& part : {Area::fromEdges(area.x, area.y, area.right(), common.y),
                             Area::fromEdges(area.x, common.bottom(), area.right(), area.bottom()),
                             Area::fromEdges(area.x, common.y, common.x, common.bottom()),
                             Area::fromEdges(common.right(), common.y, area.right(), common.bottom())}) {
        if (!part.isEmpty())
            rest.push_back(part);
    }
    return rest;
}

} // namespace Arvo::Imaging
