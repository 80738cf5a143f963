#include "engine/correction/denoise/BlockMatching.h"

#include "engine/correction/denoise/Dct.h"

#include <bit>
#include <cstdint>
#include <utility>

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

RowPair loadPair(const float* samples)
{
    RowPair pair;
    std::memcpy(&pair, samples, sizeof pair);
    return pair;
}

void storePair(float* samples, const RowPair& pair)
{
    std::memcpy(samples, &pair, sizeof pair);
}

/// For each of `count` columns from the first sample of `blocks` on, the squared differences down a block's rows from
/// kSearchEdge candidates in a row, which begin kSearchRadius columns to the left: two Rows for each column.
void sumColumns(const float* blocks, const float* candidates, std::ptrdiff_t stride, int count, float* columns)
{
    int u = 0;
    // Two columns at a time keep four independent sums going.
    for (; u + 2 <= count; u += 2) {
        Row a{}, b{}, c{}, d{};
#pragma GCC unroll 1
        for (int y = 0; y < kBlockSize; ++y) {
            const float* candidate = candidates + y * stride + u;
            const float first = blocks[y * stride + u], second = blocks[y * stride + u + 1];
            const Row da = loadRow(candidate) - first, db = loadRow(candidate + kBlockSize) - first;
            const Row dc = loadRow(candidate + 1) - second, dd = loadRow(candidate + 1 + kBlockSize) - second;
            a += da * da;
            b += db * db;
            c += dc * dc;
            d += dd * dd;
        }
        float* out = columns + u * kSearchEdge;
        storeRow(out, a);
        storeRow(out + kBlockSize, b);
        storeRow(out + 2 * kBlockSize, c);
        storeRow(out + 3 * kBlockSize, d);
    }
    for (; u < count; ++u) {
        Row a{}, b{};
        for (int y = 0; y < kBlockSize; ++y) {
            const float* candidate = candidates + y * stride + u;
            const float value = blocks[y * stride + u];
            const Row da = loadRow(candidate) - value, db = loadRow(candidate + kBlockSize) - value;
            a += da * da;
            b += db * db;
        }
        storeRow(columns + u * kSearchEdge, a);
        storeRow(columns + u * kSearchEdge + kBlockSize, b);
    }
}

/// Where the second of the two loads that bring in eight columns' candidates begins.
constexpr int kHighFrom = 7;

/// The kSearchEdge candidates from the `kShift`th on of those that `low` holds from the first and `high` from the
/// kHighFrom-th.
template <int kShift>
RowPair shiftedBy(const RowPair& low, const RowPair& high)
{
    return [&]<std::size_t... kLanes>(std::index_sequence<kLanes...>)
    {
        constexpr auto sourceOf = [](int i) { return i < kSearchEdge ? i : i - kHighFrom + kSearchEdge; };
        return __builtin_shufflevector(low, high, sourceOf(kShift + int(kLanes))...);
    }
    (std::make_index_sequence<kSearchEdge>());
}

/// sumColumns() with the kSearchEdge candidates of a column in one RowPair, where pairs fit, for two rows of candidates
/// at once: into `columns` those of the row at `candidates`, into `nextColumns` those of the row below it. Each lane
/// goes through the same operations in the same order, and so gives the same sums.
void sumColumnPairs(const float* blocks, const float* candidates, std::ptrdiff_t stride, int count, float* columns,
                    float* nextColumns)
{
    int u = 0;
    // Eight columns at a time: their candidates are one run of 23 samples, which two loads bring in and shifts spread,
    // where a load for each column would mostly straddle two lines of the cache. Each run of candidates serves a row
    // of the blocks for the upper row of candidates and the row above it for the lower one.
    for (; u + 8 <= count; u += 8) {
        RowPair sums[8] = {}, nextSums[8] = {};
#pragma GCC unroll 1
        for (int y = 0; y <= kBlockSize; ++y) {
            const float* candidate = candidates + y * stride + u;
            const float* block = blocks + y * stride + u;
            const RowPair low = loadPair(candidate), high = loadPair(candidate + kHighFrom);
            const RowPair shifted[8] = {low,
                                        shiftedBy<1>(low, high),
                                        shiftedBy<2>(low, high),
                                        shiftedBy<3>(low, high),
                                        shiftedBy<4>(low, high),
                                        shiftedBy<5>(low, high),
                                        shiftedBy<6>(low, high),
                                        shiftedBy<7>(low, high)};
            if (y < kBlockSize) {
#pragma GCC unroll 8
                for (int k = 0; k < 8; ++k) {
                    const RowPair d = shifted[k] - block[k];
                    sums[k] += d * d;
                }
            }
            if (y > 0) {
#pragma GCC unroll 8
                for (int k = 0; k < 8; ++k) {
                    const RowPair d = shifted[k] - block[k - stride];
                    nextSums[k] += d * d;
                }
            }
        }
#pragma GCC unroll 8
        for (int k = 0; k < 8; ++k) {
            storePair(columns + (u + k) * kSearchEdge, sums[k]);
            storePair(nextColumns + (u + k) * kSearchEdge, nextSums[k]);
        }
    }
    for (const auto& [row, out] : {std::pair{candidates, columns}, std::pair{candidates + stride, nextColumns}}) {
        int v = u;
        // Four columns at a time keep four independent sums going.
        for (; v + 4 <= count; v += 4) {
            RowPair a{}, b{}, c{}, d{};
#pragma GCC unroll 1
            for (int y = 0; y < kBlockSize; ++y) {
                const float* candidate = row + y * stride + v;
                const float* block = blocks + y * stride + v;
                const RowPair da = loadPair(candidate) - block[0], db = loadPair(candidate + 1) - block[1];
                const RowPair dc = loadPair(candidate + 2) - block[2], dd = loadPair(candidate + 3) - block[3];
                a += da * da;
                b += db * db;
                c += dc * dc;
                d += dd * dd;
            }
            storePair(out + v * kSearchEdge, a);
            storePair(out + (v + 1) * kSearchEdge, b);
            storePair(out + (v + 2) * kSearchEdge, c);
            storePair(out + (v + 3) * kSearchEdge, d);
        }
        for (; v < count; ++v) {
            RowPair a{};
            for (int y = 0; y < kBlockSize; ++y) {
                const RowPair da = loadPair(row + y * stride + v) - blocks[y * stride + v];
                a += da * da;
            }
            storePair(out + v * kSearchEdge, a);
        }
    }
}

