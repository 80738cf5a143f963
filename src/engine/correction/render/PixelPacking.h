#pragma once

#include <arvo/PixelData.h>

#include <array>
#include <cstddef>

namespace Arvo::Render {

/// True for 8 or 16 bits in RGB or BGRA.
bool canPackInto(const PixelData& buffer);

/// Rounds `count` pixels of 0 to 1, whose samples lie `step` apart, into a row of the buffer from (x, y) on, and makes
/// them opaque. Returns the address of the first.
void* packPixels(const std::array<const float*, 3>& rgb, std::ptrdiff_t step, int count, PixelData& buffer, int x,
                 int y);

} // namespace Arvo::Render
