#pragma once

#include "engine/correction/denoise/Opponent.h"

namespace Arvo::Denoise {

/// The pixels that `halve` reads for an area of the half-size image.
constexpr Area areaBeforeHalving(const Area& coarse)
{
    return coarse.enlarged(2).grown(1);
}

/// The pixels of the half-size image that `fuse` reads for an area.
constexpr Area coarseAreaFor(const Area& fine)
{
    return fine.reduced(2).grown(1);
}

/// All of the half-size image that a tile determines.
OpponentTile halve(const OpponentTile& fine);

/// The same on every core, for a large image that the cores would otherwise wait for.
OpponentTile halveOnAllCores(const OpponentTile& fine);

/// Replaces a share of the lowest frequencies of `fine` with those of `coarse`, where they were denoised with a wider
/// view. `fine` covers areaBeforeHalving(coarseAreaFor(area)).
OpponentTile fuse(const OpponentTile& fine, const OpponentTile& coarse, float share, const Area& area);

} // namespace Arvo::Denoise
