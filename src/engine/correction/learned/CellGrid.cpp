#include "engine/correction/learned/CellGrid.h"

#include <algorithm>

namespace Arvo::Learned {
namespace {

using Imaging::ceilDiv;
using Imaging::floorDiv;
constexpr int kCell = CellGrid::kCell;
constexpr int kStep = Tensor::kBlock;
constexpr std::array<int, CellGrid::kSites> kSiteColors{Imaging::Red, Imaging::Green, Imaging::Green, Imaging::Blue};

/// The position of red within the filter's period, which anchors the cells to the image.
std::array<int, 2> redSite(const Imaging::ColorFilter& filter)
{
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x)
            if (filter.at(x, y) == Imaging::Red)
                return {x, y};
    return {0, 0};
}

} // namespace

CellGrid::CellGrid(const Imaging::ColorFilter& filter)
    : m_origin(redSite(filter))
{}

Area CellGrid::cellsCovering(const Area& pixels) const
{
    const auto [x, y] = m_origin;
    return Area::fromEdges(floorDiv(pixels.x - x, kCell), floorDiv(pixels.y - y, kCell),
                           ceilDiv(pixels.right() - x, kCell), ceilDiv(pixels.bottom() - y, kCell));
}

Area CellGrid::pixelsOf(const Area& cells) const
{
    return {m_origin[0] + kCell * cells.x, m_origin[1] + kCell * cells.y, kCell * cells.width, kCell * cells.height};
}

Tensor CellGrid::input(const RgbTile& colors, const Plane& mosaic, const Area& cells, float scale,
                       const std::array<float, 3>& sigmas) const
{
    Tensor input(kVaryingInputs, cells);
    const auto rowOf = [&](const Plane& plane, int site, int cellY) {
        const int y = m_origin[1] + kCell * cellY + site / kCell;
        return plane.row(y) - plane.area().x + m_origin[0] + site % kCell;
    };
    for (int cellY = cells.y; cellY < cells.bottom(); ++cellY) {
        for (int site = 0; site < kSites; ++site) {
            for (int color = 0; color < 3; ++color) {
                const float* samples = rowOf(colors[color], site, cellY) + kCell * cells.x;
                float* out = input.row(color * kSites + site, cellY);
                for (int x = 0; x < cells.width; ++x)
                    out[kStep * x] = samples[kCell * x] * scale;
            }
            const int color = kSiteColors[site];
            const float* samples = rowOf(mosaic, site, cellY) + kCell * cells.x;
            const float* own = rowOf(colors[color], site, cellY) + kCell * cells.x;
            const float perSigma = 1 / sigmas[color];
            float* out = input.row(kColorChannels + site, cellY);
            for (int x = 0; x < cells.width; ++x)
                out[kStep * x] = (samples[kCell * x] - own[kCell * x]) * perSigma;
        }
    }
    return input;
}

RgbTile CellGrid::corrected(const RgbTile& colors, const Tensor& correction, const Area& area, float gain,
                            Shares shares) const
{
    RgbTile result(area);
    const int firstCell = floorDiv(area.x - m_origin[0], kCell);
    // Where the area starts within its first cell: 0 at the cell's left site, 1 at its right one.
    const int firstSite = area.x - m_origin[0] - kCell * firstCell;
    for (int y = area.y; y < area.bottom(); ++y) {
        const int cellY = floorDiv(y - m_origin[1], kCell);
        const int siteRow = (y - m_origin[1] - kCell * cellY) * kCell;
        // The correction of each colour at the left and the right site of the cells on this row, from the area's
        // first cell on.
        std::array<std::array<const float*, kCell>, 3> changes;
        for (int color = 0; color < 3; ++color)
            for (int site = 0; site < kCell; ++site)
                changes[color][site] = correction.row(color * kSites + siteRow + site, cellY)
                                       + std::ptrdiff_t(firstCell - correction.area().x) * kStep;
        std::array<const float*, 3> in;
        std::array<float*, 3> out;
        for (int color = 0; color < 3; ++color) {
            in[color] = &colors[color].at(area.x, y);
            out[color] = result[color].row(y);
        }
        for (int x = 0; x < area.width; ++x) {
            const int position = firstSite + x;
            const int site = position % kCell;
            const std::ptrdiff_t cell = std::ptrdiff_t(position / kCell) * kStep;
            const std::array<float, 3> change{gain * changes[0][site][cell], gain * changes[1][site][cell],
                                              gain * changes[2][site][cell]};
            const float luminance = (change[0] + change[1] + change[2]) / 3;
            for (int color = 0; color < 3; ++color)
                out[color][x] =
                    in[color][x] + shares.luminance * luminance + shares.color * (change[color] - luminance);
        }
    }
    return result;
}

} // namespace Arvo::Learned
