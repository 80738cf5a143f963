#include "engine/correction/learned/PieceCache.h"

#include "engine/correction/imaging/Parallel.h"

#include <algorithm>
#include <tuple>
#include <vector>

namespace Arvo::Learned {
namespace {

/// Thinner pieces would cost more in their borders than they save by sharing the work among more cores.
constexpr int kLeastPieceEdge = 192;

/// The edges of `parts` nearly equal parts from `from` to `to` within the span from `start` to `end`, and of parts
/// of at most `size` before and after them, each edge but `end` on a multiple of `step` from `start`: fewer where the
/// grid has no room for them all. Parts are never thin where they need not be: a thin part would cost the hand-made
/// stage nearly as much as a whole one, as its own border stays the same. The grid's cells, the last of which `end`
/// may cut, are shared out whole, the parts' counts of them differing by one at most: a maker that computes cell by
/// cell then takes as long over each part, and where `size` is a multiple of `step` no part is larger. Edges spread
/// by pixels and floored to the grid left a last part of up to twice the others' cells, and beyond `size`.
std::vector<int> edges(int start, int from, int to, int end, int size, int parts, int step)
{
    const auto onGrid = [&](int position) { return std::min(start + (position - start) / step * step, end); };
    to = to > from ? std::min(start + Imaging::ceilDiv(to - start, step) * step, end) : onGrid(from);
    from = onGrid(from);
    std::vector<int> edges{start};
    const auto split = [&](int first, int last, int count) {
        const long cells = Imaging::ceilDiv(last - first, step);
        for (int part = 1; part <= count; ++part) {
            const int edge = part == count ? last : std::min(first + int(cells * part / count) * step, last);
            if (edge > edges.back())
                edges.push_back(edge);
        }
    };
    split(start, from, Imaging::ceilDiv(from - start, size));
    split(from, to, parts);
    split(to, end, Imaging::ceilDiv(end - to, size));
    return edges;
}

/// How many columns and rows of pieces of at most `size` to lay over an area. A region is rendered only as fast as its
/// slowest piece is made, so there should be a piece for each core, but no more than that needs, and of those
/// layouts the one with the squarest pieces. None is narrower than `step`, the grid that their edges lie on.
std::pair<int, int> piecesOver(int width, int height, int size, int cores, int step)
{
    const int leastEdge = std::max(kLeastPieceEdge, step);
    const int leastColumns = Imaging::ceilDiv(width, size), leastRows = Imaging::ceilDiv(height, size);
    const int mostColumns = std::max(leastColumns, width / leastEdge);
    const int mostRows = std::max(leastRows, height / leastEdge);
    const auto rank = [&](int columns, int rows) {
        const int count = columns * rows;
        const bool tooFew = count < cores;
        return std::tuple{tooFew, tooFew ? -count : count, std::max(width / columns, height / rows)};
    };
    std::pair best{leastColumns, leastRows};
    for (int columns = leastColumns; columns <= mostColumns; ++columns) {
        for (int rows = leastRows; rows <= mostRows; ++rows) {
            if (rank(columns, rows) < rank(best.first, best.second))
                best = {columns, rows};
        }
    }
    return best;
}

/// The parts between `edges` that a span from `start` to `end` overlaps.
std::pair<int, int> partsOverlapping(const std::vector<int>& edges, int start, int end)
{
    const auto first = std::upper_bound(edges.begin(), edges.end(), start) - edges.begin() - 1;
    const auto last = std::lower_bound(edges.begin(), edges.end(), end) - edges.begin();
    return {int(first), int(last)};
}

} // namespace

PieceCache::PieceCache(Maker maker, const Area& extent, int pieceSize, int threads, int sparePerThread, int step,
                       int rowsBeyond)
    : m_maker(std::move(maker))
    , m_extent(extent)
    , m_pieceSize(pieceSize)
    , m_step(std::max(step, 1))
    , m_threads(std::max(threads, 1))
    , m_sparePerThread(std::max(sparePerThread, 1))
    , m_rowsBeyond(std::max(rowsBeyond, 0))
{}

void PieceCache::layGrid(const Area& focus, int columns, int rows) const
{
    m_columns = edges(m_extent.x, focus.x, focus.right(), m_extent.right(), m_pieceSize, columns, m_step);
    m_rows = edges(m_extent.y, focus.y, focus.bottom(), m_extent.bottom(), m_pieceSize, rows, m_step);
    // Tiles are taken row by row, and most reach into two rows of pieces with their border: two rows serve them,
    // plus what the tiles in flight hold while the next row starts. A read that reaches into more rows keeps more
    // (read).
    m_pieces.keepAtLeast(capacityFor(2));
    // Reads of a region will not go below it.
    m_rowsAhead = focus.height == 0
                      ? int(m_rows.size()) - 1
                      : int(std::lower_bound(m_rows.begin(), m_rows.end(), focus.bottom()) - m_rows.begin());
}

std::size_t PieceCache::capacityFor(int rows) const
{
    // Beyond two rows, a piece and a half for each tile in flight. On the 24 MP X-Trans file, whose tiles read three
    // rows, two for each kept eight pieces of 2.4 MiB more than one; with one, 8 tiles in flight made 2 to 7 of its 150
    // pieces twice, let go of before the tiles of the row below read them.
    return std::size_t(m_rowsBeyond) * m_columns.size()
           + std::max(2 * m_columns.size() + std::size_t(m_sparePerThread * m_threads),
                      std::size_t(rows) * m_columns.size() + std::size_t(m_threads + m_threads / 2));
}

void PieceCache::prepare(const Area& area) const
{
    const Area focus = area.intersected(m_extent);
    if (focus.isEmpty())
        return;
    std::call_once(m_gridLaid, [&] {
        const auto [columns, rows] = piecesOver(focus.width, focus.height, m_pieceSize, m_threads, m_step);
        layGrid(focus, columns, rows);
    });
}

RgbTile PieceCache::read(const Area& area, const std::stop_token& stop) const
{
    if (!m_extent.contains(area) || area.isEmpty())
        return m_maker(area, stop);
    // The grid starts where the first area read does: the whole image starts at its corner, and a region of it with
    // little waste around it.
    std::call_once(m_gridLaid, [&] { layGrid({area.x, area.y, 0, 0}, 0, 0); });
    const auto [left, right] = partsOverlapping(m_columns, area.x, area.right());
    const auto [top, bottom] = partsOverlapping(m_rows, area.y, area.bottom());
    // A stage that reads no border around its tiles, on the same grid, reads each piece once, whole: kept, the pieces
    // would only take memory, two rows and more of them.
    if (right - left == 1 && bottom - top == 1 && area == pieceArea({left, top}) && !m_pieces.holds({left, top}))
        return m_maker(area, stop);
    RgbTile result(area);
    const auto take = [&](const Shared& piece) {
        for (int channel = 0; channel < 3; ++channel)
            result[channel].copyFrom((*piece)[channel]);
    };
    // A piece that another tile is making is taken last, so that this thread makes the others meanwhile.
    std::vector<Pieces::Future> awaited;
    // Were fewer rows kept than a read reaches into, the tiles of the next row would make again the pieces that
    // those of this row let go of.
    m_pieces.keepAtLeast(capacityFor(bottom - top));
    for (int row = top; row < bottom; ++row)
        for (int column = left; column < right; ++column) {
            std::variant<Shared, Pieces::Future> piece = this->piece({column, row}, stop);
            if (const Shared* made = std::get_if<Shared>(&piece))
                take(*made);
            else
                awaited.push_back(std::get<Pieces::Future>(piece));
        }
    // While another thread makes one, this one makes a piece of the lowest row asked for or the row below it, across
    // the columns asked for, which the tiles that follow will need.
    Area ahead;
    {
        const std::scoped_lock lock(m_mutex);
        m_asked = m_asked.isEmpty()
                      ? Area::fromEdges(left, top, right, bottom)
                      : Area::fromEdges(std::min(m_asked.x, left), std::min(m_asked.y, top),
                                        std::max(m_asked.right(), right), std::max(m_asked.bottom(), bottom));
        ahead = {m_asked.x, m_asked.bottom() - 1, m_asked.width, 2};
    }
    for (const Pieces::Future& piece : awaited) {
        for (int next = 0; next < 2 * ahead.width && !Pieces::isReady(piece); ++next)
            makeAhead({ahead.x + (left - ahead.x + next) % ahead.width, ahead.y + next / ahead.width}, stop);
        take(piece.get());
    }
    return result;
}

void PieceCache::makeAhead(const Key& key, const std::stop_token& stop) const
{
    const auto [column, row] = key;
    if (column < 0 || row < 0 || column + 1 >= int(m_columns.size()) || row >= m_rowsAhead)
        return;
    if (std::optional<std::promise<Shared>> promise = m_pieces.claimIfAbsent(key))
        make(key, *promise, stop);
}

std::variant<PieceCache::Shared, PieceCache::Pieces::Future> PieceCache::piece(const Key& key,
                                                                               const std::stop_token& stop) const
{
    Pieces::Claim piece = m_pieces.claim(key);
    if (piece.promise)
        return make(key, *piece.promise, stop);
    if (!Pieces::isReady(piece.value))
        return piece.value;
    return piece.value.get();
}

PieceCache::Shared PieceCache::make(const Key& key, std::promise<Shared>& promise, const std::stop_token& stop) const
{
    // Whoever waits for a piece whose making failed learns why; a later read makes it anew.
    return m_pieces.make(key, promise, [&] { return m_maker(pieceArea(key), stop); });
}

Area PieceCache::pieceArea(const Key& key) const
{
    const auto [column, row] = key;
    return Area::fromEdges(m_columns[column], m_rows[row], m_columns[column + 1], m_rows[row + 1]);
}

} // namespace Arvo::Learned
