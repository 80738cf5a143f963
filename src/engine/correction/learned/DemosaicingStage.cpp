#include "engine/correction/learned/DemosaicingStage.h"

#include "engine/correction/denoise/NoiseModel.h"
#include "engine/correction/denoise/Stabilizer.h"
#include "engine/correction/denoise/Stages.h"
#include "engine/correction/learned/BlendedStage.h"
#include "engine/correction/learned/NetworkColours.h"

#include <algorithm>
#include <cmath>

namespace Arvo::Learned {
namespace {

using Imaging::Area;
using Imaging::RgbTile;

/// The noise that the full-colour denoiser is told after the network: the noise the file is given, its colour
/// raised to the floor, and its luminance a quarter of the way from the measured one to the floor, as a power of their
/// ratio. The network leaves the luminance's grain otherwise than the hand-made demosaicing does: told the measured
/// one, the passes left too much of it on a faint grey weave in a clean photograph.
Denoise::NoiseModel noiseAfterNetwork(Denoise::NoiseModel noise)
{
    noise.luminanceShare = std::pow(noise.luminanceShare, 0.75f);
    return noise;
}

/// The settings of the full-colour denoising after the network. A Bayer file is denoised with NeoKLAR's passes, which
/// score as well as the method's own there in less time. An X-Trans file is denoised with the passes of the method
/// that renders it: the full-colour denoiser sees no filter to hand it over by.
Denoise::DenoiseSettings fullColorSettings(Denoise::DenoiseSettings settings, const Imaging::ColorFilter& filter)
{
    settings.method = filter.isXTrans() ? Denoise::renderedMethod(settings.method, true) : Denoise::Method::NeoKlar;
    return settings;
}

/// The mosaic demosaiced by a network, then denoised in full colour: the network leaves none of the false colour for
/// which the noise of a clean file is raised before the hand-made demosaicing.
///
/// A Bayer file is denoised with the noise it is given, its colour raised to the floor, as the hand-made path does
/// (noiseAfterNetwork): the Bayer network leaves faint colour of its own, which that takes out.
///
/// An X-Trans file is denoised with the noise that was measured, where that is steady. Where it is low, the mosaic's
/// texture makes up most of it, and the full-colour denoising of that much noise takes detail that the network kept:
/// below kSteadyNoise the result fades into that of the denoising told the noise as a Bayer file's is, until at
/// kUnsteadyNoise that one stands alone. The figures that chose all three are in train/LOG.md.
class DemosaicingStage final : public Imaging::Stage
{
public:
    DemosaicingStage(const Imaging::Mosaic& mosaic, const Denoise::NoiseModel& noise,
                     const Denoise::DenoiseSettings& settings, const DemosaicNetwork& network)
        : m_demosaiced(makeNetworkColours(mosaic, noise, settings, network))
        , m_measuredShare(mosaic.filter.isXTrans() ? std::clamp((measuredGreenNoise(mosaic, noise) - kUnsteadyNoise)
                                                                    / (kSteadyNoise - kUnsteadyNoise),
                                                                0.0f, 1.0f)
                                                   : 0.0f)
    {
        const Denoise::DenoiseSettings fullColor = fullColorSettings(settings, mosaic.filter);
        if (m_measuredShare > 0)
            m_toldMeasured =
                Denoise::makeDenoiseStage(*m_demosaiced, mosaic.whiteBalance, Denoise::measureNoise(mosaic), fullColor);
        if (m_measuredShare < 1)
            m_toldRaised =
                Denoise::makeDenoiseStage(*m_demosaiced, mosaic.whiteBalance, noiseAfterNetwork(noise), fullColor);
    }

    Area bounds() const override { return m_demosaiced->bounds(); }
    int preferredTileSize() const override { return either().preferredTileSize(); }
    int mostTilesInFlight() const override { return either().mostTilesInFlight(); }
    void prepare(const Area& area) const override { m_demosaiced->prepare(area); }
    RgbTile render(const Area& area, const std::stop_token& stop) const override
    {
        if (!m_toldRaised)
            return m_toldMeasured->render(area, stop);
        RgbTile result = m_toldRaised->render(area, stop);
        if (!m_toldMeasured)
            return result;
        blendTowards(result, m_toldMeasured->render(area, stop), m_measuredShare, area);
        return result;
    }

private:
    static constexpr float kUnsteadyNoise = 0.001f, kSteadyNoise = 0.003f;

    const Imaging::Stage& either() const { return m_toldRaised ? *m_toldRaised : *m_toldMeasured; }

    /// What the denoising reads.
    std::unique_ptr<Imaging::Stage> m_demosaiced;
    /// How much of the result is that of the denoising told the measured noise; the rest is that told the raised.
    float m_measuredShare;
    std::unique_ptr<Imaging::Stage> m_toldMeasured;
    std::unique_ptr<Imaging::Stage> m_toldRaised;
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
