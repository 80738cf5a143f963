#pragma once

#include "engine/correction/imaging/Mosaic.h"
#include "engine/correction/learned/Tensor.h"

#include <array>

namespace Arvo::Learned {

using Imaging::RgbTile;

/// The grid of 2 x 2 cells of a Bayer mosaic, red at the top left of each, on which the network works. A cell holds
/// three colours of each of its four sites, and what the mosaic adds to the colour of each site, in deviations of that
/// colour's noise; the network's inputs go on with features of the deviations themselves, the same in every cell.
class CellGrid
{
public:
    static constexpr int kCell = 2;
    static constexpr int kSites = kCell * kCell;
    static constexpr int kColorChannels = 3 * kSites;
    static constexpr int kVaryingInputs = kColorChannels + kSites;
    static constexpr int kInputs = kVaryingInputs + 3;

    explicit CellGrid(const Imaging::ColorFilter& filter);

    Area cellsCovering(const Area& pixels) const;
    Area pixelsOf(const Area& cells) const;

    /// The inputs that vary over `cells`: the colours, which cover their pixels, times `scale`, and the mosaic over
    /// the deviations `sigmas` of its noise.
    Tensor input(const RgbTile& colors, const Plane& mosaic, const Area& cells, float scale,
                 const std::array<float, 3>& sigmas) const;

    /// How much of the network's correction is added: of its mean over the colours, and of what is left.
    struct Shares
    {
        float luminance = 1;
        float color = 1;
    };

    /// The colours over `area` plus `gain` times the network's output, which covers the area's cells.
    RgbTile corrected(const RgbTile& colors, const Tensor& correction, const Area& area, float gain,
                      Shares shares) const;

private:
    std::array<int, 2> m_origin;
};

} // namespace Arvo::Learned
