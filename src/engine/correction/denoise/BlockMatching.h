#pragma once

#include "engine/correction/denoise/PixelLoop.h"

#include <array>
#include <span>
#include <vector>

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

/// Groups a row of blocks at once: for the block at (x + i * step, y), the `size` blocks within kSearchRadius that
/// differ least from it go into groups[i]. Mean squared differences below `indifference` count as equal: choosing among
/// those would gather blocks with the same noise.
class RowMatcher
{
public:
    RowMatcher(int size, float indifference)
        : m_size(size)
        , m_indifference(indifference)
    {}

    void match(const Plane& guide, int x, int y, int step, std::span<Group> groups);

private:
    int m_size;
    float m_indifference;
    /// The distances of each block's candidates, and the sums down each column for one row of candidates.
    std::vector<float> m_distances;
    std::vector<float> m_columns;
};

} // namespace Arvo::Denoise
