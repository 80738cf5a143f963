#pragma once

#include "engine/correction/denoise/DenoiseStage.h"
#include "engine/correction/imaging/Parallel.h"
#include "engine/correction/imaging/SharedCache.h"

#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <utility>
#include <variant>
#include <vector>

namespace Arvo::Learned {

using Imaging::Area;
using Imaging::RgbTile;

/// Colours kept in pieces on a grid over the image: the hand-made result on the stabilised scale, or its pilot, which
/// a corrector reads with a wide border around each tile, and a demosaicing network's colours, which the full-colour
/// denoiser reads so. Neighbouring tiles read the same pieces instead of making them again. The pieces used longest
/// ago are let go beyond a few rows' worth; one that is needed again is made again, with the same values. A piece read
/// whole, that no other read has asked for, is made for that read alone.
class PieceCache
{
public:
    /// Makes the colours over an area, the same whatever the area.
    using Maker = std::function<RgbTile(const Area&, const std::stop_token&)>;

    static constexpr int kSparePerThread = 2;

    /// Pieces of at most `pieceSize` pixels that cover `extent`, the farthest that areas to read reach, on a grid that
    /// the first area read lays, for reads on as many `threads` at once. Beyond the rows of pieces that the reads reach
    /// into, it keeps `sparePerThread` pieces for each thread, and `rowsBeyond` whole rows more: pieces shorter than
    /// the tiles that read them lie under two rows of tiles in flight at once, the lower reaching further down. The
    /// pieces' edges lie on multiples of `step` from the extent's corner, but for the extent's own: a maker that
    /// computes in parts on that grid, each rounding as its size has it, then gives each pixel the same value however
    /// the pieces are laid, for any region and any number of threads.
    PieceCache(Maker maker, const Area& extent, int pieceSize, int threads = Imaging::coreCount(),
               int sparePerThread = kSparePerThread, int step = 1, int rowsBeyond = 0);

    /// Lays the grid for reads that lie within `area`, before the first: as many pieces there as there are threads at
    /// least, so that all of them share the work from the start. Without this the first area read lays the grid.
    void prepare(const Area& area) const;

    /// The colours over `area`, as the maker would give them.
    RgbTile read(const Area& area, const std::stop_token& stop) const;

private:
    using Key = std::pair<int, int>;
    using Pieces = Imaging::SharedCache<Key, RgbTile>;
    using Shared = Pieces::Shared;

    /// The piece, made now if need be, or the future of one that another thread is making.
    std::variant<Shared, Pieces::Future> piece(const Key& key, const std::stop_token& stop) const;
    /// Pieces of `columns` by `rows` over `focus`, and of at most m_pieceSize around it.
    void layGrid(const Area& focus, int columns, int rows) const;
    /// Makes the piece now if nobody has made it or is making it.
    void makeAhead(const Key& key, const std::stop_token& stop) const;
    /// Makes a piece that this thread has claimed, and hands it to those who wait for it.
    Shared make(const Key& key, std::promise<Shared>& promise, const std::stop_token& stop) const;
    Area pieceArea(const Key& key) const;
    /// How many pieces to keep for reads that reach into `rows` rows of pieces.
    std::size_t capacityFor(int rows) const;

    Maker m_maker;
    Area m_extent;
    int m_pieceSize;
    int m_step;
    int m_threads;
    int m_sparePerThread;
    int m_rowsBeyond;

    /// The edges of the pieces.
    mutable std::once_flag m_gridLaid;
    mutable std::vector<int> m_columns;
    mutable std::vector<int> m_rows;
    /// Pieces are made ahead of need in the rows above this one.
    mutable int m_rowsAhead = 0;

    mutable Pieces m_pieces;
    mutable std::mutex m_mutex;
    /// The columns and rows of the pieces asked for so far.
    mutable Area m_asked;
};

} // namespace Arvo::Learned
