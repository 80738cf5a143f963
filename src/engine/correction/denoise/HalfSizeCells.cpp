#include "engine/correction/denoise/HalfSizeCells.h"

#include "engine/correction/denoise/PixelLoop.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Arvo::Denoise {
namespace {

constexpr int kScale = MultiScaleFilter::kHalfScale;

/// At the half size. Each cell filters the blocks and groups that straddle its edges, and thresholds what of the border
/// that its Wiener passes read no neighbour has kept for it; larger ones waste less of that, and hold more in the rows
/// kept for the tiles to come.
constexpr int kCellWidth = 256;
constexpr int kCellHeight = 128;
/// The rows of cells kept beyond those that one read reaches into.
constexpr int kSpareRows = 3;
/// The strips of the thresholding kept for the neighbouring cells: the lower ones of a row of cells across the image,
/// some 0.7 million samples at 24 MP, and those of the cells in flight.
constexpr std::size_t kEdgeStripSamples = 1'500'000;

} // namespace

/// The parts of the noisy half size kept for the cells, each with the cells yet to be made that read it. Any number of
/// threads may use one.
class HalfSizeCells::KeptNoisy
{
public:
    /// For `cells`, each of which reads the input of the same index.
    KeptNoisy(std::vector<Area> cells, std::vector<Area> inputs)
        : m_cells(std::move(cells))
        , m_inputs(std::move(inputs))
    {}

    void keep(const OpponentTile& part)
    {
        const Area area = part.area();
        const std::scoped_lock lock(m_mutex);
        // A cell made already reads it no more.
        std::size_t waiting = 0;
        for (std::size_t i = 0; i < m_cells.size(); ++i) {
            if (!m_made.contains(key(m_cells[i])) && !m_inputs[i].intersected(area).isEmpty())
                ++waiting;
        }
        if (waiting == 0)
            return;
        auto samples = std::make_shared<OpponentTile>();
        // Kept from the start into the render, they would otherwise be counted among the most planes ever in use at
        // once, and as much memory more kept spare for the planes to come.
        const Imaging::LongLivedPlanes longLived;
        for (int axis = 0; axis < 3; ++axis)
            (*samples)[axis] = cropped(part[axis], area);
        // The same part made again, after a stopped render, has the same samples.
        m_parts.insert_or_assign(key(area), Part{std::move(samples), waiting});
    }

    /// The noisy half size over the input of `cell` where the parts kept cover it, for its first making only. The
    /// parts that it was the last cell to read are let go of.
    std::optional<OpponentTile> read(const Area& cell)
    {
        std::vector<std::shared_ptr<const OpponentTile>> read;
        std::vector<Area> missing;
        Area input;
        {
            const std::scoped_lock lock(m_mutex);
            const auto found = std::ranges::find(m_cells, cell);
            if (found == m_cells.end() || !m_made.insert(key(cell)).second)
                return std::nullopt;
            input = m_inputs[std::size_t(found - m_cells.begin())];
            missing.push_back(input);
            for (auto part = m_parts.begin(); part != m_parts.end();) {
                const Area area = part->second.samples->area();
                if (area.intersected(input).isEmpty()) {
                    ++part;
                    continue;
                }
                read.push_back(part->second.samples);
                std::vector<Area> left;
                for (const Area& rest : missing) {
                    const std::vector<Area> outer = Imaging::outside(rest, area);
                    left.insert(left.end(), outer.begin(), outer.end());
                }
                missing = std::move(left);
                part = --part->second.waiting == 0 ? m_parts.erase(part) : std::next(part);
            }
        }
        if (!missing.empty())
            return std::nullopt;
        OpponentTile noisy(input);
        for (const auto& part : read) {
            for (int axis = 0; axis < 3; ++axis)
                noisy[axis].copyFrom((*part)[axis]);
        }
        return noisy;
    }

private:
    using Key = std::pair<int, int>;
    struct Part
    {
        std::shared_ptr<const OpponentTile> samples;
        std::size_t waiting;
    };

    static Key key(const Area& area) { return {area.x, area.y}; }

    const std::vector<Area> m_cells;
    const std::vector<Area> m_inputs;
    std::mutex m_mutex;
    std::map<Key, Part> m_parts;
    /// The cells that were made, from what was kept or not.
    std::set<Key> m_made;
};

HalfSizeCells::Cells::Cells() = default;
HalfSizeCells::Cells::~Cells() = default;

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
    // A cell costs more than a tile's wait for the thread that makes it. The corrector's pieces are made two or three
    // rows at a time, column by column, and so read more rows of cells than one read reaches into: with one spare row
    // many cells were made again, each demosaicing its noisy half size anew (train/LOG.md has the figures).
    cells->estimate =
        std::make_unique<CellCache>([this](const Area& cell, const std::stop_token& stop) { return make(cell, stop); },
                                    kCellWidth, kCellHeight, cells->reach, CellCache::Awaited::Waited, kSpareRows);
    std::vector<Area> all = cells->estimate->cellsOver(cells->reach), inputs;
    for (const Area& cell : all)
        inputs.push_back(m_filter.halfSizeInputArea(cell));
    cells->kept = std::make_unique<KeptNoisy>(std::move(all), std::move(inputs));
    cells->thresholded = std::make_unique<EdgeStrips>(kEdgeStripSamples);
    cells->thresholded->setExtent(cells->reach);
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

void HalfSizeCells::keepNoisy(const OpponentTile& part) const
{
    if (const std::shared_ptr<const Cells> cells = this->cells())
        cells->kept->keep(part);
}

OpponentTile HalfSizeCells::make(const Area& cell, const std::stop_token& stop) const
{
    // The cells lie within what the tiles prepared for reach, and so does what they read of the small scales.
    const std::shared_ptr<const OpponentTile> smallScales =
        m_smallScales.readOver(m_filter.smallScalesAreaFor(cell), stop);
    if (!smallScales)
        throw std::logic_error("The small scales do not cover the half size.");
    NoisyTile noisy;
    const std::shared_ptr<const Cells> cells = this->cells();
    std::optional<OpponentTile> kept = cells ? cells->kept->read(cell) : std::nullopt;
    noisy.scales[kScale] = kept ? std::move(*kept) : m_noisy(m_filter.halfSizeInputArea(cell), stop);
    return m_filter.denoiseHalfSize(noisy, *smallScales, cell, stop, cells ? cells->thresholded.get() : nullptr);
}

} // namespace Arvo::Denoise
