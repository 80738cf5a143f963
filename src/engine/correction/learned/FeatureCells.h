#pragma once

#include "engine/correction/learned/Tensor.h"

#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <stop_token>
#include <utility>

namespace Arvo::Learned {

/// A network's first layer in cells on a grid anchored to the network's own, for a network whose coarser levels reach
/// far beyond a tile: each tile needs the first layer over twice its area or more, and neighbouring tiles read the
/// cells that they share instead of each computing them again.
///
/// Tiles are taken row by row. A cell is kept only where the next tile of the row or the next row of tiles reads it,
/// and let go of once the tiles read lie below it, or to its right where the next row of them reads none of it.
/// Tiles taken in another order get the same values, and some cells are computed again. Any number of threads may read
/// at once.
class FeatureCells
{
public:
    /// The first layer's result over an area of its grid, the same whatever the area.
    using Maker = std::function<Tensor(const Area&, const std::stop_token&)>;

    /// Cells of `cellWidth` x `cellHeight` on multiples of those, cut at the edges of `extent`, beyond which no read
    /// reaches; at most `mostKept` of them kept at once.
    FeatureCells(Maker maker, const Area& extent, int cellWidth, int cellHeight, std::size_t mostKept);

    /// Hears that the tiles to come lie within `tiles`, on the network's grid: only the cells that later tiles within
    /// it read are kept.
    void prepare(const Area& tiles) const;

    /// Given the area that the cells a read computes cover together, a maker of each of them, as the cache's own maker
    /// would make it.
    using MakerOver = std::function<Maker(const Area&, const std::stop_token&)>;

    /// The first layer's result over `area`, which the output over `tile` depends on; where given, `makerOver` gives
    /// the maker of the cells that nobody has made.
    Tensor read(const Area& area, const Area& tile, const std::stop_token& stop,
                const MakerOver* makerOver = nullptr) const;

private:
    using Key = std::pair<int, int>;
    using Shared = std::shared_ptr<const Tensor>;

    Area cellArea(const Key& key) const;
    /// Lets go of the cells that no tile after one that reads `area` for `tile` will read. The mutex is held.
    void forgetBefore(const Area& area, const Area& tile) const;
    Shared make(const Maker& maker, const Key& key, const std::stop_token& stop) const;

    Maker m_maker;
    Area m_extent;
    int m_cellWidth;
    int m_cellHeight;
    std::size_t m_mostKept;

    mutable std::mutex m_mutex;
    mutable std::map<Key, std::shared_future<Shared>> m_cells;
    mutable Area m_tiles;
};

} // namespace Arvo::Learned
