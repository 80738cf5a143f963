#include "engine/correction/denoise/DeadPixels.h"
#include "engine/correction/denoise/Maze.h"
#include "engine/correction/denoise/MultiScale.h"
#include "engine/correction/denoise/NoisyTile.h"
#include "engine/correction/denoise/Stabilizer.h"
#include "engine/correction/denoise/Stages.h"

namespace Arvo::Denoise {
namespace {

constexpr int kTileSize = 512;

/// Stabilises the noise, repairs the mosaic, demosaics, denoises luminance and colour, and returns to linear light.
class DenoiseStage final : public Imaging::Stage
{
public:
    DenoiseStage(const Imaging::Mosaic& mosaic, const NoiseModel& noise, const DenoiseSettings& settings)
        : m_mosaic(mosaic)
        , m_recipe(Recipe::of(settings, mosaic.filter, noise))
        , m_stabilizer(noise, mosaic.whiteBalance)
        , m_basis(mosaic.filter, m_stabilizer.sigmas())
        , m_filter(m_recipe, m_basis, NoisyTile::ofNoise(m_stabilizer.sigmas(), m_basis))
    {}

    Area bounds() const override { return m_mosaic.bounds(); }
    int preferredTileSize() const override { return kTileSize; }

    RgbTile render(const Area& area, const std::stop_token& stop) const override
    {
        const auto source = [this](const Area& piece) { return readRepaired(piece); };
        const auto inputs = m_filter.inputAreas(area);
        const OpponentTile clean =
            m_filter.denoise(NoisyTile::read(source, m_basis, inputs.front(), inputs.back(), stop), area, stop);
        return m_stabilizer.restore(m_basis.toRgb(clean));
    }

private:
    Plane readRepaired(const Area& area) const
    {
        const ColorFilter& filter = m_mosaic.filter;
        Plane samples = m_stabilizer.stabilize(m_mosaic.read(area.grown(kMazeBorder + kDeadPixelBorder)), filter);
        repairDeadPixels(samples, filter, m_stabilizer.sigmas(), m_recipe.deadPixels);
        return balanceGreens(samples, filter, m_recipe.maze, area);
    }

    Imaging::Mosaic m_mosaic;
    Recipe m_recipe;
    Stabilizer m_stabilizer;
    OpponentBasis m_basis;
    MultiScaleFilter m_filter;
};

} // namespace

std::unique_ptr<Imaging::Stage> makeDenoiseStage(const Imaging::Mosaic& mosaic, const NoiseModel& noise,
                                                 const DenoiseSettings& settings)
{
    return std::make_unique<DenoiseStage>(mosaic, noise, settings);
}

} // namespace Arvo::Denoise
