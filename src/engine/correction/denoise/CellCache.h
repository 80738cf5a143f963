#pragma once

#include "engine/correction/denoise/Opponent.h"
#include "engine/correction/imaging/SharedCache.h"

#include <functional>
#include <future>
#include <mutex>
#include <stop_token>
#include <utility>
#include <vector>

namespace Arvo::Denoise {

/// One scale of the demosaiced image, in cells on a grid anchored to the image. The small scales of a tile reach far
/// beyond it, and neighbouring tiles read the same cells instead of each demosaicing that border again. The cells used
/// longest ago are let go beyond a few rows' worth; one that is needed again is made again, with the same values. Any
/// number of threads may read at once.
class CellCache
{
    using Key = std::pair<int, int>;
    using Cells = Imaging::SharedCache<Key, OpponentTile>;

public:
    /// Makes the scale over an area, the same whatever the area.
    using Maker = std::function<OpponentTile(const Area&, const std::stop_token&)>;

    /// What a read does with a cell that another thread is still making when it has taken the others: makes it too,
    /// where making one costs little beside waiting for a thread that may have much else to do first (a promise), or
    /// waits for it, where a cell costs more to make than the wait.
    enum class Awaited { MadeAgain, Waited };

    /// Cells of `cellWidth` x `cellHeight`, cut at the edges of `extent`, as far as reads are meant to reach, so that
    /// nothing beyond it is made for them. A read may reach further. Beyond the rows of cells that one read reaches
    /// into, `spareRows` more across the columns read are kept.
    CellCache(Maker maker, int cellWidth, int cellHeight, const Area& extent, Awaited awaited = Awaited::MadeAgain,
              int spareRows = 2);

    /// Moves the edges at which cells are cut, before the first read; after it, changes nothing.
    void setExtent(const Area& extent) const;

    /// The scale over `area`, as the maker would give it; where given, `maker` makes the cells that nobody has made,
    /// as the cache's own maker would.
    OpponentTile read(const Area& area, const std::stop_token& stop, const Maker* maker = nullptr) const;

    /// Copies into `tile` the rows from its top down that lie in cells made already across all of its width, as the
    /// maker would give them, and gives the row below the last; its top where the first row lies in none. Reading so
    /// counts as no use of them.
    int readMade(OpponentTile& tile) const;

    /// The cells that a read of `area` takes, each as its maker is asked for it.
    std::vector<Area> cellsOver(const Area& area) const;

    /// Keeps as many cells as a read of `area` would have kept, for reads to come of that size.
    void expectRead(const Area& area) const;

    /// Keeps at least `cells` cells, beside those that reads ask for.
    void keepAtLeast(std::size_t cells) const;

    /// Cells that this thread has promised to make from what it is about to compute, so that other threads take them
    /// from it rather than make them too, where it keeps its promise before they need them. Those not kept by the time
    /// it is destroyed are made by nobody: a read that finds one so learns why, and a later read makes it.
    class Promises
    {
    public:
        Promises(Promises&&) = default;
        Promises& operator=(Promises&&) = delete;
        ~Promises();

    private:
        friend class CellCache;
        struct Promise
        {
            Area area;
            std::promise<Cells::Shared> promise;
        };

        explicit Promises(const CellCache& cache)
            : m_cache(&cache)
        {}

        const CellCache* m_cache;
        std::vector<Promise> m_promises;
    };

    /// Promises the cells that lie wholly within `area` and that nobody has made or is making.
    Promises promiseWithin(const Area& area) const;
    /// Keeps the promises, each cell from `maker`, as it would be made.
    void keep(Promises& promises, const Maker& maker, const std::stop_token& stop) const;

private:
    /// The cells of one axis: on multiples of `size`, and cut at `low` and `high`.
    struct Axis
    {
        int size;
        int low;
        int high;
        /// The edges of the cells that cover [from, to): each one's first and one past its last.
        std::vector<std::pair<int, int>> cellsOver(int from, int to) const;
    };

    /// Keeps what reads of `area` need.
    void noteRead(const Area& area) const;

    Maker m_maker;
    Awaited m_awaited;
    int m_spareRows;

    mutable Cells m_cells;
    mutable std::mutex m_mutex;
    mutable Axis m_columns;
    mutable Axis m_rows;
    mutable bool m_read = false;
    /// The columns that reads have reached so far, and the most rows of cells that one read reached.
    mutable int m_leftmost = 0;
    mutable int m_rightmost = 0;
    mutable int m_rowsRead = 0;
};

} // namespace Arvo::Denoise
