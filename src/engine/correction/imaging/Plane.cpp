#include "engine/correction/imaging/Plane.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <map>
#include <new>
#include <utility>

#include <sys/mman.h>

namespace Arvo::Imaging {
namespace {

constexpr std::align_val_t kAlignment{Plane::kRowAlignment * sizeof(float)};
/// The most memory of its planes that one thread keeps, and that all threads together keep, each an equal share: the
/// blocks that each core of a large machine keeps for its next tile would otherwise come to more than its tiles hold.
/// Up to four threads each keep as much as one alone; more each keep less, and pay again for the pages of a new block.
constexpr std::size_t kMaxSpareSamples = 12'000'000;
constexpr std::size_t kMaxSharedSpareSamples = 4 * kMaxSpareSamples;
/// Blocks of this many samples and more are mapped on their own, so that the memory of one that is let go returns to
/// the system: kept among the heap's free blocks, it would be reused only by a block that fits into it.
constexpr std::size_t kMappedSamples = 256 * 1024;

float* allocateSamples(std::size_t capacity)
{
    if (capacity < kMappedSamples)
        return static_cast<float*>(operator new[](capacity * sizeof(float), kAlignment));
    void* mapped = mmap(nullptr, capacity * sizeof(float), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    return static_cast<float*>(mapped);
}

void freeSamples(float* samples, std::size_t capacity)
{
    if (capacity < kMappedSamples)
        operator delete[](samples, kAlignment);
    else
        munmap(samples, capacity * sizeof(float));
}

/// The threads that keep spare blocks.
std::atomic<std::size_t> recyclingThreads = 0;

/// Fresh memory costs a page fault for every thousand samples, which is more than a simple stage spends on them.
class SpareBlocks
{
public:
    ~SpareBlocks() { clear(); }

    /// A block of at least `count` samples and not many more, with its capacity; null when there is none.
    std::pair<float*, std::size_t> take(std::size_t count)
    {
        const auto found = m_blocks.lower_bound(count);
        if (found == m_blocks.end() || found->first > count + count / 2)
            return {};
        const std::pair block{found->second.samples, found->first};
        m_total -= found->first;
        m_blocks.erase(found);
        return block;
    }

    /// Keeps a block, and lets go of those kept longest ago where they would be more than this thread's share.
    void keep(float* samples, std::size_t capacity)
    {
        const std::size_t share =
            std::min(kMaxSpareSamples, kMaxSharedSpareSamples / std::max<std::size_t>(recyclingThreads, 1));
        while (!m_blocks.empty() && m_total + capacity > share) {
            const auto oldest = std::min_element(m_blocks.begin(), m_blocks.end(), [](const auto& a, const auto& b) {
                return a.second.kept < b.second.kept;
            });
            m_total -= oldest->first;
            freeSamples(oldest->second.samples, oldest->first);
            m_blocks.erase(oldest);
        }
        m_blocks.emplace(capacity, Block{samples, ++m_kept});
        m_total += capacity;
    }

private:
    struct Block
    {
        float* samples;
        std::uint64_t kept;
    };

    void clear()
    {
        for (const auto& [capacity, block] : std::exchange(m_blocks, {}))
            freeSamples(block.samples, capacity);
        m_total = 0;
    }

    std::multimap<std::size_t, Block> m_blocks;
    std::size_t m_total = 0;
    std::uint64_t m_kept = 0;
};

thread_local std::unique_ptr<SpareBlocks> spareBlocks;

} // namespace

Plane::Plane(const Area& area)
    : m_area(area)
    , m_stride(ceilDiv(area.width, kRowAlignment) * kRowAlignment)
{
    const std::size_t count = std::size_t(m_stride) * std::size_t(area.height) + kRowAlignment;
    auto [samples, capacity] = spareBlocks ? spareBlocks->take(count) : std::pair<float*, std::size_t>();
    if (!samples) {
        // Tiles differ slightly in size; the margin lets the next one use this block.
        capacity = count + count / 16;
        samples = allocateSamples(capacity);
    }
    m_samples = {samples, Recycler{capacity}};
}

void Plane::fill(float value)
{
    std::fill_n(m_samples.get(), m_stride * m_area.height, value);
}

void Plane::copyFrom(const Plane& other)
{
    const Area common = m_area.intersected(other.area());
    for (int y = common.y; y < common.bottom() && !common.isEmpty(); ++y)
        std::copy_n(&other.at(common.x, y), common.width, &at(common.x, y));
}

void Plane::Recycler::operator()(float* samples) const
{
    if (spareBlocks)
        spareBlocks->keep(samples, capacity);
    else
        freeSamples(samples, capacity);
}

PlaneRecycling::PlaneRecycling()
{
    spareBlocks = std::make_unique<SpareBlocks>();
    ++recyclingThreads;
}

PlaneRecycling::~PlaneRecycling()
{
    spareBlocks.reset();
    --recyclingThreads;
}

} // namespace Arvo::Imaging
