#include "engine/correction/imaging/Plane.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

namespace Arvo::Imaging {
namespace {

constexpr std::align_val_t kAlignment{Plane::kRowAlignment * sizeof(float)};
/// The most memory of their planes that the threads that recycle keep, for each of them and for all together: the
/// blocks that each core of a large machine kept for its next tile would otherwise come to more than its tiles hold.
/// Up to four threads keep as much as one alone for each; more share what four keep.
constexpr std::size_t kMaxSpareSamples = 12'000'000;
constexpr std::size_t kMaxSharedSpareSamples = 4 * kMaxSpareSamples;
/// Blocks of this many samples and more are mapped on their own, so that the memory of one that is let go returns to
/// the system. Kept among the heap's free blocks, it would be reused only by a block that fits into it, and only by the
/// threads of the same arena: the demosaicing's planes of a few hundred KiB, left to the heap, held some 100 MiB more
/// at the peak of an X-Trans file on 8 threads than they ever used at once.
constexpr std::size_t kMappedSamples = 32 * 1024;
/// Planes below this many samples are small: a thread that recycles keeps them near it.
constexpr std::size_t kSmallSamples = 256 * 1024;

/// The samples of every block mapped or taken from the heap and not yet let go of.
std::atomic<std::size_t> allocatedSamples = 0;

float* allocateSamples(std::size_t capacity, bool counted = true)
{
    if (counted)
        allocatedSamples += capacity;
    if (capacity < kMappedSamples)
        return static_cast<float*>(operator new[](capacity * sizeof(float), kAlignment));
    void* mapped = mmap(nullptr, capacity * sizeof(float), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    return static_cast<float*>(mapped);
}

/// The blocks that this thread gives back to the system together later, where it does (ReleasedTogether).
thread_local std::vector<std::pair<float*, std::size_t>>* releasedTogether = nullptr;

void freeSamples(float* samples, std::size_t capacity, bool counted = true)
{
    if (counted)
        allocatedSamples -= capacity;
    if (capacity < kMappedSamples)
        operator delete[](samples, kAlignment);
    else if (releasedTogether)
        releasedTogether->emplace_back(samples, capacity);
    else
        munmap(samples, capacity * sizeof(float));
}

/// A block mapped on its own, given a larger capacity: the pages that it has keep their samples and cost no page
/// fault; only those that it gains are fresh.
float* growSamples(float* samples, std::size_t capacity, std::size_t newCapacity)
{
    void* moved = mremap(samples, capacity * sizeof(float), newCapacity * sizeof(float), MREMAP_MAYMOVE);
    if (moved == MAP_FAILED) {
        freeSamples(samples, capacity);
        return allocateSamples(newCapacity);
    }
    allocatedSamples += newCapacity - capacity;
    return static_cast<float*>(moved);
}

/// How many times this thread recycles.
thread_local int recyclingHere = 0;
/// How many LongLivedPlanes this thread has.
thread_local int longLivedHere = 0;

/// The samples of small blocks that a thread that recycles keeps for itself while it asks for small planes only. The
/// many small planes of a demosaicing are let go of and asked for again at once: through the shared blocks alone the
/// threads waited on each other for them, and took blocks that another core had written last. A thread that asks for
/// a large plane hands its small blocks to the others, so that they are kept no longer than before.
constexpr std::size_t kMaxNearSamples = 3'000'000;

/// The small blocks that this thread let go of last, latest at the back.
class NearBlocks
{
public:
    std::pair<float*, std::size_t> take(std::size_t count)
    {
        for (auto block = m_blocks.rbegin(); block != m_blocks.rend(); ++block) {
            if (block->second >= count && block->second <= count + count / 2) {
                const std::pair found = *block;
                m_total -= found.second;
                m_blocks.erase(std::next(block).base());
                return found;
            }
        }
        return {};
    }

    bool keep(float* samples, std::size_t capacity)
    {
        if (capacity >= kSmallSamples || m_total + capacity > kMaxNearSamples)
            return false;
        m_blocks.emplace_back(samples, capacity);
        m_total += capacity;
        return true;
    }

    /// Hands every block to `keep`.
    template <typename Keep>
    void handOver(Keep keep)
    {
        for (const auto& [samples, capacity] : m_blocks)
            keep(samples, capacity);
        m_blocks.clear();
        m_total = 0;
    }

private:
    std::vector<std::pair<float*, std::size_t>> m_blocks;
    std::size_t m_total = 0;
};

thread_local NearBlocks nearBlocks;

/// Fresh memory costs a page fault for every thousand samples, which is more than a simple stage spends on them. The
/// threads that recycle keep the blocks that they let go of together, and each takes from all of them: kept for each
/// thread alone, the blocks of the hand-made passes pushed out the network's on the same thread and the other way
/// round, and on 8 threads most of the network's tiles took fresh memory.
class SpareBlocks
{
public:
    ~SpareBlocks() { release(std::exchange(m_blocks, {})); }

    /// A block of at least `count` samples and not many more, with its capacity; null when there is none.
    std::pair<float*, std::size_t> take(std::size_t count)
    {
        const std::scoped_lock lock(m_mutex);
        const auto found = m_blocks.lower_bound(count);
        if (found == m_blocks.end() || found->first > count + count / 2)
            return {};
        return removeHeld(found);
    }

    /// A block mapped on its own to make one of `count` samples from when none fits: the largest smaller one, to be
    /// grown, where it has half of them at least or no block is larger; else the smallest larger one, whose head
    /// serves and whose tail is kept as a block of its own; null when there is none. Fresh blocks of one size, and
    /// those kept longest ago of others let go of to make room for them, faulted for every page: on 8 threads the
    /// X-Trans noisy path mapped 1.4 GB of them over a render. Splitting larger blocks first cut that further, but
    /// cut them up for a Bayer file on one thread, which mapped more than before.
    std::pair<float*, std::size_t> takeToReshape(std::size_t count)
    {
        const std::scoped_lock lock(m_mutex);
        const auto larger = m_blocks.lower_bound(count);
        const auto smaller = larger == m_blocks.begin() ? m_blocks.end() : std::prev(larger);
        const bool grows = smaller != m_blocks.end() && smaller->first >= kMappedSamples
                           && (2 * smaller->first >= count || larger == m_blocks.end());
        const auto found = grows ? smaller : larger;
        if (found == m_blocks.end() || found->first < kMappedSamples)
            return {};
        return removeHeld(found);
    }

    /// Keeps a block, and lets go of those kept longest ago where they would be more than the threads' share.
    void keep(float* samples, std::size_t capacity)
    {
        Blocks evicted;
        {
            const std::scoped_lock lock(m_mutex);
            evicted = evict(capacity);
            const std::uint64_t stamp = ++m_kept;
            m_order.emplace(stamp, m_blocks.emplace(capacity, Block{samples, stamp}));
            m_total += capacity;
        }
        release(std::move(evicted));
    }

    /// Lets go of the blocks kept longest ago as far as a new block of `capacity` samples would otherwise make all the
    /// blocks more than the most that were ever out of this pool at once, and some room: kept blocks then raise the
    /// peak of memory by little, and spare the page faults of fresh memory below it. Without the bound they were a
    /// fifth of the planes' memory at the peak of an X-Trans file; without the room NeoKLAR mapped twice as much
    /// fresh memory.
    void makeRoom(std::size_t capacity)
    {
        Blocks evicted;
        {
            const std::scoped_lock lock(m_mutex);
            std::size_t all = allocatedSamples + capacity;
            m_mostOut = std::max(m_mostOut, all - std::min(m_total, all));
            while (!m_order.empty() && all > m_mostOut + 2 * kMaxSpareSamples)
                all -= evictOldest(evicted);
        }
        release(std::move(evicted));
    }

    void join()
    {
        const std::scoped_lock lock(m_mutex);
        ++m_threads;
    }

    /// A thread stops recycling: the blocks beyond the share of those that go on are let go of, all of them after the
    /// last.
    void leave()
    {
        Blocks evicted;
        {
            const std::scoped_lock lock(m_mutex);
            --m_threads;
            evicted = evict(0);
        }
        release(std::move(evicted));
    }

private:
    struct Block
    {
        float* samples;
        std::uint64_t kept;
    };
    /// By capacity.
    using Blocks = std::multimap<std::size_t, Block>;

    std::size_t share() const { return std::min(kMaxSharedSpareSamples, kMaxSpareSamples * m_threads); }

    /// Takes a block out to serve a plane, with its capacity. The mutex is held.
    std::pair<float*, std::size_t> removeHeld(Blocks::iterator found)
    {
        const std::pair block{found->second.samples, found->first};
        m_order.erase(found->second.kept);
        m_total -= found->first;
        m_blocks.erase(found);
        return block;
    }

    /// Takes out the blocks kept longest ago until `room` more samples fit. The mutex is held.
    Blocks evict(std::size_t room)
    {
        Blocks evicted;
        while (!m_order.empty() && m_total + room > share())
            evictOldest(evicted);
        return evicted;
    }

    /// Gives the capacity of the block taken out.
    std::size_t evictOldest(Blocks& evicted)
    {
        const auto oldest = m_order.begin();
        const std::size_t capacity = oldest->second->first;
        m_total -= capacity;
        evicted.insert(m_blocks.extract(oldest->second));
        m_order.erase(oldest);
        return capacity;
    }

    static void release(Blocks blocks)
    {
        for (const auto& [capacity, block] : blocks)
            freeSamples(block.samples, capacity);
    }

    std::mutex m_mutex;
    Blocks m_blocks;
    /// The blocks by when they were kept.
    std::map<std::uint64_t, Blocks::iterator> m_order;
    std::uint64_t m_kept = 0;
    std::size_t m_total = 0;
    std::size_t m_threads = 0;
    /// The most samples that were out of the pool at once, in planes or near the threads.
    std::size_t m_mostOut = 0;
};

SpareBlocks& spareBlocks()
{
    static SpareBlocks blocks;
    return blocks;
}

void handOverNearBlocks()
{
    nearBlocks.handOver([](float* samples, std::size_t capacity) { spareBlocks().keep(samples, capacity); });
}

} // namespace

Plane::Plane(const Area& area)
    : m_area(area)
    , m_stride(ceilDiv(area.width, kRowAlignment) * kRowAlignment)
{
    const std::size_t count = std::size_t(m_stride) * std::size_t(area.height) + kRowAlignment;
    if (longLivedHere) {
        m_samples = {allocateSamples(count, false), Recycler{count, true}};
        return;
    }
    auto [samples, capacity] = std::pair<float*, std::size_t>();
    if (recyclingHere) {
        if (count < kSmallSamples)
            std::tie(samples, capacity) = nearBlocks.take(count);
        else
            handOverNearBlocks();
        if (!samples)
            std::tie(samples, capacity) = spareBlocks().take(count);
    }
    if (!samples) {
        // Tiles differ slightly in size; the margin lets the next one use this block.
        const std::size_t wanted = count + count / 16;
        if (recyclingHere && wanted >= kMappedSamples)
            std::tie(samples, capacity) = spareBlocks().takeToReshape(wanted);
        if (samples && capacity > wanted) {
            // The tail starts on a page of its own, so that either part may be let go of or grown alone.
            static const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE)) / sizeof(float);
            const std::size_t head = (wanted + page - 1) / page * page;
            if (capacity >= head + kMappedSamples) {
                spareBlocks().keep(samples + head, capacity - head);
                capacity = head;
            }
        } else {
            spareBlocks().makeRoom(wanted - std::min(capacity, wanted));
            samples = samples ? growSamples(samples, capacity, wanted) : allocateSamples(wanted);
            capacity = wanted;
        }
    }
    m_samples = {samples, Recycler{capacity, false}};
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
    if (longLived) {
        freeSamples(samples, capacity, false);
        return;
    }
    if (recyclingHere && nearBlocks.keep(samples, capacity))
        return;
    if (recyclingHere)
        spareBlocks().keep(samples, capacity);
    else
        freeSamples(samples, capacity);
}

