#pragma once

#include "engine/correction/denoise/Opponent.h"

#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <mutex>

namespace Arvo::Denoise {

/// What a tile computes along its edges, kept for its neighbours. A tile's demosaicing and its full-size thresholding
/// reach well beyond it, for the passes after them, and the tiles beside and below compute most of that border again:
/// the learned stages read the hand-made result in pieces on a grid, made row by row and column by column. Each tile
/// keeps the strips along its right and lower edges that its neighbours' areas cover, and takes from those kept
/// whatever of its own they cover; what is computed is the same over any area, so the result is the same. Strips kept
/// longest ago are let go of beyond a bound. Any number of threads may use one.
class EdgeStrips
{
public:
    /// Computes an area into a tile that covers it, as it would over any larger area.
    using Compute = std::function<void(const Area&, OpponentTile&)>;

    /// Keeps strips of at most `mostSamples` samples in all.
    explicit EdgeStrips(std::size_t mostSamples);

    /// The result over `area`, which reaches beyond `tile` by as much on every side: what the strips kept cover, and
    /// the rest from `compute`.
    OpponentTile read(const Area& tile, const Area& area, const Compute& compute) const;

private:
    using Strip = std::shared_ptr<const OpponentTile>;

    void keep(const OpponentTile& result, const Area& strip) const;

    std::size_t m_mostSamples;
    mutable std::mutex m_mutex;
    /// Latest at the back.
    mutable std::list<Strip> m_strips;
    mutable std::size_t m_samples = 0;
};

} // namespace Arvo::Denoise
