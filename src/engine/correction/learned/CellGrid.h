#pragma once

#include "engine/correction/imaging/Mosaic.h"
#include "engine/correction/learned/Tensor.h"

#include <array>

namespace Arvo::Learned {

using Imaging::RgbTile;

/// The grid of cells of a mosaic on which the network works: Bayer cells of 2 x 2 with red at the top left, or
/// X-Trans cells of 6 x 6, laid where the mosaic's filter repeats the network's cell. A cell holds three colours of
/// each of its sites, and what the mosaic adds to the colour of each site, in deviations of that colour's noise; the
/// network's inputs go on with features of the deviations themselves, the same in every cell.
class CellGrid
{
public:
    /// Of a Bayer cell; an X-Trans cell's are sites(), colorChannels() and varyingInputs() + 3.
    static constexpr int kSites = 4;
    static constexpr int kColorChannels = 3 * kSites;
    static constexpr int kInputs = kColorChannels + kSites + 3;

    /// Whether some position of the filter starts the cell; only then is there a grid.
    static bool fits(const Imaging::ColorFilter& filter, const Imaging::ColorFilter& cell);

    /// `cell` must fit the filter.
    explicit CellGrid(const Imaging::ColorFilter& filter, const Imaging::ColorFilter& cell = Imaging::ColorFilter());

    int period() const { return m_period; }
    /// The position of the filter's period at which the first cell starts.
    const std::array<int, 2>& origin() const { return m_origin; }
    int sites() const { return m_period * m_period; }
    int colorChannels() const { return 3 * sites(); }
    /// The inputs that vary over the grid.
    int varyingInputs() const { return 4 * sites(); }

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
    int m_period;
    std::array<int, 2> m_origin;
    /// The colour of each site of a cell, row by row.
    std::array<int, Imaging::ColorFilter::kMaxPeriod * Imaging::ColorFilter::kMaxPeriod> m_siteColors{};
};

} // namespace Arvo::Learned
