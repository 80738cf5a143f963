#include "engine/correction/denoise/DenoiseStage.h"

#include "engine/correction/denoise/DeadPixels.h"
#include "engine/correction/denoise/Demosaic.h"
#include "engine/correction/denoise/Maze.h"
#include "engine/correction/denoise/NoisyTile.h"
#include "engine/correction/denoise/Pyramid.h"
#include "engine/correction/denoise/Stages.h"

namespace Arvo::Denoise {
namespace {

using Imaging::ceilDiv, Imaging::floorDiv;

/// A tile denoises the wide border that its small scales need, which its neighbours denoise too (they share its
/// demosaicing, in CellCaches). Larger tiles waste less of it, at the cost of more memory for each in flight.
constexpr int kTileSize = 640;

/// Cells of the half-size image: low ones keep less beyond the rows that tiles read, and narrow ones lie more often
/// wholly within a tile's full size, from which that tile makes them.
constexpr int kHalfSizeCellWidth = 120;
constexpr int kHalfSizeCellHeight = 60;

/// The strips of the full size's thresholding and of its demosaicing kept for the neighbouring tiles, of each: the
/// lower ones of a row of the corrector's pieces, which the next row reads, and those of the pieces in flight, each let
/// go of once its neighbour has read it (train/LOG.md).
constexpr std::size_t kEdgeStripSamples = 4'500'000;
/// The same for the first Wiener pass at full size, whose strips are narrower: the pass reaches some 23 pixels beyond a
/// tile where the thresholding reaches some 70.
constexpr std::size_t kWienerStripSamples = 1'500'000;

/// The rows of full-size cells kept across the image on X-Trans files, whose demosaicing costs more than that memory:
/// the half-size cells that a row of tiles reads below itself are made from some 200 to 360 rows of the full size,
/// which the next row of tiles reads. While it takes them, the half-size cells that it reads below itself keep more.
constexpr int kRowsAhead = 4;

/// Parts of a tile, as a CellCache makes its cells.
CellCache::Maker croppedFrom(const OpponentTile& tile)
{
    return [&tile](const Area& area, const std::stop_token&) {
        OpponentTile part;
        for (int axis = 0; axis < 3; ++axis)
            part[axis] = cropped(tile[axis], area);
        return part;
    };
}

} // namespace

DenoiseStage::DenoiseStage(const Imaging::Mosaic& mosaic, const NoiseModel& noise, const DenoiseSettings& settings,
                           Pilot pilot, Passes passes, Result result)
    : m_mosaic(mosaic)
    , m_recipe(Recipe::of(settings, mosaic.filter, noise, pilot, passes, result))
    , m_stabilizer(noise, mosaic.whiteBalance)
    , m_basis(mosaic.filter, m_stabilizer.sigmas())
    , m_filter(m_recipe, m_basis, NoisyTile::ofNoise(m_stabilizer.sigmas(), m_basis))
    , m_fullSize(demosaicing(), 2 * kHalfSizeCellWidth, 2 * kHalfSizeCellHeight,
                 areaBeforeHalving(halfSizeReachOf(mosaic.bounds())))
    , m_halfSize([this](const Area& area,
                        const std::stop_token& stop) { return NoisyTile::halvedOver(demosaicing(), area, stop); },
                 kHalfSizeCellWidth, kHalfSizeCellHeight, halfSizeReachOf(mosaic.bounds()))
    , m_smallScales(m_filter,
                    [this](const Area& area) {
                        // The half size's cells read the same noisy half size, which they need not demosaic again.
                        OpponentTile half = NoisyTile::halvedOver(demosaicing(), area, {});
                        m_halfSizeCells.keepNoisy(half);
                        return half;
                    })
    , m_halfSizeCells(m_filter, m_smallScales,
                      [this](const Area& area, const std::stop_token& stop) { return m_halfSize.read(area, stop); })
    , m_thresholdBorders(kEdgeStripSamples)
    , m_wienerBorders(kWienerStripSamples)
    , m_demosaicedBorders(kEdgeStripSamples)
{}

int DenoiseStage::preferredTileSize() const
{
    return kTileSize;
}

void DenoiseStage::prepare(const Area& area) const
{
    m_smallScales.prepare(area);
    m_halfSizeCells.prepare(area);
    m_thresholdBorders.setExtent(area);
    m_wienerBorders.setExtent(area);
    m_demosaicedBorders.setExtent(area);
    const Area fullSize = areaBeforeHalving(halfSizeReachOf(area));
    m_halfSize.setExtent(halfSizeReachOf(area));
    m_fullSize.setExtent(fullSize);
    // Where the small scales are shared, a tile reads little of the half-size image below itself, and the correctors
    // that read this stage take pieces of their own: there the full size kept had cost 60 MiB and saved no time.
    if (m_mosaic.filter.isXTrans() && !m_filter.sharesSmallScales()) {
        m_fullSize.keepAtLeast(std::size_t(kRowsAhead * (ceilDiv(fullSize.width, 2 * kHalfSizeCellWidth) + 1)));
        m_keepsRowsAhead = true;
    }
}

Area DenoiseStage::halfSizeReachOf(const Area& area) const
{
    Area half = m_filter.inputAreas(area).back();
    for (int scale = kScales - 1; scale > 1; --scale)
        half = areaBeforeHalving(half);
    return half;
}

RgbTile DenoiseStage::render(const Area& area, const std::stop_token& stop) const
{
    return m_stabilizer.restore(renderStabilized(area, stop));
}

RgbTile DenoiseStage::renderStabilized(const Area& area, const std::stop_token& stop) const
{
    const Draft first = draft(area, stop);
    return m_basis.toRgb(finish(first, first.pilot, area, stop));
}

DenoiseStage::Draft DenoiseStage::draft(const Area& area, const std::stop_token& stop) const
{
    const auto source = [this](const Area& piece) { return readRepaired(piece); };
    const auto inputs = m_filter.inputAreas(area);
    // The half-size cells that lie within this tile's full size are made from it, for its neighbours too. Its
    // top rows may have been made by the tiles above.
    // Where the half size is shared, its cells take the noisy half size that the small scales were made from, and
    // the tiles make none.
    const bool halfSizeShared = m_halfSizeCells.covers(area);
    const Area full = inputs.front();
    CellCache::Promises promised = m_halfSize.promiseWithin(
        halfSizeShared ? Area{}
                       : Area::fromEdges(ceilDiv(full.x + 1, 2), ceilDiv(full.y + 1, 2), floorDiv(full.right() - 1, 2),
                                         floorDiv(full.bottom() - 1, 2)));
    const auto demosaiced = [&](const Area& area, const std::stop_token& stop) {
        OpponentTile tile(area);
        const int made = m_fullSize.readMade(tile);
        NoisyTile::demosaicInto(
            tile, [this](const Area& piece) { return readRepaired(piece); }, m_basis,
            Area::fromEdges(area.x, made, area.right(), area.bottom()));
        const CellCache::Maker part = croppedFrom(tile);
        m_halfSize.keep(
            promised,
            [&](const Area& half, const std::stop_token& stop) { return halve(part(areaBeforeHalving(half), stop)); },
            stop);
        return tile;
    };
    // The half-size cells that this tile reads below its own full size are made from the full size that the next row
    // of tiles reads, which is kept for it.
    const CellCache::Maker ahead = [&](const Area& half, const std::stop_token& stop) {
        const OpponentTile fine = demosaicing()(areaBeforeHalving(half), stop);
        if (m_keepsRowsAhead && fine.area().bottom() - 1 > full.bottom()) {
            CellCache::Promises kept = m_fullSize.promiseWithin(fine.area());
            m_fullSize.keep(kept, croppedFrom(fine), stop);
        }
        return halve(fine);
    };
    const auto halfSize = [&](const Area& half, const std::stop_token& stop) {
        return m_halfSize.read(half, stop, &ahead);
    };
    // With the small scales, the half size is shared, and the tile reads its estimate over what its full size needs.
    if (halfSizeShared) {
        // The tile's mosaic is repaired once, over its full size and the border that the demosaicing reads, and what
        // the tiles beside it demosaiced of its full size is taken from them.
        const Plane repaired = readRepaired(full.grown(demosaicBorder(m_mosaic.filter)));
        const auto within = [&repaired](const Area& part) { return cropped(repaired, part); };
        const auto demosaic = [&](const Area& part, OpponentTile& into) {
            NoisyTile::demosaicInto(into, within, m_basis, part);
        };
        NoisyTile noisy{within(full), {m_demosaicedBorders.read(area, full, demosaic)}};
        const OpponentTile halfSize = m_halfSizeCells.read(area, stop);
        OpponentTile pilot =
            m_filter.pilotOverHalfSize(noisy, halfSize, area, stop, &m_thresholdBorders, &m_wienerBorders);
        return {std::move(noisy), std::move(pilot)};
    }
    // Shared small scales let the tile read the half-size image over no more than its own scale's reach. The first
    // tile makes them on every core, and the others read their own scales meanwhile.
    if (m_smallScales.covers(area)) {
        constexpr int kScalesRead = MultiScaleFilter::kSharedScale;
        NoisyTile noisy =
            NoisyTile::read(source, demosaiced, halfSize, inputs.front(), inputs[kScalesRead - 1], stop, kScalesRead);
        if (const auto smallScales = m_smallScales.read(area, stop)) {
            OpponentTile pilot = m_filter.pilot(noisy, *smallScales, area, stop);
            return {std::move(noisy), std::move(pilot)};
        }
    }
    NoisyTile noisy = NoisyTile::read(source, demosaiced, halfSize, inputs.front(), inputs.back(), stop);
    OpponentTile pilot = m_filter.pilot(noisy, area, stop);
    return {std::move(noisy), std::move(pilot)};
}

OpponentTile DenoiseStage::finish(const Draft& draft, const OpponentTile& pilot, const Area& area,
                                  const std::stop_token& stop, std::vector<Group>* groups) const
{
    return m_filter.finish(draft.noisy, draft.pilot, pilot, area, stop, groups);
}

RgbTile DenoiseStage::renderPilotStabilized(const Area& area, const std::stop_token& stop) const
{
    return m_basis.toRgb(draft(area.grown(-m_filter.lastBorder()), stop).pilot);
}

OpponentTile DenoiseStage::finish(const OpponentTile& guide, const OpponentTile& pilot, const Area& area,
                                  const std::stop_token& stop) const
{
    const auto source = [this](const Area& piece) { return readRepaired(piece); };
    const NoisyTile noisy = NoisyTile::readFullSize(source, demosaicing(), area.grown(m_filter.lastBorder()), stop);
    return m_filter.finish(noisy, guide, pilot, area, stop);
}

NoisyTile::ScaleSource DenoiseStage::demosaicing() const
{
    return [this](const Area& area, const std::stop_token&) {
        return NoisyTile::demosaicedOver([this](const Area& piece) { return readRepaired(piece); }, m_basis, area);
    };
}

Plane DenoiseStage::readRepaired(const Area& area) const
{
    const ColorFilter& filter = m_mosaic.filter;
    Plane samples = m_stabilizer.stabilize(m_mosaic.read(area.grown(kMazeBorder + kDeadPixelBorder)), filter);
    repairDeadPixels(samples, filter, m_stabilizer.sigmas(), m_recipe.deadPixels);
    return balanceGreens(samples, filter, m_recipe.maze, area);
}

std::unique_ptr<Imaging::Stage> makeDenoiseStage(const Imaging::Mosaic& mosaic, const NoiseModel& noise,
                                                 const DenoiseSettings& settings)
{
    return std::make_unique<DenoiseStage>(mosaic, noise, settings);
}

} // namespace Arvo::Denoise
