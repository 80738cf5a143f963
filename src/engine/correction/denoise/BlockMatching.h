#pragma once

#include "engine/correction/denoise/PixelLoop.h"

#include <array>

namespace Arvo::Denoise {

constexpr int kSearchRadius = 8;
constexpr int kMaxGroupSize = 16;

/// Blocks that look alike, by their top left corners: the one that was asked for, then the others, best first.
struct Group
{
    struct Corner
    {
        int x;
        int y;
    };

    std::array<Corner, kMaxGroupSize> corners;
    int size;
};

/// Finds the `size` blocks within kSearchRadius that differ least from the one at (x, y). Mean squared differences
/// below `indifference` count as equal: choosing among those would gather blocks with the same noise.
Group matchBlocks(const Plane& guide, int x, int y, int size, float indifference);

} // namespace Arvo::Denoise
