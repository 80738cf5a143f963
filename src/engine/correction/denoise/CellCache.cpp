#include "engine/correction/denoise/CellCache.h"

#include "engine/correction/imaging/Parallel.h"

#include <algorithm>
#include <stdexcept>

namespace Arvo::Denoise {

using Imaging::floorDiv;

std::vector<std::pair<int, int>> CellCache::Axis::cellsOver(int from, int to) const
{
    std::vector<std::pair<int, int>> cells;
    const auto cut = [this](int start, int end) {
        for (const int edge : {low, high}) {
            if (edge > start && edge < end)
                end = edge;
        }
        return end;
    };
    int start = floorDiv(from, size) * size;
    for (const int edge : {low, high}) {
        if (edge <= from)
            start = std::max(start, edge);
    }
    while (start < to) {
        const int end = cut(start, (floorDiv(start, size) + 1) * size);
        cells.emplace_back(start, end);
        start = end;
    }
    return cells;
}

CellCache::CellCache(Maker maker, int cellWidth, int cellHeight, const Area& extent, Awaited awaited, int spareRows)
    : m_maker(std::move(maker))
    , m_awaited(awaited)
    , m_spareRows(spareRows)
    , m_columns{cellWidth, extent.x, extent.right()}
    , m_rows{cellHeight, extent.y, extent.bottom()}
{}

int CellCache::readMade(OpponentTile& tile) const
{
    const Area area = tile.area();
    std::vector<std::pair<int, int>> columns, rows;
    {
        const std::scoped_lock lock(m_mutex);
        columns = m_columns.cellsOver(area.x, area.right());
        rows = m_rows.cellsOver(area.y, area.bottom());
    }
    int bottom = area.y;
    for (const auto& [top, end] : rows) {
        std::vector<Cells::Shared> row;
        for (const auto& [left, right] : columns) {
            if (Cells::Shared cell = m_cells.made({left, top}))
                row.push_back(std::move(cell));
            else
                break;
        }
        if (row.size() < columns.size())
            break;
        for (const Cells::Shared& cell : row) {
            for (int axis = 0; axis < 3; ++axis)
                tile[axis].copyFrom((*cell)[axis]);
        }
        bottom = std::min(end, area.bottom());
    }
    return bottom;
}

std::vector<Area> CellCache::cellsOver(const Area& area) const
{
    std::vector<std::pair<int, int>> columns, rows;
    {
        const std::scoped_lock lock(m_mutex);
        columns = m_columns.cellsOver(area.x, area.right());
        rows = m_rows.cellsOver(area.y, area.bottom());
    }
    std::vector<Area> cells;
    for (const auto& [top, bottom] : rows) {
        for (const auto& [left, right] : columns)
            cells.push_back(Area::fromEdges(left, top, right, bottom));
    }
    return cells;
}

void CellCache::keepAtLeast(std::size_t cells) const
{
    m_cells.keepAtLeast(cells);
}

void CellCache::setExtent(const Area& extent) const
{
    const std::scoped_lock lock(m_mutex);
    if (m_read)
        return;
    m_columns = {m_columns.size, extent.x, extent.right()};
    m_rows = {m_rows.size, extent.y, extent.bottom()};
}

CellCache::Promises::~Promises()
{
    for (Promise& unkept : m_promises) {
        try {
            m_cache->m_cells.make({unkept.area.x, unkept.area.y}, unkept.promise,
                                  []() -> OpponentTile { throw std::runtime_error("A cell was not made."); });
        } catch (const std::runtime_error&) {
        }
    }
}

CellCache::Promises CellCache::promiseWithin(const Area& area) const
{
    Promises promises(*this);
    std::vector<std::pair<int, int>> columns, rows;
    {
        const std::scoped_lock lock(m_mutex);
        m_read = true;
        columns = m_columns.cellsOver(area.x, area.right());
        rows = m_rows.cellsOver(area.y, area.bottom());
    }
    for (const auto& [top, bottom] : rows) {
        for (const auto& [left, right] : columns) {
            const Area cell = Area::fromEdges(left, top, right, bottom);
            if (!area.contains(cell))
                continue;
            if (auto promise = m_cells.claimIfAbsent({left, top}))
                promises.m_promises.push_back({cell, std::move(*promise)});
        }
    }
    return promises;
}

void CellCache::keep(Promises& promises, const Maker& maker, const std::stop_token& stop) const
{
    while (!promises.m_promises.empty()) {
        Promises::Promise last = std::move(promises.m_promises.back());
        promises.m_promises.pop_back();
        m_cells.make({last.area.x, last.area.y}, last.promise, [&] { return maker(last.area, stop); });
    }
}

void CellCache::expectRead(const Area& area) const
{
    const std::scoped_lock lock(m_mutex);
    noteRead(area);
}

void CellCache::noteRead(const Area& area) const
{
    // Tiles are taken row by row: the rows of cells that one reads, across all the columns read so far, serve the
    // tiles of its row, and the spare rows those of the next row while this one ends. Without two a 24 MP X-Trans
    // file made a third more cells.
    m_read = true;
    const int rows = int(m_rows.cellsOver(area.y, area.bottom()).size());
    if (m_rightmost <= m_leftmost) {
        m_leftmost = area.x;
        m_rightmost = area.right();
    }
    m_leftmost = std::min(m_leftmost, area.x);
    m_rightmost = std::max(m_rightmost, area.right());
    m_rowsRead = std::max(m_rowsRead, rows);
    m_cells.keepAtLeast(std::size_t(m_rowsRead + m_spareRows) * m_columns.cellsOver(m_leftmost, m_rightmost).size());
}

OpponentTile CellCache::read(const Area& area, const std::stop_token& stop, const Maker* maker) const
{
    OpponentTile result(area);
    if (area.isEmpty())
        return result;
    std::vector<std::pair<int, int>> columns, rows;
    {
        const std::scoped_lock lock(m_mutex);
        noteRead(area);
        columns = m_columns.cellsOver(area.x, area.right());
        rows = m_rows.cellsOver(area.y, area.bottom());
    }
    const auto take = [&](const Cells::Shared& cell) {
        for (int axis = 0; axis < 3; ++axis)
            result[axis].copyFrom((*cell)[axis]);
    };
    // A cell that another thread is making is taken last, so that this thread makes the others meanwhile; where it is
    // not ready by then and not to be waited for, this thread makes it for itself too. A tile that promised it may have
    // much else to demosaic before it keeps its promise, and waiting for it kept a Bayer file's threads idle half again
    // as long as making it.
    const Maker& make = maker ? *maker : m_maker;
    std::vector<std::pair<Area, Cells::Future>> awaited;
    for (const auto& [top, bottom] : rows) {
        for (const auto& [left, right] : columns) {
            Imaging::throwIfStopped(stop);
            const Area cell = Area::fromEdges(left, top, right, bottom);
            // Whoever takes a cell whose making failed learns why; a later read makes it anew.
            Cells::Claim claim = m_cells.claim({left, top});
            if (claim.promise)
                take(m_cells.make({left, top}, *claim.promise, [&] { return make(cell, stop); }));
            else if (Cells::isReady(claim.value))
                take(claim.value.get());
            else
                awaited.emplace_back(cell, std::move(claim.value));
        }
    }
    for (const auto& [cell, value] : awaited) {
        if (m_awaited == Awaited::Waited || Cells::isReady(value))
            take(value.get());
        else
            take(std::make_shared<const OpponentTile>(make(cell, stop)));
    }
    return result;
}

} // namespace Arvo::Denoise