/// The distances of one row of candidates: the sum of a block's columns. `kPairs` says whether pairs fit, which each
/// function below is told rather than ask for every block.
template <bool kPairs>
void sumBlock(const float* columns, float* distances)
{
    if constexpr (kPairs) {
        RowPair sum{};
        for (int x = 0; x < kBlockSize; ++x)
            sum += loadPair(columns + x * kSearchEdge);
        storePair(distances, sum);
        return;
    }
    Row a{}, b{};
    for (int x = 0; x < kBlockSize; ++x) {
        a += loadRow(columns + x * kSearchEdge);
        b += loadRow(columns + x * kSearchEdge + kBlockSize);
    }
    storeRow(distances, a);
    storeRow(distances + kBlockSize, b);
}

/// Eight keys, which ask for no more alignment than one does.
typedef Key KeyRow __attribute__((vector_size(8 * sizeof(Key)), aligned(alignof(Key))));

KeyRow smaller(const KeyRow& a, const KeyRow& b)
{
    return a < b ? a : b;
}

/// Sixteen keys, for where pairs fit.
typedef Key KeyPair __attribute__((vector_size(16 * sizeof(Key)), aligned(alignof(Key))));

KeyPair smaller(const KeyPair& a, const KeyPair& b)
{
    return a < b ? a : b;
}

/// Keys below `lowest` wrap around and become large, so the search needs no branch. Four rows of minima go at once.
template <bool kPairs>
Key smallestFrom(const std::array<Key, kCandidates>& keys, Key lowest)
{
    if constexpr (kPairs) {
        // The least key is the least whatever the order it is sought in.
        constexpr int kRuns = 4, kRun = kRuns * 16;
        KeyPair smallest[kRuns];
        for (KeyPair& pair : smallest)
            pair = ~KeyPair{};
        for (int i = 0; i < kCandidates; i += kRun) {
            for (int j = 0; j < kRuns; ++j) {
                KeyPair pair;
                std::memcpy(&pair, &keys[i + 16 * j], sizeof pair);
                smallest[j] = smaller(smallest[j], pair - lowest);
            }
        }
        const KeyPair pair = smaller(smaller(smallest[0], smallest[1]), smaller(smallest[2], smallest[3]));
        const KeyRow row = smaller(KeyRow(__builtin_shufflevector(pair, pair, 0, 1, 2, 3, 4, 5, 6, 7)),
                                   KeyRow(__builtin_shufflevector(pair, pair, 8, 9, 10, 11, 12, 13, 14, 15)));
        Key least = row[0];
        for (int j = 1; j < 8; ++j)
            least = std::min(least, Key(row[j]));
        return least + lowest;
    }
    constexpr int kRows = 4, kRun = kRows * 8;
    KeyRow smallest[kRows];
    for (KeyRow& row : smallest)
        row = ~KeyRow{};
    for (int i = 0; i < kCandidates; i += kRun) {
        for (int j = 0; j < kRows; ++j) {
            KeyRow row;
            std::memcpy(&row, &keys[i + 8 * j], sizeof row);
            smallest[j] = smaller(smallest[j], row - lowest);
        }
    }
    const KeyRow row = smaller(smaller(smallest[0], smallest[1]), smaller(smallest[2], smallest[3]));
    Key least = row[0];
    for (int j = 1; j < 8; ++j)
        least = std::min(least, Key(row[j]));
    return least + lowest;
}

using Keys = std::array<Key, kCandidates>;

