#pragma once

#include "engine/correction/denoise/Opponent.h"
#include "engine/correction/imaging/SharedCache.h"

#include <functional>
#include <mutex>
#include <stop_token>
#include <utility>

namespace Arvo::Denoise {

/// The demosaiced image at half size, in cells on a grid anchored to the image. The small scales of a tile reach far
/// beyond it, and neighbouring tiles read the same cells instead of each demosaicing that border again. The cells used
/// longest ago are let go beyond a few rows' worth; one that is needed again is made again, with the same values. Any
/// number of threads may read at once.
class HalfSizeCache
{
public:
    /// Makes the half-size image over an area, the same whatever the area.
    using Maker = std::function<OpponentTile(const Area&)>;

    /// A cell, in pixels of the half-size image. Tiles are taken row by row and the cache keeps whole rows of cells:
    /// low cells keep less beyond the rows that tiles read, wide ones demosaic less of a border again.
    static constexpr int kCellWidth = 120;
    static constexpr int kCellHeight = 60;

    explicit HalfSizeCache(Maker maker);

    /// The half-size image over `area`, as the maker would give it.
    OpponentTile read(const Area& area, const std::stop_token& stop) const;

private:
    using Key = std::pair<int, int>;
    using Cells = Imaging::SharedCache<Key, OpponentTile>;

    Maker m_maker;

    mutable Cells m_cells;
    /// The cells that reads have reached so far, across and down.
    mutable std::mutex m_mutex;
    mutable int m_leftmost = 0;
    mutable int m_rightmost = -1;
    mutable int m_rowsRead = 0;
};

} // namespace Arvo::Denoise
