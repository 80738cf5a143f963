/*
 * Lays a grid of square cells over a mosaic and moves samples between pixel planes and tensors
 * that hold one position for each cell. The constructor finds where the colour filter repeats the
 * network's cell, and cell coordinates then count from that origin, negative ones included. Going
 * in, each site of a cell becomes a channel of its own; coming out, the network's channels are
 * spread back over the sites. Both directions number a colour's channels as colour * sites + site,
 * so a change to that order must be made in both.
 */
#include "engine/correction/learned/CellGrid.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace Arvo::Learned {
namespace {

using Imaging::ceilDiv;
using Imaging::ColorFilter;
using Imaging::floorDiv;
/// The first position of the filter's period from which its sites repeat the cell's, which anchors the cells to the
/// image.
std::optional<std::array<int, 2>> anchor(const ColorFilter& filter, const ColorFilter& cell)
{
    if (filter.period() != cell.period())
        return std::nullopt;
    const int period = cell.period();
    // Positions are tried row by row, so the topmost match wins, then the leftmost. The comparison
    // reads the filter up to 2 * period - 2, past its first period, and so relies on its
    // repeating.
    for (int y = 0; y < period; ++y) {
        for (int x = 0; x < period; ++x) {
            bool same = true;
            for (int site = 0; site < period * period && same; ++site)
                same = filter.at(x + site % period, y + site / period) == cell.at(site % period, site / period);
            if (same)
                return std::array{x, y};
        }
    }
    return std::nullopt;
}

} // namespace

bool CellGrid::fits(const ColorFilter& filter, const ColorFilter& cell)
{
    return anchor(filter, cell).has_value();
}

CellGrid::CellGrid(const ColorFilter& filter, const ColorFilter& cell)
    : m_period(cell.period())
{
    const auto origin = anchor(filter, cell);
    if (!origin)
        throw std::invalid_argument("The network's cells do not fit the colour filter");
    m_origin = *origin;
    // Sites beyond sites() keep colour 0 and are not read, as the array has room for the largest
    // period.
    for (int site = 0; site < sites(); ++site)
        m_siteColors[std::size_t(site)] = cell.at(site % m_period, site / m_period);
}

// Rounds outwards, so that cells cut by an edge are included. With the origin at 1 and a period of
// 2, pixels 0 to 4 give floorDiv(-1, 2) = -1 and ceilDiv(4, 2) = 2: cells -1 to 1, which pixelsOf
// turns into pixels -1 to 5 less the last, six in all.
Area CellGrid::cellsCovering(const Area& pixels) const
{
    const auto [x, y] = m_origin;
    return Area::fromEdges(floorDiv(pixels.x - x, m_period), floorDiv(pixels.y - y, m_period),
                           ceilDiv(pixels.right() - x, m_period), ceilDiv(pixels.bottom() - y, m_period));
}

Area CellGrid::pixelsOf(const Area& cells) const
{
    return {m_origin[0] + m_period * cells.x, m_origin[1] + m_period * cells.y, m_period * cells.width,
            m_period * cells.height};
}

Tensor CellGrid::input(const RgbTile& colors, const Plane& mosaic, const Area& cells, float scale,
                       const std::array<float, 3>& sigmas) const
{
    Tensor input(varyingInputs(), cells);
    const int period = m_period, count = sites(), step = Tensor::block();
    // The pointer is shifted so that adding period * cellX lands on the site's sample in that
    // cell; it is read only after cells.x has been added.
    const auto rowOf = [&](const Plane& plane, int site, int cellY) {
        const int y = m_origin[1] + period * cellY + site / period;
        return plane.row(y) - plane.area().x + m_origin[0] + site % period;
    };
    for (int cellY = cells.y; cellY < cells.bottom(); ++cellY) {
        for (int site = 0; site < count; ++site) {
            for (int color = 0; color < 3; ++color) {
                const float* samples = rowOf(colors[color], site, cellY) + period * cells.x;
                float* out = input.row(color * count + site, cellY);
                for (int x = 0; x < cells.width; ++x)
                    out[step * x] = samples[period * x] * scale;
            }
            // A site's mosaic sample is compared with the plane of its own colour, both without
            // `scale`: 0.52 against 0.50 at a sigma of 0.01 gives 2. The sigmas must not be zero.
            const int color = m_siteColors[std::size_t(site)];
            const float* samples = rowOf(mosaic, site, cellY) + period * cells.x;
            const float* own = rowOf(colors[color], site, cellY) + period * cells.x;
            const float perSigma = 1 / sigmas[color];
            float* out = input.row(colorChannels() + site, cellY);
            for (int x = 0; x < cells.width; ++x)
                out[step * x] = (samples[period * x] - own[period * x]) * perSigma;
        }
    }
    return input;
}

RgbTile CellGrid::corrected(const RgbTile& colors, const Tensor& correction, const Area& area, float gain,
                            Shares shares) const
{
    RgbTile result(area);
    const int period = m_period, count = sites(), step = Tensor::block();
    // With the origin at 1 and a period of 6, an area from x = 10 starts in cell 1, at site 3.
    const int firstCell = floorDiv(area.x - m_origin[0], period);
    // Where the area starts within its first cell: 0 at the cell's left site.
    const int firstSite = area.x - m_origin[0] - period * firstCell;
    for (int y = area.y; y < area.bottom(); ++y) {
        const int cellY = floorDiv(y - m_origin[1], period);
        const int siteRow = (y - m_origin[1] - period * cellY) * period;
        // The correction of each colour at each site of the cells' row on this row, from the area's first cell on.
        std::array<std::array<const float*, ColorFilter::kMaxPeriod>, 3> changes;
        for (int color = 0; color < 3; ++color)
            for (int site = 0; site < period; ++site)
                changes[color][site] = correction.row(color * count + siteRow + site, cellY)
                                       + std::ptrdiff_t(firstCell - correction.area().x) * step;
        std::array<const float*, 3> in;
        std::array<float*, 3> out;
        for (int color = 0; color < 3; ++color) {
            in[color] = &colors[color].at(area.x, y);
            out[color] = result[color].row(y);
        }
        // Site and cell are stepped along rather than divided out for each pixel; `cell` counts
        // from firstCell, whose offset the pointers already hold.
        int site = firstSite;
        std::ptrdiff_t cell = 0;
        for (int x = 0; x < area.width; ++x) {
            const std::array<float, 3> change{gain * changes[0][site][cell], gain * changes[1][site][cell],
                                              gain * changes[2][site][cell]};
            // The mean and the rest are weighed apart. A change of (0.3, 0, 0) has mean 0.1: with
            // shares of 1 and 0 each colour rises by 0.1, and with both at 1 the change is added
            // as it is.
            const float luminance = (change[0] + change[1] + change[2]) / 3;
            for (int color = 0; color < 3; ++color)
                out[color][x] =
                    in[color][x] + shares.luminance * luminance + shares.color * (change[color] - luminance);
            if (++site == period) {
                site = 0;
                cell += step;
            }
        }
    }
    return result;
}

} // namespace Arvo::Learned
