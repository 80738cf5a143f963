#pragma once

#include "engine/correction/denoise/Opponent.h"

#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <mutex>

namespace Arvo::Denoise {

/// The full size's thresholding along the edges of the tiles, kept for their neighbours. A tile thresholds a wide
/// border around itself for the Wiener passes after it, and the tiles beside and below it threshold most of that border
/// again: the learned stages read the hand-made result in pieces on a grid, made row by row and column by column. Each
/// tile keeps the strips along its right and lower edges that its neighbours' thresholding covers, and takes from those
/// kept whatever of its own they cover; thresholding gives the same over any area, so the result is the same. Strips
/// kept longest ago are let go of beyond a bound. Any number of threads may use one.
class ThresholdBorders
{
public:
    /// Thresholds an area of the full size into a tile that covers it.
    using Threshold = std::function<void(const Area&, OpponentTile&)>;

    /// Keeps strips of at most `mostSamples` samples in all.
    explicit ThresholdBorders(std::size_t mostSamples);

    /// The thresholding over `area`, which reaches beyond `tile` by as much on every side: what the strips kept cover,
    /// and the rest from `threshold`.
    OpponentTile read(const Area& tile, const Area& area, const Threshold& threshold) const;

private:
    using Strip = std::shared_ptr<const OpponentTile>;

    void keep(const OpponentTile& thresholded, const Area& strip) const;

    std::size_t m_mostSamples;
    mutable std::mutex m_mutex;
    /// Latest at the back.
    mutable std::list<Strip> m_strips;
    mutable std::size_t m_samples = 0;
};

} // namespace Arvo::Denoise
