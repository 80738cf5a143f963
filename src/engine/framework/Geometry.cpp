/*
 * Prints geometry as short text: a rectangle 30 wide and 20 high at x 5, y 7 reads "30x20 at (5,
 * 7)".
 */
#include <arvo/Geometry.h>

#include <ostream>

namespace Arvo {

std::ostream& operator<<(std::ostream& stream, const Point& point)
{
    return stream << '(' << point.x << ", " << point.y << ')';
}

std::ostream& operator<<(std::ostream& stream, const Size& size)
{
    return stream << size.width << 'x' << size.height;
}

std::ostream& operator<<(std::ostream& stream, const Rect& rect)
{
    return stream << rect.GetSize() << " at " << rect.Origin();
}

} // namespace Arvo
