#pragma once

#include "engine/correction/denoise/MultiScale.h"

#include <functional>
#include <future>
#include <memory>
#include <mutex>

namespace Arvo::Denoise {

/// The small scales denoised once over all that the tiles of a render reach, where the filter's small scales reach so
/// far beyond a tile that each tile would denoise several times its own area there (MultiScaleFilter::
/// sharesSmallScales). The first tile that needs them makes them, on every core, while the others wait. Any number of
/// threads may read at once.
class SmallScales
{
public:
    /// Makes the demosaiced half-size image over an area, the same whatever the area (NoisyTile::readHalfSize).
    using HalfSizeMaker = std::function<OpponentTile(const Area&)>;

    SmallScales(const MultiScaleFilter& filter, HalfSizeMaker halfSize);

    /// Hears that the tiles to come lie within `area` at full size. What an earlier render shared is let go of.
    void prepare(const Area& area) const;

    /// Whether read() gives an estimate for a tile of `area` at full size: not where the filter does not share its
    /// small scales, or where what was prepared does not cover sharedArea(area). Such a tile denoises its own.
    bool covers(const Area& area) const;

    /// The estimate of the first small scale over what the tiles prepared for reach, the same as a tile would make of
    /// its own, or none where it does not cover `area`. A read whose making failed, or was stopped, throws why; a
    /// later one makes it anew.
    std::shared_ptr<const OpponentTile> read(const Area& area, const std::stop_token& stop) const;
    /// The same, where it covers `estimated` of the first small scale.
    std::shared_ptr<const OpponentTile> readOver(const Area& estimated, const std::stop_token& stop) const;

private:
    using Shared = std::shared_ptr<const OpponentTile>;

    /// The noisy small scales over the areas that `estimated` of the first one needs.
    NoisyTile noisyOver(const Area& estimated, const std::stop_token& stop) const;
    Shared make(const Area& estimated, const std::stop_token& stop) const;

    const MultiScaleFilter& m_filter;
    HalfSizeMaker m_halfSize;

    mutable std::mutex m_mutex;
    /// In the coordinates of the first small scale; empty before a render is prepared.
    mutable Area m_area;
    mutable std::shared_future<Shared> m_estimate;
};

} // namespace Arvo::Denoise
