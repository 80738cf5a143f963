#include "engine/correction/learned/FeatureCells.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <vector>

namespace Arvo::Learned {
namespace {

/// Copies what `from` holds of `to`'s area into it.
void copyOverlap(const Tensor& from, Tensor& to)
{
    const Area overlap = from.area().intersected(to.area());
    const int block = Tensor::block();
    for (int channel = 0; channel < to.blockedChannels(); channel += block)
        for (int y = overlap.y; y < overlap.bottom(); ++y)
            std::memcpy(to.row(channel, y) + std::ptrdiff_t(overlap.x - to.area().x) * block,
                        from.row(channel, y) + std::ptrdiff_t(overlap.x - from.area().x) * block,
                        std::size_t(overlap.width) * std::size_t(block) * sizeof(float));
}

bool isReady(const std::shared_future<std::shared_ptr<const Tensor>>& value)
{
    return value.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

} // namespace

FeatureCells::FeatureCells(Maker maker, const Area& extent, int cellWidth, int cellHeight, std::size_t mostKept)
    : m_maker(std::move(maker))
    , m_extent(extent)
    , m_cellWidth(cellWidth)
    , m_cellHeight(cellHeight)
    , m_mostKept(mostKept)
{}

void FeatureCells::prepare(const Area& tiles) const
{
    const std::scoped_lock lock(m_mutex);
    m_tiles = tiles;
}

Area FeatureCells::cellArea(const Key& key) const
{
    const auto [column, row] = key;
    return Area{column * m_cellWidth, row * m_cellHeight, m_cellWidth, m_cellHeight}.intersected(m_extent);
}

void FeatureCells::forgetBefore(const Area& area, const Area& tile) const
{
    // Where the next row of tiles starts reading. The tiles of this row that start to the right of a cell read no more
    // of it.
    const int nextRowTop = tile.bottom() - (tile.y - area.y);
    std::erase_if(m_cells, [&](const auto& entry) {
        const Area cell = cellArea(entry.first);
        // A cell that another thread is still making is let go of by none.
        return isReady(entry.second)
               && (cell.bottom() <= area.y || (cell.bottom() <= nextRowTop && cell.right() <= area.x));
    });
}

FeatureCells::Shared FeatureCells::make(const Maker& maker, const Key& key, const std::stop_token& stop) const
{
    return std::make_shared<const Tensor>(maker(cellArea(key), stop));
}

Tensor FeatureCells::read(const Area& area, const Area& tile, const std::stop_token& stop,
                          const MakerOver* makerOver) const
{
    if (!m_extent.contains(area) || area.isEmpty())
        throw std::logic_error("A read of the first layer's cells reaches beyond them");
    const int left = Imaging::floorDiv(area.x, m_cellWidth), right = Imaging::ceilDiv(area.right(), m_cellWidth);
    const int top = Imaging::floorDiv(area.y, m_cellHeight), bottom = Imaging::ceilDiv(area.bottom(), m_cellHeight);
    struct Claimed
    {
        Key key;
        std::shared_future<Shared> value;
        std::optional<std::promise<Shared>> promise;
        bool taken = false;
    };
    std::vector<Claimed> claimed;
    {
        const std::scoped_lock lock(m_mutex);
        forgetBefore(area, tile);
        // What the next tile of the row reads, and the next row of tiles, reading as far around their own.
        const bool rowBelow = tile.bottom() < m_tiles.bottom(), tileRight = tile.right() < m_tiles.right();
        const int nextRowTop = tile.bottom() - (tile.y - area.y), nextTileLeft = tile.right() - (tile.x - area.x);
        for (int row = top; row < bottom; ++row)
            for (int column = left; column < right; ++column) {
                const Key key{column, row};
                if (const auto found = m_cells.find(key); found != m_cells.end()) {
                    claimed.push_back({key, found->second, std::nullopt});
                    continue;
                }
                const Area cell = cellArea(key);
                const bool keep =
                    m_tiles.contains(tile)
                    && ((rowBelow && cell.bottom() > nextRowTop) || (tileRight && cell.right() > nextTileLeft))
                    && m_cells.size() < m_mostKept;
                if (!keep) {
                    claimed.push_back({key, {}, std::nullopt});
                    continue;
                }
                std::promise<Shared> promise;
                std::shared_future<Shared> value = promise.get_future().share();
                m_cells.emplace(key, value);
                claimed.push_back({key, value, std::move(promise)});
            }
    }

    // The cells that this thread computes, together.
    Area computed;
    for (const Claimed& cell : claimed)
        if (cell.promise || !cell.value.valid()) {
            const Area covered = cellArea(cell.key);
            computed = computed.isEmpty()
                           ? covered
                           : Area::fromEdges(std::min(computed.x, covered.x), std::min(computed.y, covered.y),
                                             std::max(computed.right(), covered.right()),
                                             std::max(computed.bottom(), covered.bottom()));
        }
    std::optional<Tensor> features;
    const auto take = [&](const Tensor& cell) {
        if (!features)
            features.emplace(cell.channels(), area);
        copyOverlap(cell, *features);
    };
    // The cells that this thread makes go first, and those that others are making after, by when they may be made.
    try {
        const Maker maker = makerOver && !computed.isEmpty() ? (*makerOver)(computed, stop) : m_maker;
        for (Claimed& cell : claimed) {
            if (cell.promise) {
                const Shared made = make(maker, cell.key, stop);
                cell.promise->set_value(made);
                cell.promise.reset();
                take(*made);
                cell.taken = true;
            } else if (!cell.value.valid()) {
                take(*make(maker, cell.key, stop));
                cell.taken = true;
            }
        }
    } catch (...) {
        // Whoever waits for a cell that this thread did not make learns why; a later read makes it anew.
        const std::scoped_lock lock(m_mutex);
        for (Claimed& cell : claimed)
            if (cell.promise) {
                m_cells.erase(cell.key);
                cell.promise->set_exception(std::current_exception());
            }
        throw;
    }
    for (const Claimed& cell : claimed)
        if (!cell.taken)
            take(*cell.value.get());
    return std::move(*features);
}

} // namespace Arvo::Learned
