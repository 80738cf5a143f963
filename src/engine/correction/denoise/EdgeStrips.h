#pragma once

#include "engine/correction/denoise/Opponent.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <vector>

namespace Arvo::Denoise {

/// What a tile computes along its edges, kept for its neighbours. A tile's demosaicing, its full-size thresholding and
/// its first Wiener pass reach beyond it, for the passes after them, and the neighbouring tiles compute most of that
/// border again: the learned stages read the hand-made result in pieces on a grid, several at once. The same holds for
/// the thresholding of the half size's cells. Each tile takes
/// from the strips kept whatever of its own area they cover, and keeps those along its four edges that the areas of
/// neighbours still to come cover: a strip that another area has read mostly is let go of then, and one whose
/// neighbour has read already is not kept. A tile whose neighbour is still computing computes the rest of its own
/// first, and then takes what the neighbour kept for it, if the neighbour is done by then. What is computed is the
/// same over any area, so the result is the same. Beyond a bound the strips kept longest ago are let go of. Any number
/// of threads may use one.
class EdgeStrips
{
public:
    /// Computes an area into a tile that covers it, as it would over any larger area.
    using Compute = std::function<void(const Area&, OpponentTile&)>;

    /// Keeps strips of at most `mostSamples` samples in all.
    explicit EdgeStrips(std::size_t mostSamples);

    /// Tiles lie within `extent` from now on: no strip is kept for neighbours beyond it.
    void setExtent(const Area& extent) const;

    /// The result over `area`, which reaches beyond `tile` by as much on every side: what the strips kept cover, and
    /// the rest from `compute`.
    OpponentTile read(const Area& tile, const Area& area, const Compute& compute) const;

private:
    using Strip = std::shared_ptr<const OpponentTile>;

    /// A read still computing, and the areas of the reads begun meanwhile that overlap it and wait for its strips.
    struct InFlight
    {
        Area area;
        std::vector<Area> later;
    };
    class Computing;

    /// Takes the strips that meet `area`, or only those that meet one of `parts` where given, and lets go of those
    /// that `area` covers mostly. The mutex is held.
    void take(const Area& area, std::vector<Strip>& taken, const std::vector<Area>* parts = nullptr) const;
    void keep(const OpponentTile& result, const Area& strip) const;
    /// Keeps `strip` for a read that began while it was computed, whatever the others read. The mutex is held.
    void keepFor(Strip strip) const;
    /// The reads in flight keep nothing more for a read of `area`, which has computed what it waited for or failed.
    /// The mutex is held.
    void waitNoMore(const Area& area) const;
    /// Whether an area read so far, other than `own`, covers most of `strip`. The mutex is held.
    bool isTaken(const Area& strip, const Area& own) const;
    void letGoOf(std::list<Strip>::iterator strip) const;

    std::size_t m_mostSamples;
    mutable std::mutex m_mutex;
    /// Latest at the back.
    mutable std::list<Strip> m_strips;
    mutable std::size_t m_samples = 0;
    /// Where tiles lie; empty where any may.
    mutable Area m_extent;
    /// The latest areas read.
    mutable std::deque<Area> m_read;
    mutable std::list<InFlight> m_inFlight;
};

} // namespace Arvo::Denoise