void makeKeys(const float* distances, float indifference, Keys& keys)
{
    for (Key i = 0; i < kCandidates; ++i) {
        const float distance = std::max(distances[i], indifference * kBlockSize * kBlockSize) * kHandicaps[i];
        keys[i] = i == kOwnIndex ? ~Key() : (std::bit_cast<Key>(distance) & ~kIndexMask) | i;
    }
}

void begin(Group& group, int x, int y, int size)
{
    group.size = size;
    group.corners[0] = {x, y};
}

/// Takes the next best block into `group` at `i`, from the keys from `lowest` on, and moves `lowest` past it.
template <bool kPairs>
void takeNext(const Keys& keys, Key& lowest, Group& group, int i)
{
    const Key key = smallestFrom<kPairs>(keys, lowest);
    const int index = int(key & kIndexMask);
    group.corners[i] = {group.corners[0].x - kSearchRadius + index % kSearchEdge,
                        group.corners[0].y - kSearchRadius + index / kSearchEdge};
    lowest = key + 1;
}

/// Each search waits on the one before it, so `kCount` neighbouring groups are chosen at once, their searches in turn.
template <int kCount, bool kPairs>
void chooseBlocks(const float* distances, int x, int step, int y, int size, float indifference, Group* groups)
{
    alignas(64) std::array<Keys, kCount> keys;
    std::array<Key, kCount> lowest{};
    for (int j = 0; j < kCount; ++j) {
        makeKeys(distances + j * kCandidates, indifference, keys[j]);
        begin(groups[j], x + j * step, y, size);
    }
    for (int i = 1; i < size; ++i) {
        for (int j = 0; j < kCount; ++j)
            takeNext<kPairs>(keys[j], lowest[j], groups[j], i);
    }
}

/// `count` floats of `buffer` from the start of a line of the cache on, so that a row of a column's or a block's
/// candidates lies on one line.
float* onLines(std::vector<float>& buffer, std::size_t count)
{
    constexpr std::size_t kLine = 64;
    buffer.resize(count + kLine / sizeof(float));
    const auto address = reinterpret_cast<std::uintptr_t>(buffer.data());
    return buffer.data() + (-address & (kLine - 1)) / sizeof(float);
}

/// Neighbouring blocks share columns, so each column's sums serve every block that holds it.
template <bool kPairs>
void matchRowOf(const Plane& guide, int x, int y, int step, int size, float indifference, std::span<Group> groups,
                std::vector<float>& distances, std::vector<float>& columns)
{
    const int count = int(groups.size());
    const int width = (count - 1) * step + kBlockSize;
    float* const distanceRows = onLines(distances, std::size_t(count) * kCandidates);
    const std::size_t columnsOfRow = std::size_t(width) * kSearchEdge;
    float* const columnSums = onLines(columns, 2 * columnsOfRow);
    const float* const blocks = &guide.at(x, y);
    const auto sumBlocks = [&](const float* sums, int row) {
        for (int i = 0; i < count; ++i)
            sumBlock<kPairs>(sums + std::size_t(i) * step * kSearchEdge,
                             distanceRows + i * kCandidates + row * kSearchEdge);
    };
    static_assert(kSearchEdge % 2 == 0);
    for (int row = 0; row < kSearchEdge; row += kPairs ? 2 : 1) {
        const float* const candidates = &guide.at(x - kSearchRadius, y - kSearchRadius + row);
        if constexpr (kPairs) {
            sumColumnPairs(blocks, candidates, guide.stride(), width, columnSums, columnSums + columnsOfRow);
            sumBlocks(columnSums, row);
            sumBlocks(columnSums + columnsOfRow, row + 1);
        } else {
            sumColumns(blocks, candidates, guide.stride(), width, columnSums);
            sumBlocks(columnSums, row);
        }
    }
    constexpr int kSideBySide = 2;
    int i = 0;
    for (; i + kSideBySide <= count; i += kSideBySide)
        chooseBlocks<kSideBySide, kPairs>(distanceRows + i * kCandidates, x + i * step, step, y, size, indifference,
                                          &groups[i]);
    for (; i < count; ++i)
        chooseBlocks<1, kPairs>(distanceRows + i * kCandidates, x + i * step, step, y, size, indifference, &groups[i]);
}

ARVO_VECTORIZED void matchRow(const Plane& guide, int x, int y, int step, int size, float indifference,
                              std::span<Group> groups, std::vector<float>& distances, std::vector<float>& columns)
{
    if (pairsFit())
        matchRowOf<true>(guide, x, y, step, size, indifference, groups, distances, columns);
    else
        matchRowOf<false>(guide, x, y, step, size, indifference, groups, distances, columns);
}

} // namespace

void RowMatcher::match(const Plane& guide, int x, int y, int step, std::span<Group> groups)
{
    if (!groups.empty())
        matchRow(guide, x, y, step, m_size, m_indifference, groups, m_distances, m_columns);
}

} // namespace Arvo::Denoise
