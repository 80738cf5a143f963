#include "engine/correction/denoise/HalfSizeCache.h"

#include "engine/correction/imaging/Parallel.h"

#include <algorithm>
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
        m_cells.keepAtLeast(std::size_t(m_rowsRead + 2) * std::size_t(m_rightmost - m_leftmost + 1));
    }
    const auto take = [&](const Cells::Shared& cell) {
        for (int axis = 0; axis < 3; ++axis)
            result[axis].copyFrom((*cell)[axis]);
    };
    // A cell that another tile is making is taken last, so that this thread makes the others meanwhile.
    std::vector<Cells::Future> awaited;
    for (int row = top; row < bottom; ++row) {
        for (int column = left; column < right; ++column) {
            Imaging::throwIfStopped(stop);
            // Whoever waits for a cell whose making failed learns why; a later read makes it anew.
            Cells::Claim cell = m_cells.claim({column, row});
            if (cell.promise)
                take(m_cells.make({column, row}, *cell.promise, [&] {
                    return m_maker({column * kCellWidth, row * kCellHeight, kCellWidth, kCellHeight});
                }));
            else if (Cells::isReady(cell.value))
                take(cell.value.get());
            else
                awaited.push_back(std::move(cell.value));
        }
    }
    for (const Cells::Future& cell : awaited)
        take(cell.get());
    return result;
}

} // namespace Arvo::Denoise
