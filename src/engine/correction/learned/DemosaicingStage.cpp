#include "engine/correction/learned/DemosaicingStage.h"

#include "engine/correction/denoise/NoiseModel.h"
#include "engine/correction/denoise/Stabilizer.h"
#include "engine/correction/denoise/Stages.h"
#include "engine/correction/learned/NetworkColours.h"

#include <algorithm>
#include <cmath>

namespace Arvo::Learned {
namespace {

using Imaging::Area;
using Imaging::RgbTile;

/// The settings of the full-colour denoising after the network. A Bayer file is denoised with NeoKLAR's passes, which
/// score as well as the method's own there in less time. An X-Trans file is denoised with the passes of the method
/// that renders it: the full-colour denoiser sees no filter to hand it over by.
Denoise::DenoiseSettings fullColorSettings(Denoise::DenoiseSettings settings, const Imaging::ColorFilter& filter)
{
    settings.method = filter.isXTrans() ? Denoise::renderedMethod(settings.method, true) : Denoise::Method::NeoKlar;
    return settings;
}

/// The noise that the full-colour denoiser is told after either network: the measured noise, its colour raised to a
/// sensor's at ISO 400, 16,000 electrons at white and 1.5 in the dark. The networks leave less false colour than the
/// hand-made demosaicing, whose floor of ISO 1600 takes the fine colour that they kept; a clean file whose colour was
/// told that floor scored lower than the same photograph with more noise, told its own. This floor lies at or below
/// the noise that a file of ISO 400 or more measures, so the noise told grows with the noise of the file. The X-Trans
/// network's luminance is told as measured; the Bayer network's a quarter of the way from the measured one to the
/// hand-made path's floor, as a power of their ratio, since it leaves the luminance's grain otherwise than the
/// hand-made demosaicing does: told the measured one, the passes left too much of it on a faint grey weave in a clean
/// photograph. The figures that chose these are in train/LOG.md.
Denoise::NoiseModel noiseAfterNetwork(const Imaging::Mosaic& mosaic, const Denoise::NoiseModel& given)
{
    constexpr double kElectrons = 16000, kReadElectrons = 1.5;
    Denoise::NoiseModel told = Denoise::withFloor(Denoise::measuredNoise(mosaic, given), kElectrons, kReadElectrons);
    if (mosaic.filter.isXTrans())
        return told;
    const auto greenDeviation = [](const Denoise::NoiseModel& model) {
        return std::sqrt(model.channels[Imaging::Green].variance(model.typicalLevel));
    };
    const float luminance = std::pow(given.luminanceShare, 0.75f) * greenDeviation(given);
    told.luminanceShare = std::min(1.0f, luminance / greenDeviation(told));
    return told;
}

/// The mosaic demosaiced by a network, then denoised in full colour: the network leaves none of the false colour for
/// which the noise of a clean file is raised before the hand-made demosaicing.
///
/// Either is denoised with the noise that was measured, its colour raised to a lower floor than the hand-made path's
/// (noiseAfterNetwork); `noise`, the noise the file is given, sets the Bayer network's luminance.
class DemosaicingStage final : public Imaging::Stage
{
public:
    DemosaicingStage(const Imaging::Mosaic& mosaic, const Denoise::NoiseModel& noise,
                     const Denoise::DenoiseSettings& settings, const DemosaicNetwork& network)
        : m_demosaiced(makeNetworkColours(mosaic, noise, settings, network))
        , m_denoised(Denoise::makeDenoiseStage(*m_demosaiced, mosaic.whiteBalance, noiseAfterNetwork(mosaic, noise),
                                               fullColorSettings(settings, mosaic.filter),
                                               mosaic.filter.isXTrans() ? Denoise::FullColorOrigin::XTransNetwork
                                                                        : Denoise::FullColorOrigin::Any))
    {}

    Area bounds() const override { return m_demosaiced->bounds(); }
    int preferredTileSize() const override { return m_denoised->preferredTileSize(); }
    int mostTilesInFlight() const override { return m_denoised->mostTilesInFlight(); }
    void prepare(const Area& area) const override { m_denoised->prepare(area); }
    RgbTile render(const Area& area, const std::stop_token& stop) const override
    {
        return m_denoised->render(area, stop);
    }

private:
    /// What the denoising reads.
    std::unique_ptr<Imaging::Stage> m_demosaiced;
    std::unique_ptr<Imaging::Stage> m_denoised;
};

} // namespace

float measuredGreenNoise(const Imaging::Mosaic& mosaic, const Denoise::NoiseModel& noise)
{
    return noise.luminanceShare / Denoise::Stabilizer(noise, mosaic.whiteBalance).white();
}

std::unique_ptr<Imaging::Stage> makeDemosaicingStage(const Imaging::Mosaic& mosaic, const Denoise::NoiseModel& noise,
                                                     const Denoise::DenoiseSettings& settings,
                                                     const DemosaicNetwork& network)
{
    return std::make_unique<DemosaicingStage>(mosaic, noise, settings, network);
}

} // namespace Arvo::Learned