PlaneRecycling::PlaneRecycling()
{
    spareBlocks().join();
    ++recyclingHere;
}

PlaneRecycling::~PlaneRecycling()
{
    // The next threads that recycle take what this one kept near it.
    if (--recyclingHere == 0)
        handOverNearBlocks();
    spareBlocks().leave();
}

std::size_t planeBlockBytes()
{
    return allocatedSamples * sizeof(float);
}

ReleasedTogether::ReleasedTogether(int threads)
    : m_threads(std::max(threads, 1))
    , m_outer(std::exchange(releasedTogether, &m_blocks))
{}

ReleasedTogether::~ReleasedTogether()
{
    releasedTogether = m_outer;
    // The pages go first, on all the threads at once, under the mapping's lock for reading; unmapping a block
    // without pages then takes little while that lock is held for writing.
    const auto freePages = [this](std::size_t first) {
        for (std::size_t block = first; block < m_blocks.size(); block += std::size_t(m_threads))
            madvise(m_blocks[block].first, m_blocks[block].second * sizeof(float), MADV_DONTNEED);
    };
    if (m_blocks.size() > 1) {
        std::vector<std::jthread> others;
        for (int thread = 1; thread < m_threads && std::size_t(thread) < m_blocks.size(); ++thread) {
            try {
                others.emplace_back(freePages, std::size_t(thread));
            } catch (const std::system_error&) {
                break;
            }
        }
        // Those of a thread that could not start go on this one.
        for (std::size_t first = others.size() + 1; first < std::size_t(m_threads); ++first)
            freePages(first);
        freePages(0);
    }
    for (const auto& [samples, capacity] : m_blocks)
        munmap(samples, capacity * sizeof(float));
}

LongLivedPlanes::LongLivedPlanes()
{
    ++longLivedHere;
}

LongLivedPlanes::~LongLivedPlanes()
{
    --longLivedHere;
}

} // namespace Arvo::Imaging
