#pragma once

#include "engine/correction/denoise/Opponent.h"
#include "engine/correction/denoise/Recipe.h"

#include <array>
#include <functional>
#include <stop_token>

namespace Arvo::Denoise {

/// One tile as the filters take it.
struct NoisyTile
{
    /// Gives exactly the asked area of a stabilised mosaic.
    using Source = std::function<Plane(const Area&)>;
    /// The same for a stabilised image with every colour at each pixel.
    using FullColorSource = std::function<RgbTile(const Area&)>;

    Plane mosaic;                             ///< Over the area of the first scale; empty for a full-colour image.
    std::array<OpponentTile, kScales> scales; ///< Demosaiced, from full size down.

    /// A scale of the demosaiced image over an area of it, such as a CellCache gives.
    using ScaleSource = std::function<OpponentTile(const Area&, const std::stop_token&)>;

    /// Reads `fullSize` and `smallest`, in the coordinates of the first and the last scale. The latter, which covers
    /// more of the image, decides what the scales between them hold.
    static NoisyTile read(const Source& source, const OpponentBasis& basis, const Area& fullSize, const Area& smallest,
                          const std::stop_token& stop);
    /// The same, with the full-size image from `demosaiced` and the half-size one, and those below it, from
    /// `halfSize`, such as CellCaches of demosaicedOver and halvedOver. Only the first `count` scales are read, and
    /// `smallest` is in the coordinates of the last.
    static NoisyTile read(const Source& source, const ScaleSource& demosaiced, const ScaleSource& halfSize,
                          const Area& fullSize, const Area& smallest, const std::stop_token& stop, int count = kScales);
    /// The mosaic of `source` demosaiced, over `area`.
    static OpponentTile demosaicedOver(const Source& source, const OpponentBasis& basis, const Area& area);
    /// The same, into `area` of `tile`.
    static void demosaicInto(OpponentTile& tile, const Source& source, const OpponentBasis& basis, const Area& area);
    /// The full-size image of `demosaiced` halved, over `area` of the half-size image.
    static OpponentTile halvedOver(const ScaleSource& demosaiced, const Area& area, const std::stop_token& stop);
    static NoisyTile read(const FullColorSource& source, const OpponentBasis& basis, const Area& fullSize,
                          const Area& smallest, const std::stop_token& stop);

    /// Only the mosaic and the full-size scale, over `area`: what the last pass at full size reads.
    static NoisyTile readFullSize(const Source& source, const ScaleSource& demosaiced, const Area& area,
                                  const std::stop_token& stop);

    /// A tile of pure noise, with the given deviation in each channel of its mosaic, or of its pixels where the basis
    /// is of full colour; the same at every call.
    static NoisyTile ofNoise(const PerChannel& sigmas, const OpponentBasis& basis);
};

} // namespace Arvo::Denoise
