#include "engine/correction/denoise/DenoiseStage.h"
#include "engine/correction/denoise/MultiScale.h"
#include "engine/correction/denoise/NoisyTile.h"
#include "engine/correction/denoise/Stabilizer.h"
#include "engine/correction/denoise/Stages.h"

namespace Arvo::Denoise {
namespace {

constexpr int kTileSize = 512;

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
    {}

    Area bounds() const override { return m_input.bounds(); }
    int preferredTileSize() const override { return kTileSize; }
    int mostTilesInFlight() const override { return kMostTilesInFlight; }

    RgbTile render(const Area& area, const std::stop_token& stop) const override
    {
        const auto source = [&](const Area& piece) {
            return m_stabilizer.stabilize(Imaging::renderExtended(m_input, piece, stop));
        };
        const auto inputs = m_filter.inputAreas(area);
        const OpponentTile clean = m_filter.denoise(
            NoisyTile::read(NoisyTile::FullColorSource(source), m_basis, inputs.front(), inputs.back(), stop), area,
            stop);
        return m_stabilizer.restore(m_basis.toRgb(clean));
    }

private:
    const Imaging::Stage& m_input;
    Recipe m_recipe;
    Stabilizer m_stabilizer;
    OpponentBasis m_basis;
    MultiScaleFilter m_filter;
};

} // namespace

std::unique_ptr<Imaging::Stage> makeDenoiseStage(const Imaging::Stage& fullColor, const PerChannel& whiteBalance,
                                                 const NoiseModel& noise, const DenoiseSettings& settings,
                                                 FullColorOrigin origin)
{
    return std::make_unique<FullColorDenoiseStage>(fullColor, whiteBalance, noise, settings, origin);
}

} // namespace Arvo::Denoise
