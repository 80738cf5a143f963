#include "engine/correction/denoise/HalfSizeCells.h"

#include <stdexcept>

namespace Arvo::Denoise {
namespace {

constexpr int kScale = MultiScaleFilter::kHalfScale;

/// At the half size. Each cell thresholds the border that its Wiener passes read, and the blocks that straddle its
/// edges; larger ones waste less of that, and hold more in the rows kept for the tiles to come.
constexpr int kCellWidth = 256;
constexpr int kCellHeight = 128;

} // namespace

HalfSizeCells::HalfSizeCells(const MultiScaleFilter& filter, const SmallScales& smallScales, CellCache::Maker noisy)
    : m_filter(filter)
    , m_smallScales(smallScales)
    , m_noisy(std::move(noisy))
{}

void HalfSizeCells::prepare(const Area& area) const
{
    const std::scoped_lock lock(m_mutex);
    if (!m_smallScales.covers(area)) {
        m_prepared = {};
        m_cells = {};
        return;
    }
    if (area == m_prepared && m_cells)
        return;
    m_prepared = area;
    auto cells = std::make_shared<Cells>();
    cells->reach = m_filter.halfSizeArea(area);
    // A cell costs more than a tile's wait for the thread that makes it; the tiles of the next row read a little of the
    // rows of cells above them, which the rows that one tile reads keep.
    cells->estimate =
        std::make_unique<CellCache>([this](const Area& cell, const std::stop_token& stop) { return make(cell, stop); },
                                    kCellWidth, kCellHeight, cells->reach, CellCache::Awaited::Waited, 1);
    m_cells = std::move(cells);
}

std::shared_ptr<const HalfSizeCells::Cells> HalfSizeCells::cells() const
{
    const std::scoped_lock lock(m_mutex);
    return m_cells;
}

bool HalfSizeCells::covers(const Area& area) const
{
    const std::shared_ptr<const Cells> cells = this->cells();
    return cells && cells->reach.contains(m_filter.halfSizeArea(area));
}

OpponentTile HalfSizeCells::read(const Area& area, const std::stop_token& stop) const
{
    const std::shared_ptr<const Cells> cells = this->cells();
    const Area wanted = m_filter.halfSizeArea(area);
    if (!cells || !cells->reach.contains(wanted))
        throw std::logic_error("The half size was not prepared for this tile.");
    return cells->estimate->read(wanted, stop);
}

OpponentTile HalfSizeCells::make(const Area& cell, const std::stop_token& stop) const
{
    // The cells lie within what the tiles prepared for reach, and so does what they read of the small scales.
    const std::shared_ptr<const OpponentTile> smallScales =
        m_smallScales.readOver(m_filter.smallScalesAreaFor(cell), stop);
    if (!smallScales)
        throw std::logic_error("The small scales do not cover the half size.");
    NoisyTile noisy;
    noisy.scales[kScale] = m_noisy(m_filter.halfSizeInputArea(cell), stop);
    return m_filter.denoiseHalfSize(noisy, *smallScales, cell, stop);
}

} // namespace Arvo::Denoise
