#include "engine/correction/denoise/DenoiseStage.h"
#include "engine/correction/denoise/EdgeStrips.h"
#include "engine/correction/denoise/MultiScale.h"
#include "engine/correction/denoise/NoisyTile.h"
#include "engine/correction/denoise/Stabilizer.h"
#include "engine/correction/denoise/Stages.h"

#include <cstddef>

namespace Arvo::Denoise {
namespace {

constexpr int kTileSize = 512;

/// The strips of the full size's thresholding and of its first Wiener pass kept for the neighbouring tiles: the
/// thresholding reaches some 47 pixels beyond a tile, the Wiener pass 23, and a row of tiles across a 24 MP image keeps
/// about a million samples of the first and half a million of the second for the row below.
constexpr std::size_t kThresholdStripSamples = 3'000'000;
constexpr std::size_t kWienerStripSamples = 1'500'000;

/// Stabilises the noise of an image that has every colour at each pixel, denoises luminance and colour, and returns
/// to linear light. Such an image has neither a mosaic nor its faults, so nothing is demosaiced or repaired.
class FullColorDenoiseStage final : public Imaging::Stage
{
public:
    FullColorDenoiseStage(const Imaging::Stage& input, const PerChannel& whiteBalance, const NoiseModel& noise,
                          const DenoiseSettings& settings, FullColorOrigin origin)
        : m_input(input)
        , m_recipe(Recipe::ofFullColor(settings, noise, origin))
        , m_stabilizer(noise, whiteBalance)
        , m_basis(m_stabilizer.sigmas())
        , m_filter(m_recipe, m_basis, NoisyTile::ofNoise(m_stabilizer.sigmas(), m_basis))
        , m_thresholdBorders(kThresholdStripSamples)
        , m_wienerBorders(kWienerStripSamples)
    {}

    Area bounds() const override { return m_input.bounds(); }
    int preferredTileSize() const override { return kTileSize; }
    int mostTilesInFlight() const override { return kMostTilesInFlight; }
    void prepare(const Area& area) const override
    {
        m_thresholdBorders.setExtent(area);
        m_wienerBorders.setExtent(area);
        m_input.prepare(area);
    }

    RgbTile render(const Area& area, const std::stop_token& stop) const override
    {
        const auto source = [&](const Area& piece) {
            return m_stabilizer.stabilize(Imaging::renderExtended(m_input, piece, stop));
        };
        const auto inputs = m_filter.inputAreas(area);
        const NoisyTile noisy =
            NoisyTile::read(NoisyTile::FullColorSource(source), m_basis, inputs.front(), inputs.back(), stop);
        // The tiles beside this one threshold and Wiener-filter much of its border at full size too, as it does theirs.
        const OpponentTile pilot = m_filter.pilot(noisy, area, stop, &m_thresholdBorders, &m_wienerBorders);
        return m_stabilizer.restore(m_basis.toRgb(m_filter.finish(noisy, pilot, pilot, area, stop)));
    }

private:
    const Imaging::Stage& m_input;
    Recipe m_recipe;
    Stabilizer m_stabilizer;
    OpponentBasis m_basis;
    MultiScaleFilter m_filter;
    EdgeStrips m_thresholdBorders;
    EdgeStrips m_wienerBorders;
};

} // namespace

std::unique_ptr<Imaging::Stage> makeDenoiseStage(const Imaging::Stage& fullColor, const PerChannel& whiteBalance,
                                                 const NoiseModel& noise, const DenoiseSettings& settings,
                                                 FullColorOrigin origin)
{
    return std::make_unique<FullColorDenoiseStage>(fullColor, whiteBalance, noise, settings, origin);
}

} // namespace Arvo::Denoise
