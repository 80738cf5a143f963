#include "engine/correction/denoise/DeadPixels.h"
#include "engine/correction/denoise/Demosaic.h"
#include "engine/correction/denoise/Maze.h"
#include "engine/correction/denoise/MultiScale.h"
#include "engine/correction/denoise/Pyramid.h"
#include "engine/correction/denoise/Stabilizer.h"
#include "engine/correction/denoise/Stages.h"
#include "engine/correction/imaging/Parallel.h"

#include <vector>

namespace Arvo::Denoise {
namespace {

constexpr int kTileSize = 512;

/// The small scales need a wide border. It is demosaiced in pieces, which stay in the cache.
constexpr int kPieceSize = 320;

/// In deviations of the noise.
constexpr float kFlatness = 0.1f;

/// Large enough to leave a few dozen blocks at the smallest scale.
constexpr Area kNoiseSample{0, 0, 448, 448};

std::vector<Area> splitEvenly(const Area& area, int maxEdge)
{
    using Imaging::ceilDiv;
    const int width = ceilDiv(area.width, ceilDiv(area.width, maxEdge));
    const int height = ceilDiv(area.height, ceilDiv(area.height, maxEdge));
    std::vector<Area> pieces;
    for (int y = area.y; y < area.bottom(); y += height) {
        for (int x = area.x; x < area.right(); x += width)
            pieces.push_back(area.intersected({x, y, width, height}));
    }
    return pieces;
}

/// Stabilises the noise, repairs the mosaic, demosaics, denoises luminance and colour, and returns to linear light.
class DenoiseStage final : public Imaging::Stage
{
public:
    DenoiseStage(const Imaging::Mosaic& mosaic, const NoiseModel& noise, const DenoiseSettings& settings)
        : m_mosaic(mosaic)
        , m_recipe(Recipe::of(settings, mosaic.filter))
        , m_stabilizer(noise, mosaic.whiteBalance)
        , m_basis(mosaic.filter, m_stabilizer.sigmas())
        , m_filter(m_recipe, m_basis, toOpponent(makeNoiseMosaic(kNoiseSample, mosaic.filter, m_stabilizer.sigmas())))
    {}

    Area bounds() const override { return m_mosaic.bounds(); }
    int preferredTileSize() const override { return kTileSize; }

    RgbTile render(const Area& area, const std::stop_token& stop) const override
    {
        const OpponentTile clean = m_filter.denoise(prepare(m_filter.inputAreas(area), stop), area, stop);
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

    OpponentTile toOpponent(const Plane& samples) const
    {
        return m_basis.fromRgb(demosaic(samples, m_mosaic.filter, kFlatness));
    }

    NoisyTile prepare(const std::array<Area, kScales>& areas, const std::stop_token& stop) const
    {
        Area halfArea = areas.back();
        for (int scale = kScales - 1; scale > 1; --scale)
            halfArea = areaBeforeHalving(halfArea);

        NoisyTile noisy{Plane(areas[0]), {OpponentTile(areas[0]), OpponentTile(halfArea)}};
        for (const Area& piece : splitEvenly(halfArea, kPieceSize / 2)) {
            Imaging::throwIfStopped(stop);
            const Plane samples = readRepaired(areaBeforeHalving(piece).grown(kDemosaicBorder));
            const OpponentTile full = toOpponent(samples);
            const OpponentTile half = halve(full);
            noisy.mosaic.copyFrom(samples);
            for (int axis = 0; axis < 3; ++axis) {
                noisy.scales[0][axis].copyFrom(full[axis]);
                noisy.scales[1][axis].copyFrom(half[axis]);
            }
        }
        for (int scale = 2; scale < kScales; ++scale)
            noisy.scales[scale] = halve(noisy.scales[scale - 1]);
        return noisy;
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
