#pragma once

#include "engine/correction/imaging/Area.h"
#include "engine/correction/imaging/Plane.h"

#include <stop_token>

namespace Arvo::Imaging {

/// An image that is computed on demand, one area at a time: the mosaic demosaiced, that image straightened, and so on.
///
/// A stage asks its input for the area it needs, its own border included. It starts no threads: the pipeline calls
/// `render` for several tiles at once. A pixel has the same value whichever area it is asked for in, so any grid that
/// a stage works on is anchored to the image, never to the area.
///
/// Samples are linear camera RGB without white balance, 0 at black and 1 where the sensor clips. They may lie outside
/// that range, and they are finite.
class Stage
{
public:
    virtual ~Stage() = default;

    /// The size of the image, at the origin.
    virtual Area bounds() const = 0;

    /// A tile of exactly `area`, which lies within `bounds()`. Long work calls throwIfStopped every few milliseconds.
    virtual RgbTile render(const Area& area, const std::stop_token& stop) const = 0;

    /// The tile edge that keeps both this stage's border and its working memory small.
    virtual int preferredTileSize() const { return 256; }

    /// How many tiles may be rendered at once, whatever the cores: a stage whose tiles take much memory bounds the
    /// peak so. Zero for no bound.
    virtual int mostTilesInFlight() const { return 0; }

    /// Hears, before the first tile is asked for, that the tiles to come lie within `area`. A stage that shares work
    /// among its tiles lays that work out to fit; a stage that reads another passes on what it will read of it.
    virtual void prepare(const Area& area) const { static_cast<void>(area); }
};

/// Renders any area of a stage, repeating the edge pixels where the area reaches outside the image.
RgbTile renderExtended(const Stage& stage, const Area& area, const std::stop_token& stop);

} // namespace Arvo::Imaging
