#include "engine/correction/denoise/DenoiseStage.h"

#include "engine/correction/denoise/DeadPixels.h"
#include "engine/correction/denoise/Maze.h"
#include "engine/correction/denoise/NoisyTile.h"
#include "engine/correction/denoise/Stages.h"

namespace Arvo::Denoise {
namespace {

/// A tile denoises the wide border that its small scales need, which its neighbours denoise too (they share its
/// demosaicing, in HalfSizeCache). Larger tiles waste less of it, at the cost of more memory for each in flight.
constexpr int kTileSize = 640;

} // namespace

DenoiseStage::DenoiseStage(const Imaging::Mosaic& mosaic, const NoiseModel& noise, const DenoiseSettings& settings,
                           Pilot pilot, Passes passes)
    : m_mosaic(mosaic)
    , m_recipe(Recipe::of(settings, mosaic.filter, noise, pilot, passes))
    , m_stabilizer(noise, mosaic.whiteBalance)
    , m_basis(mosaic.filter, m_stabilizer.sigmas())
    , m_filter(m_recipe, m_basis, NoisyTile::ofNoise(m_stabilizer.sigmas(), m_basis))
    , m_halfSize([this](const Area& area) { return readHalfSize(area); })
    , m_smallScales(m_filter, [this](const Area& area) { return readHalfSize(area); })
{}

int DenoiseStage::preferredTileSize() const
{
    return kTileSize;
}

void DenoiseStage::prepare(const Area& area) const
{
    m_smallScales.prepare(area);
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
    const auto halfSize = [this](const Area& half, const std::stop_token& stop) { return m_halfSize.read(half, stop); };
    // Shared small scales let the tile read the half-size image over no more than its own scale's reach. The first
    // tile makes them on every core, and the others read their own scales meanwhile.
    if (m_smallScales.covers(area)) {
        constexpr int kScalesRead = MultiScaleFilter::kSharedScale;
        NoisyTile noisy =
            NoisyTile::read(source, m_basis, inputs.front(), inputs[kScalesRead - 1], halfSize, stop, kScalesRead);
        if (const auto smallScales = m_smallScales.read(area, stop)) {
            MultiScaleFilter::Estimate pilot = m_filter.pilot(noisy, *smallScales, area, stop);
            return {std::move(noisy), std::move(pilot.tile), std::move(pilot.measured)};
        }
    }
    NoisyTile noisy = NoisyTile::read(source, m_basis, inputs.front(), inputs.back(), halfSize, stop);
    MultiScaleFilter::Estimate pilot = m_filter.pilot(noisy, area, stop);
    return {std::move(noisy), std::move(pilot.tile), std::move(pilot.measured)};
}

OpponentTile DenoiseStage::finish(const Draft& draft, const OpponentTile& pilot, const Area& area,
                                  const std::stop_token& stop, std::vector<Group>* groups) const
{
    return m_filter.finish(draft.noisy, draft.pilot, pilot, draft.measured, area, stop, groups);
}

RgbTile DenoiseStage::renderPilotStabilized(const Area& area, const std::stop_token& stop) const
{
    return m_basis.toRgb(draft(area.grown(-m_filter.lastBorder()), stop).pilot);
}

OpponentTile DenoiseStage::finish(const OpponentTile& guide, const OpponentTile& pilot, const Area& area,
                                  const std::stop_token& stop) const
{
    const auto source = [this](const Area& piece) { return readRepaired(piece); };
    const NoisyTile noisy = NoisyTile::readFullSize(source, m_basis, area.grown(m_filter.lastBorder()));
    return m_filter.finish(noisy, guide, pilot, {}, area, stop);
}

OpponentTile DenoiseStage::readHalfSize(const Area& area) const
{
    return NoisyTile::readHalfSize([this](const Area& piece) { return readRepaired(piece); }, m_basis, area);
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
