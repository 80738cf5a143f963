#pragma once

#include "engine/correction/denoise/Opponent.h"

#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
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
    using Shared = std::shared_ptr<const OpponentTile>;

    struct Entry
    {
        std::shared_future<Shared> cell;
        std::uint64_t lastUse = 0;
    };

    /// The cell, made or being made by another thread; or, where nobody has claimed it, the future of `promise`, which
    /// this thread is then to keep (`mine`).
    std::shared_future<Shared> claim(const Key& key, std::promise<Shared>& promise, bool& mine) const;
    /// Makes a cell that this thread has claimed, and hands it to those who wait for it.
    Shared make(const Key& key, std::promise<Shared>& promise) const;
    /// Lets go of the cell used longest ago that is ready, if any is. The mutex is held.
    bool evictOne() const;

    Maker m_maker;

    mutable std::mutex m_mutex;
    mutable std::map<Key, Entry> m_cells;
    mutable std::uint64_t m_uses = 0;
    /// The cells that reads have reached so far, across and down, and how many are kept for them.
    mutable int m_leftmost = 0;
    mutable int m_rightmost = -1;
    mutable int m_rowsRead = 0;
    mutable std::size_t m_capacity = 0;
};

} // namespace Arvo::Denoise
