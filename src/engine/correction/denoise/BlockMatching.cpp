#include "engine/correction/denoise/BlockMatching.h"

#include "engine/correction/denoise/Dct.h"

#include <bit>
#include <cstdint>

namespace Arvo::Denoise {
namespace {

constexpr int kSearchEdge = 2 * kSearchRadius;
constexpr int kCandidates = kSearchEdge * kSearchEdge;
constexpr int kOwnIndex = kSearchRadius * kSearchEdge + kSearchRadius;
static_assert(kSearchEdge == 2 * kBlockSize && std::has_single_bit(unsigned(kCandidates)));

/// A distance with the candidate's index in its lowest bits: keys are distinct, and sort as their distances do.
using Key = std::uint32_t;
constexpr Key kIndexMask = kCandidates - 1;

/// A factor on each candidate's distance. It also scatters the choice among candidates that are equally good.
constexpr auto kHandicaps = [] {
    // Blocks in one row or column share much of their noise, which the filter would take for stripes.
    constexpr float kInLineHandicap = 1.5f;
    constexpr float kScatter = 0.05f;

    std::array<float, kCandidates> handicaps{};
    for (int i = 0; i < kCandidates; ++i) {
        const bool isInLine = i % kSearchEdge == kSearchRadius || i / kSearchEdge == kSearchRadius;
        const float shuffled = float(i * (2 * i + 157) % kCandidates) / kCandidates;
        handicaps[i] = (isInLine ? kInLineHandicap : 1) + kScatter * shuffled;
    }
    return handicaps;
}();

/// The squared differences from two rows of candidates, which keeps four independent sums going.
void measureTwoRows(const float* block, const float* candidates, std::ptrdiff_t stride, float* distances)
{
    Row sums[4] = {};
    for (int y = 0; y < kBlockSize; ++y) {
        for (int x = 0; x < kBlockSize; ++x) {
            for (int i = 0; i < 4; ++i) {
                const Row difference =
                    loadRow(candidates + (y + i / 2) * stride + x + i % 2 * kBlockSize) - block[y * stride + x];
                sums[i] += difference * difference;
            }
        }
    }
    std::memcpy(distances, sums, sizeof sums);
}

/// Keys below `lowest` wrap around and become large, so the search needs no branch.
Key smallestFrom(const std::array<Key, kCandidates>& keys, Key lowest)
{
    Key smallest = ~Key();
    for (const Key key : keys)
        smallest = std::min(smallest, key - lowest);
    return smallest + lowest;
}

} // namespace

ARVO_VECTORIZED Group matchBlocks(const Plane& guide, int x, int y, int size, float indifference)
{
    const int left = x - kSearchRadius, top = y - kSearchRadius;
    alignas(64) std::array<float, kCandidates> distances;
    for (int row = 0; row < kSearchEdge; row += 2)
        measureTwoRows(&guide.at(x, y), &guide.at(left, top + row), guide.stride(), &distances[row * kSearchEdge]);

    alignas(64) std::array<Key, kCandidates> keys;
    for (Key i = 0; i < kCandidates; ++i) {
        const float distance = std::max(distances[i], indifference * kBlockSize * kBlockSize) * kHandicaps[i];
        keys[i] = i == kOwnIndex ? ~Key() : (std::bit_cast<Key>(distance) & ~kIndexMask) | i;
    }

    Group group;
    group.size = size;
    group.corners[0] = {x, y};
    Key lowest = 0;
    for (int i = 1; i < size; ++i) {
        const Key key = smallestFrom(keys, lowest);
        const int index = int(key & kIndexMask);
        group.corners[i] = {left + index % kSearchEdge, top + index / kSearchEdge};
        lowest = key + 1;
    }
    return group;
}

} // namespace Arvo::Denoise
