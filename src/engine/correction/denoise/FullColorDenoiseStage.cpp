#include "engine/correction/denoise/DenoiseStage.h"
#include "engine/correction/denoise/EdgeStrips.h"
#include "engine/correction/denoise/MultiScale.h"
#include "engine/correction/denoise/NoisyTile.h"
#include "engine/correction/denoise/Stabilizer.h"
#include "engine/correction/denoise/Stages.h"

#include <cstddef>
#include <deque>

namespace Arvo::Denoise {
namespace {

constexpr int kTileSize = 512;

/// The strips of each scale's thresholding and first Wiener pass kept for the neighbouring tiles, but the smallest
/// scale's, which costs little: at full size the thresholding reaches some 47 pixels beyond a tile and the Wiener pass
/// 23, and a row of tiles across a 24 MP image keeps about a million samples of the first and half a million of the
/// second for the row below; each scale below has half as wide a row, and reaches about as far beyond its tiles.
constexpr std::size_t kThresholdStripSamples = 3'000'000;
constexpr std::size_t kWienerStripSamples = 1'500'000;
constexpr int kScalesShared = kScales - 1;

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
    {
        for (int scale = 0; scale < kScalesShared; ++scale) {
            m_thresholdBorders.emplace_back(kThresholdStripSamples >> scale);
            m_wienerBorders.emplace_back(kWienerStripSamples >> scale);
            m_borders.thresholds[std::size_t(scale)] = &m_thresholdBorders.back();
            m_borders.wieners[std::size_t(scale)] = &m_wienerBorders.back();
        }
    }

    Area bounds() const override { return m_input.bounds(); }
    int preferredTileSize() const override { return kTileSize; }
    int mostTilesInFlight() const override { return kMostTilesInFlight; }
    void prepare(const Area& area) const override
    {
        for (int scale = 0; scale < kScalesShared; ++scale) {
            const Area extent = area.reduced(1 << scale);
            m_thresholdBorders[std::size_t(scale)].setExtent(extent);
            m_wienerBorders[std::size_t(scale)].setExtent(extent);
        }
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
        // The tiles beside this one threshold and Wiener-filter much of its border at each scale too, as it does
        // theirs.
        const OpponentTile pilot = m_filter.pilot(noisy, area, stop, &m_borders);
        return m_stabilizer.restore(m_basis.toRgb(m_filter.finish(noisy, pilot, pilot, area, stop)));
    }

private:
    const Imaging::Stage& m_input;
    Recipe m_recipe;
    Stabilizer m_stabilizer;
    OpponentBasis m_basis;
    MultiScaleFilter m_filter;
    /// Of each scale that shares its borders.
    std::deque<EdgeStrips> m_thresholdBorders;
    std::deque<EdgeStrips> m_wienerBorders;
    MultiScaleFilter::ScaleBorders m_borders;
};

} // namespace

std::unique_ptr<Imaging::Stage> makeDenoiseStage(const Imaging::Stage& fullColor, const PerChannel& whiteBalance,
                                                 const NoiseModel& noise, const DenoiseSettings& settings,
                                                 FullColorOrigin origin)
{
    return std::make_unique<FullColorDenoiseStage>(fullColor, whiteBalance, noise, settings, origin);
}

} // namespace Arvo::Denoise
