#include "engine/correction/denoise/HalfSizeCache.h"

#include "engine/correction/imaging/Parallel.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace Arvo::Denoise {

using Imaging::ceilDiv, Imaging::floorDiv;

HalfSizeCache::HalfSizeCache(Maker maker)
    : m_maker(std::move(maker))
{}

OpponentTile HalfSizeCache::read(const Area& area, const std::stop_token& stop) const
{
    OpponentTile result(area);
    if (area.isEmpty())
        return result;
    const int left = floorDiv(area.x, kCellWidth), right = ceilDiv(area.right(), kCellWidth);
    const int top = floorDiv(area.y, kCellHeight), bottom = ceilDiv(area.bottom(), kCellHeight);
    {
        // Tiles are taken row by row: the rows of cells that one reads, across all the columns read so far, serve the
        // tiles of its row, and two more rows those of the next row while this one ends. Without them a 24 MP X-Trans
        // file made a third more cells.
        const std::scoped_lock lock(m_mutex);
        if (m_rightmost < m_leftmost) {
            m_leftmost = left;
            m_rightmost = right - 1;
        }
        m_leftmost = std::min(m_leftmost, left);
        m_rightmost = std::max(m_rightmost, right - 1);
        m_rowsRead = std::max(m_rowsRead, bottom - top);
        m_capacity = std::size_t(m_rowsRead + 2) * std::size_t(m_rightmost - m_leftmost + 1);
    }
    const auto take = [&](const Shared& cell) {
        for (int axis = 0; axis < 3; ++axis)
            result[axis].copyFrom((*cell)[axis]);
    };
    // A cell that another tile is making is taken last, so that this thread makes the others meanwhile.
    std::vector<std::shared_future<Shared>> awaited;
    for (int row = top; row < bottom; ++row) {
        for (int column = left; column < right; ++column) {
            Imaging::throwIfStopped(stop);
            std::promise<Shared> promise;
            bool mine = false;
            std::shared_future<Shared> cell = claim({column, row}, promise, mine);
            if (mine)
                take(make({column, row}, promise));
            else if (cell.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
                take(cell.get());
            else
                awaited.push_back(std::move(cell));
        }
    }
    for (const std::shared_future<Shared>& cell : awaited)
        take(cell.get());
    return result;
}

std::shared_future<HalfSizeCache::Shared> HalfSizeCache::claim(const Key& key, std::promise<Shared>& promise,
                                                               bool& mine) const
{
    const std::scoped_lock lock(m_mutex);
    if (const auto found = m_cells.find(key); found != m_cells.end()) {
        found->second.lastUse = ++m_uses;
        return found->second.cell;
    }
    while (m_cells.size() >= m_capacity && evictOne()) {
    }
    std::shared_future<Shared> cell = promise.get_future().share();
    m_cells.emplace(key, Entry{cell, ++m_uses});
    mine = true;
    return cell;
}

HalfSizeCache::Shared HalfSizeCache::make(const Key& key, std::promise<Shared>& promise) const
{
    try {
        const auto [column, row] = key;
        auto cell = std::make_shared<const OpponentTile>(
            m_maker({column * kCellWidth, row * kCellHeight, kCellWidth, kCellHeight}));
        promise.set_value(cell);
        return cell;
    } catch (...) {
        // Whoever waits for the cell learns why it failed; a later read makes it anew.
        {
            const std::scoped_lock lock(m_mutex);
            m_cells.erase(key);
        }
        promise.set_exception(std::current_exception());
        throw;
    }
}

bool HalfSizeCache::evictOne() const
{
    auto oldest = m_cells.end();
    for (auto entry = m_cells.begin(); entry != m_cells.end(); ++entry) {
        const bool ready = entry->second.cell.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        if (ready && (oldest == m_cells.end() || entry->second.lastUse < oldest->second.lastUse))
            oldest = entry;
    }
    if (oldest == m_cells.end())
        return false;
    m_cells.erase(oldest);
    return true;
}

} // namespace Arvo::Denoise
