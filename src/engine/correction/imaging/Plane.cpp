#include "engine/correction/imaging/Plane.h"

#include <algorithm>
#include <map>
#include <new>
#include <utility>

namespace Arvo::Imaging {
namespace {

constexpr std::align_val_t kAlignment{Plane::kRowAlignment * sizeof(float)};
constexpr std::size_t kMaxSpareSamples = 12'000'000;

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
        const std::pair block{found->second, found->first};
        m_total -= found->first;
        m_blocks.erase(found);
        return block;
    }

    void keep(float* samples, std::size_t capacity)
    {
        if (m_total + capacity > kMaxSpareSamples)
            clear();
        m_blocks.emplace(capacity, samples);
        m_total += capacity;
    }

private:
    void clear()
    {
        for (const auto& [capacity, samples] : std::exchange(m_blocks, {}))
            operator delete[](samples, kAlignment);
        m_total = 0;
    }

    std::multimap<std::size_t, float*> m_blocks;
    std::size_t m_total = 0;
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
        samples = static_cast<float*>(operator new[](capacity * sizeof(float), kAlignment));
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
        operator delete[](samples, kAlignment);
}

PlaneRecycling::PlaneRecycling()
{
    spareBlocks = std::make_unique<SpareBlocks>();
}

PlaneRecycling::~PlaneRecycling()
{
    spareBlocks.reset();
}

} // namespace Arvo::Imaging
