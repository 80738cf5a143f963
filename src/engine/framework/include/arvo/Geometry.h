/*
 * Integer points, sizes and rectangles as plain values that can be used in constant expressions.
 * Rect builds on the other two and works with half-open ranges, so that its width is Right() minus
 * x. Sizes that are zero or negative in either direction count as empty, which lets Intersected
 * compute first and test afterwards.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <iosfwd>

namespace Arvo {

namespace Details {
// Never defined, as it serves just to make Point a type of its own among vectors of the same T.
struct PointTag;
} // namespace Details

template <typename T, typename Tag>
struct VecBase2D_T
{
    T x{};
    T y{};

    constexpr bool operator==(const VecBase2D_T&) const = default;
};

using Point = VecBase2D_T<int, Details::PointTag>;

struct Size
{
    int width = 0;
    int height = 0;

    constexpr Size() = default;
    constexpr Size(int width, int height)
        : width(width)
        , height(height)
    {}

    constexpr bool IsEmpty() const { return width <= 0 || height <= 0; }
    // Widened before the multiplication: 50000 by 50000 is 2500000000, too much for a 32-bit int.
    // The test for empty keeps two negative sides from giving a positive area.
    constexpr std::int64_t Area() const { return IsEmpty() ? 0 : std::int64_t{width} * height; }
    constexpr Size Transposed() const { return {height, width}; }

    constexpr bool operator==(const Size&) const = default;
};

/// Right() and Bottom() lie just outside the rectangle.
struct Rect
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    constexpr Rect() = default;
    constexpr Rect(int x, int y, int width, int height)
        : x(x)
        , y(y)
        , width(width)
        , height(height)
    {}
    constexpr Rect(Point origin, Size size)
        : Rect(origin.x, origin.y, size.width, size.height)
    {}
    constexpr explicit Rect(Size size)
        : Rect(0, 0, size.width, size.height)
    {}

    constexpr int Right() const { return x + width; }
    constexpr int Bottom() const { return y + height; }
    constexpr Point Origin() const { return {x, y}; }
    constexpr Size GetSize() const { return {width, height}; }
    constexpr bool IsEmpty() const { return GetSize().IsEmpty(); }

    constexpr Rect Translated(int dx, int dy) const { return {x + dx, y + dy, width, height}; }
    // The border is added on all four sides: 10x10 at (5, 5) grown by 2 is 14x14 at (3, 3). A
    // negative border shrinks the rectangle.
    constexpr Rect Grown(int border) const { return {x - border, y - border, width + 2 * border, height + 2 * border}; }

    /// A default rectangle when the two do not overlap.
    constexpr Rect Intersected(const Rect& other) const
    {
        const int left = std::max(x, other.x);
        const int top = std::max(y, other.y);
        // For 10x10 at (0, 0) and 10x10 at (8, 8) this gives 2x2 at (8, 8). Rectangles that lie
        // apart give a negative width or height, and those that just touch give zero.
        const Rect common(left, top, std::min(Right(), other.Right()) - left, std::min(Bottom(), other.Bottom()) - top);
        return common.IsEmpty() ? Rect() : common;
    }

    constexpr bool Contains(const Rect& other) const
    {
        // Shared edges count as inside, so a rectangle contains itself. An empty `other` gets no
        // special treatment: its position still matters.
        return other.x >= x && other.y >= y && other.Right() <= Right() && other.Bottom() <= Bottom();
    }

    constexpr bool operator==(const Rect&) const = default;
};

std::ostream& operator<<(std::ostream& stream, const Point& point);
std::ostream& operator<<(std::ostream& stream, const Size& size);
std::ostream& operator<<(std::ostream& stream, const Rect& rect);

} // namespace Arvo
