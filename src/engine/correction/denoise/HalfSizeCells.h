#pragma once

#include "engine/correction/denoise/CellCache.h"
#include "engine/correction/denoise/EdgeStrips.h"
#include "engine/correction/denoise/MultiScale.h"
#include "engine/correction/denoise/SmallScales.h"

#include <memory>
#include <mutex>

namespace Arvo::Denoise {

/// The half size denoised in cells on a grid anchored to the image, where the small scales are shared (SmallScales).
/// Each tile reads the estimate over what its full size needs, which each tile would otherwise denoise from a wide
/// border of its own that its neighbours denoise too. Any number of threads may read at once.
class HalfSizeCells
{
public:
    /// `noisy` gives the demosaiced half-size image over an area, the same whatever the area.
    HalfSizeCells(const MultiScaleFilter& filter, const SmallScales& smallScales, CellCache::Maker noisy);

    /// Hears that the tiles to come lie within `area` at full size, after the small scales have. What an earlier
    /// render made is let go of.
    void prepare(const Area& area) const;

    /// Whether read() gives the estimate for a tile of `area` at full size: not where the small scales are not
    /// shared, or where what was prepared does not cover it. Such a tile denoises its own.
    bool covers(const Area& area) const;

    /// The estimate of the half size over MultiScaleFilter::halfSizeArea(area), the same as a tile would make of its
    /// own, for a tile that it covers. A read whose making failed, or was stopped, throws why; a later one makes it
    /// anew.
    OpponentTile read(const Area& area, const std::stop_token& stop) const;

    /// Keeps a part of the noisy half size, as `noisy` gives it, that was made for another use (the small scales are
    /// halved from it), for the cells that read it: each reads what the parts kept cover instead of demosaicing it
    /// again. A part is let go of once every cell that reads it was made, and a cell made again makes its own.
    void keepNoisy(const OpponentTile& part) const;

private:
    class KeptNoisy;

    struct Cells
    {
        Cells();
        ~Cells();

        std::unique_ptr<CellCache> estimate;
        /// What the tiles of the render prepared for read.
        Area reach;
        std::unique_ptr<KeptNoisy> kept;
        /// The thresholding along the cells' edges, which each cell's Wiener pass reads beyond it.
        std::unique_ptr<EdgeStrips> thresholded;
    };

    std::shared_ptr<const Cells> cells() const;
    OpponentTile make(const Area& cell, const std::stop_token& stop) const;

    const MultiScaleFilter& m_filter;
    const SmallScales& m_smallScales;
    CellCache::Maker m_noisy;

    mutable std::mutex m_mutex;
    mutable Area m_prepared;
    mutable std::shared_ptr<const Cells> m_cells;
};

} // namespace Arvo::Denoise
