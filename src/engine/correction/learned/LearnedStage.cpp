#include "engine/correction/learned/LearnedStage.h"

#include "engine/correction/denoise/DenoiseStage.h"
#include "engine/correction/denoise/NoiseModel.h"
#include "engine/correction/denoise/Stages.h"
#include "engine/correction/learned/CellGrid.h"
#include "engine/correction/learned/Network.h"
#include "engine/correction/learned/PieceCache.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <span>
#include <stdexcept>
#include <string_view>

namespace Arvo::Learned {
namespace {

/// Below this share of the deviation that it was raised to, a file's noise counts as raised: a file at about the
/// floor, whose read noise alone was raised a little, is served by the network of its band.
constexpr float kRaisedShare = 0.9f;

constexpr std::array<std::string_view, 5> kMethodNames{"Norv", "Klar", "NeoKlar", "NeoKlarQM", "NeoKlarQM2s"};

/// The network learned to correct the hand-made result at the sliders' defaults, and so tempers a slider that is set
/// to smooth harder. Above its default a slider hands ever more of its axis to the hand-made denoiser, which has it
/// all at the slider's top.
float networkShare(int slider, int standard)
{
    const float position = float(std::clamp(slider, 0, 100)), neutral = float(standard);
    return position <= neutral ? 1 : 1 - (position - neutral) / (100 - neutral);
}

/// Corrects the hand-made result on the stabilised scale, or an earlier estimate (Denoise::Pilot), which then serves
/// as the pilot of the last Wiener pass at full size, so that the pass reads its gains from the network's answer. The
/// network sees the colours divided by the white, so that every exposure and every camera look alike, and the rest in
/// deviations of the noise, in which it also answers.
class LearnedStage final : public Imaging::Stage
{
public:
    LearnedStage(const Imaging::Mosaic& mosaic, const Denoise::NoiseModel& noise,
                 const Denoise::DenoiseSettings& settings, std::span<const Network> networks)
        : m_network(servingOf(mosaic, noise, networks))
        , m_handmade(mosaic, noise, settings,
                     m_network.guidesLastPass() ? Denoise::Pilot::Learned : Denoise::Pilot::HandMade)
        , m_grid(mosaic.filter, m_network.cell())
        , m_border(m_network.guidesLastPass() ? m_handmade.filter().lastBorder() : 0)
        , m_pieces(pieceMaker(), paddedPixels(m_handmade.bounds()), pieceSizeFor(settings.method),
                   std::min(Imaging::coreCount(), mostTilesInFlightFor(mosaic.filter)))
        , m_white(m_handmade.stabilizer().white())
        , m_shares{networkShare(settings.luminance, kDefaults.luminance) * raisedNoiseShare(noise, 1),
                   networkShare(settings.chrominance, kDefaults.chrominance) * raisedNoiseShare(noise, 0.5f)}
    {
        // A network that learned on raised noise is told the noise that was measured, and reads the mosaic in
        // deviations of the raised noise.
        const float told = m_network.learnedOnRaisedNoise() ? noise.luminanceShare : 1;
        for (int channel = 0; channel < 3; ++channel) {
            const float sigma = m_handmade.stabilizer().sigmas()[channel];
            m_noise[channel] = m_network.noiseFeature(told * sigma / m_white);
            m_scales[channel] = m_network.scaleFor(sigma, m_white);
        }
    }

    Area bounds() const override { return m_handmade.bounds(); }
    /// Smaller than the hand-made pieces: the network's layers take more memory for each pixel than the hand-made
    /// stage, and its border costs it less than the hand-made stage's own.
    int preferredTileSize() const override { return kTileSize; }
    int mostTilesInFlight() const override { return mostTilesInFlightFor(m_handmade.mosaic().filter); }

    void prepare(const Area& area) const override { m_pieces.prepare(paddedPixels(area)); }

    RgbTile render(const Area& area, const std::stop_token& stop) const override
    {
        const Denoise::Stabilizer& stabilizer = m_handmade.stabilizer();
        const Area corrected = area.grown(m_border);
        const Area wanted = m_grid.cellsCovering(corrected);
        const Area cells = m_network.inputFor(wanted);
        // The hand-made result over the network's wide border is let go of before the network runs.
        Tensor input = [&] {
            const Area pixels = m_grid.pixelsOf(cells);
            const RgbTile base = m_pieces.read(pixels, stop);
            return m_grid.input(base, m_handmade.readRepaired(pixels), cells, 1 / m_white, m_scales);
        }();
        const Tensor correction = m_network.run(std::move(input), m_noise, wanted, stop);
        // The pieces are still at hand, and the tiles in flight hold less at once where the border goes first.
        const RgbTile base = m_pieces.read(corrected, stop);
        RgbTile result = m_grid.corrected(base, correction, corrected, m_scales[Imaging::Green], m_shares);
        if (m_network.guidesLastPass()) {
            const Denoise::OpponentBasis& basis = m_handmade.basis();
            result = basis.toRgb(m_handmade.finish(basis.fromRgb(base), basis.fromRgb(result), area, stop));
        }
        return stabilizer.restore(result);
    }

private:
    static constexpr Denoise::DenoiseSettings kDefaults{};
    /// Measured at 24 MP on 8 cores: larger tiles or pieces take more memory, smaller ones more time. A larger tile
    /// with the network's border, 44 pixels on each side, reaches into three rows of pieces, of which the cache keeps
    /// two: at 512 with pieces of 576, 160 pieces were made for 88, and NeoKLAR took 40 % more time on 3 threads.
    static constexpr int kTileSize = 384;
    /// Each tile in flight holds tens of MiB of the network's layers and of the pieces it makes: without a bound the
    /// peak would grow with the cores, past what the method may take on a large machine. An X-Trans tile holds more,
    /// in the wider network and the third Wiener pass at full size, and those files have time to spare against their
    /// limit: on the 24 MP X-Trans file the whole program took 778 MiB at its peak for NeoKLAR with 8 in flight, 703
    /// MiB with 7, and 15.9 s against 17.9 s on 8 cores.
    static int mostTilesInFlightFor(const Imaging::ColorFilter& filter) { return filter.isXTrans() ? 7 : 8; }

    /// How much of the network's correction a file cleaner than the floor that demosaicing sets gets, where `power`
    /// says how fast it fades. Such a file is denoised as if it had more noise than it has. A network that learned
    /// only on files as noisy as they are, told that much, would smooth away detail that stands out of the real
    /// noise, and tint what is burnt out: its correction fades as the noise that was measured, that of colour less,
    /// and the hand-made passes serve the rest. One that learned on such files with their noise raised as here
    /// corrects them whole, down to the least noise it learned on; a cleaner file, such as one that shows no noise at
    /// all, lies beyond what it knows, and gets less.
    float raisedNoiseShare(const Denoise::NoiseModel& noise, float power) const
    {
        if (!m_network.learnedOnRaisedNoise())
            return std::pow(noise.luminanceShare, power);
        // Green's noise on the stabilised scale is 1, and so relative to its white the inverse of that white.
        const float measured = noise.luminanceShare / m_handmade.stabilizer().white();
        return std::pow(std::min(1.0f, measured / m_network.leastNoiseLearned()), power);
    }

    /// The network of `networks` whose cells fit the mosaic's filter and that serves its noise.
    static const Network& servingOf(const Imaging::Mosaic& mosaic, const Denoise::NoiseModel& noise,
                                    std::span<const Network> networks)
    {
        // Green's noise on the stabilised scale is 1, and so relative to its white the inverse of that white.
        const Network* network =
            Network::serving(networks, mosaic.filter, 1 / Denoise::Stabilizer(noise, mosaic.whiteBalance).white(),
                             noise.luminanceShare < kRaisedShare);
        if (!network)
            throw std::invalid_argument("No network works on the cells of this colour filter");
        return *network;
    }

    /// NeoKLAR QM2s reaches further at full size, and so redoes a wider border for each piece. For the others,
    /// pieces of 576 pixels took 80 MiB more and no less time, also where the network guides the last pass (on 3
    /// threads at ISO 6400, 1 to 2 % less processor time and 50 MiB more); on an X-Trans file, whose network reaches
    /// further, 25 % less time but 60 MiB more, too near the limit of memory.
    static int pieceSizeFor(Denoise::Method method) { return method == Denoise::Method::NeoKlarQM2s ? 576 : 448; }

    /// The pixels whose input the network needs to correct an area.
    Area paddedPixels(const Area& area) const
    {
        return m_grid.pixelsOf(m_network.inputFor(m_grid.cellsCovering(area.grown(m_border))));
    }

    /// What the network corrects: the hand-made result, or the pilot of its last pass.
    PieceCache::Maker pieceMaker() const
    {
        if (m_network.guidesLastPass())
            return [this](const Area& area, const std::stop_token& stop) {
                return m_handmade.renderPilotStabilized(area, stop);
            };
        return
            [this](const Area& area, const std::stop_token& stop) { return m_handmade.renderStabilized(area, stop); };
    }

    const Network& m_network;
    Denoise::DenoiseStage m_handmade;
    CellGrid m_grid;
    /// How far the last pass reaches into the network's answer, where that is its pilot.
    int m_border;
    PieceCache m_pieces;
    float m_white;
    CellGrid::Shares m_shares;
    std::array<float, 3> m_noise;
    /// The deviations in which the network reads the mosaic and answers.
    std::array<float, 3> m_scales;
};

/// Green's noise relative to white, as measured: the noise of the file, raised or not, over its white on the
/// stabilised scale, where green's noise is 1.
float measuredGreenNoise(const Imaging::Mosaic& mosaic, const Denoise::NoiseModel& noise)
{
    return noise.luminanceShare / Denoise::Stabilizer(noise, mosaic.whiteBalance).white();
}

/// The noise that the full-colour denoiser is told after the network: the noise the file is given, its colour
/// raised to the floor, and its luminance a quarter of the way from the measured one to the floor, as a power of their
/// ratio. The network leaves the luminance's grain otherwise than the hand-made demosaicing does, and told the
/// measured one the passes left too much of it on a faint grey weave in a clean photograph: 1.06 thousandths of error
/// where 1 is allowed, with the network as it was early in its training. On the held-out photographs at a million
/// electrons at white, ISO 100, 400 and 1600 the quarter gave 37.89, 37.46, 37.02 and 35.47 dB then, the measured
/// luminance 37.93, 37.46, 37.00 and 35.47; with the five-layer network fully trained the quarter gave 38.06, 37.59,
/// 37.12 and 35.54, the measured luminance 38.10, 37.59, 37.10 and 35.54, and the weave passed with either.
Denoise::NoiseModel noiseAfterNetwork(Denoise::NoiseModel noise)
{
    noise.luminanceShare = std::pow(noise.luminanceShare, 0.75f);
    return noise;
}

/// The settings of the full-colour denoising after the network. A Bayer file is denoised with NeoKLAR's passes, for
/// the limits of time of NeoKLAR QM and NeoKLAR QM2s: with the network of eight layers on cells, on the held-out
/// photographs at ISO 100, a million electrons at white and ISO 1600 they gave 37.68, 37.73 and 35.60 dB
/// against 37.69, 37.74 and 35.64 with NeoKLAR QM2s's own (the denoising told the file's own noise), for 1.4 s less at
/// 24 MP on 8 cores. An X-Trans file is denoised with the passes of the method that renders it: the full-colour
/// denoiser sees no filter to hand it over by.
Denoise::DenoiseSettings fullColorSettings(Denoise::DenoiseSettings settings, const Imaging::ColorFilter& filter)
{
    settings.method = filter.isXTrans() ? Denoise::renderedMethod(settings.method, true) : Denoise::Method::NeoKlar;
    return settings;
}

/// The mosaic demosaiced by a network, then denoised in full colour: the network leaves none of the false colour for
/// which the noise of a clean file is raised before the hand-made demosaicing.
///
/// A Bayer file is denoised with the noise it is given, its colour raised to the floor, as the hand-made path does
/// (noiseAfterNetwork): the Bayer network leaves faint colour of its own, which that takes out. With the network of
/// eight layers, on the held-out photographs at a million electrons at white, ISO 100 and ISO 1600 it gave 38.12,
/// 37.63 and 35.61 dB, against 37.73, 37.68 and 35.60 with the measured noise, the result fading into the network's
/// below a measure of 0.003; and on a synthetic dark rock against a deep blue sky, a million electrons had scored below
/// ISO 1600 with those.
///
/// An X-Trans file is denoised with the noise that was measured, where that is steady. Where it is low, the mosaic's
/// texture makes up most of it: on the held-out photographs at a million electrons at white (a true deviation of
/// 0.0005 of white) it measured 0.0014 to 0.0026, at the bench's ISO 100 (0.0025) 0.0030 to 0.0036, and the
/// full-colour denoising of that much noise took 0.8 dB off what the network had made of the first. Below
/// kSteadyNoise the result fades into that of the denoising told the noise as a Bayer file's is, until at
/// kUnsteadyNoise that one stands alone. It had faded into the network's own answer, and a mottled glass of the
/// held-out photographs then scored 0.6 dB lower at a million electrons than at ISO 1600 with NeoKLAR QM. Told the
/// noise as Bayer files are at every level, the held-out X-Trans files scored 37.99, 37.57 and 35.41 dB at a million
/// electrons, ISO 100 and 1600 (37.73, 37.61 and 35.41 fading into the network's answer), but the bench's eight lost
/// 0.38 dB at ISO 100.
class NetworkDemosaicedStage final : public Imaging::Stage
{
public:
    NetworkDemosaicedStage(const Imaging::Mosaic& mosaic, const Denoise::NoiseModel& noise,
                           const Denoise::DenoiseSettings& settings, const DemosaicNetwork& network)
        : m_demosaiced(makeNetworkDemosaicStage(mosaic, noise, settings, network))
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
        const RgbTile measured = m_toldMeasured->render(area, stop);
        for (int channel = 0; channel < 3; ++channel)
            for (int y = area.y; y < area.bottom(); ++y) {
                float* row = &result[channel].at(area.x, y);
                const float* other = &measured[channel].at(area.x, y);
                for (int i = 0; i < area.width; ++i)
                    row[i] += m_measuredShare * (other[i] - row[i]);
            }
        return result;
    }

private:
    static constexpr float kUnsteadyNoise = 0.002f, kSteadyNoise = 0.003f;

    const Imaging::Stage& either() const { return m_toldRaised ? *m_toldRaised : *m_toldMeasured; }

    /// What the denoising reads.
    std::unique_ptr<Imaging::Stage> m_demosaiced;
    /// How much of the result is that of the denoising told the measured noise; the rest is that told the raised.
    float m_measuredShare;
    std::unique_ptr<Imaging::Stage> m_toldMeasured;
    std::unique_ptr<Imaging::Stage> m_toldRaised;
};

/// The most work for each pixel (DemosaicNetwork::work()) that a method's limit of time leaves room for in a Bayer
/// network, whose layers work on cells; a method takes the network of most work within it. On the 24 MP file at ISO 100
/// on 8 cores, against dcraw_emu in the same runs: NeoKLAR with a network of eight layers of 32 channels (20,640) took
/// 2.88 to 3.18 s against 1.09 to 1.14, and 3.06 to 3.39 s against 1.15 to 1.24; with its network of nine (22,944) 4.10
/// to 4.66 s against 1.36 to 1.63 on a slower day, where the eight took 3.95 to 4.54; with one of five layers of 48
/// (29,700) and Norv's faster passes after it 2.78 to 3.66 s against 0.97 to 1.59, and with the five layers of 64
/// channels (50,496) 4.0 times as long by the best of three runs, against a limit of 3; NeoKLAR QM 4.0 times with
/// those, against 4.5, and 4.4 with the eight layers of 64 (77,144); NeoKLAR QM2s 5.3 times with those, against 7. An
/// X-Trans network is the only one of its filter, and is taken whatever its work.
double mostWorkOnCells(Denoise::Method method)
{
    switch (method) {
    case Denoise::Method::NeoKlar:
        return 25'000;
    case Denoise::Method::NeoKlarQM:
        return 60'000;
    default:
        return INFINITY;
    }
}

} // namespace

bool isLearned(Denoise::Method method)
{
    constexpr std::string_view kLearned = BRISA_LEARNED_METHODS;
    const std::string_view name = kMethodNames[std::size_t(method)];
    for (std::size_t start = 0; start <= kLearned.size();) {
        const std::size_t end = std::min(kLearned.find(',', start), kLearned.size());
        if (kLearned.substr(start, end - start) == name)
            return true;
        start = end + 1;
    }
    return false;
}

namespace {

/// Whether a demosaicing network may serve the method, as it renders a file of this filter.
bool demosaicingMayServe(const Imaging::Mosaic& mosaic, const Denoise::DenoiseSettings& settings,
                         bool (*learned)(Denoise::Method))
{
    using Denoise::Method;
    // NeoKLAR QM2s hands X-Trans files over to NeoKLAR QM, network and all.
    const Method method = Denoise::renderedMethod(settings.method, mosaic.filter.isXTrans());
    const bool served = method == Method::NeoKlar || method == Method::NeoKlarQM || method == Method::NeoKlarQM2s;
    return served && learned(settings.method);
}

} // namespace

const DemosaicNetwork* demosaicNetworkFor(const Imaging::Mosaic& mosaic, const Denoise::NoiseModel& noise,
                                          const Denoise::DenoiseSettings& settings,
                                          std::span<const DemosaicNetwork> demosaicing,
                                          bool (*learned)(Denoise::Method))
{
    if (!demosaicingMayServe(mosaic, settings, learned))
        return nullptr;
    const Denoise::Method method = Denoise::renderedMethod(settings.method, mosaic.filter.isXTrans());
    // The networks learned on files of at most 6 electrons of read noise at 2,000 at white. An old camera's dark can
    // be far noisier than its brighter levels let the measure at white show (the Kodak DC120's: 0.0086 of white, at a
    // measure of 0.0097 in all): the networks turned that into a coarse grain on its chart's dark patches, a deviation
    // of 284 levels of 65,535 in green on the red patch, which the passes after them left and the hand-made path,
    // at 28, smooths away.
    constexpr float kMostReadNoise = 0.003f;
    if (noise.channels[Imaging::Green].read > kMostReadNoise * kMostReadNoise)
        return nullptr;
    const float measured = measuredGreenNoise(mosaic, noise);
    const double mostWork = mostWorkOnCells(method);
    const DemosaicNetwork* chosen = nullptr;
    for (const DemosaicNetwork& network : demosaicing) {
        if (!network.fits(mosaic.filter) || measured > network.mostNoiseServed()
            || (network.onCells() && network.work() > mostWork))
            continue;
        if (!chosen || network.work() > chosen->work())
            chosen = &network;
    }
    return chosen;
}

std::unique_ptr<Imaging::Stage> makeDenoisingStage(const Imaging::Mosaic& mosaic, const Denoise::NoiseModel& noise,
                                                   const Denoise::DenoiseSettings& settings,
                                                   bool (*learned)(Denoise::Method))
{
    // Preparing the built-in networks takes a core some 40 ms before the first tile, which neither the hand-made
    // methods nor a file noisier than any network serves need wait for.
    const bool mayServe = demosaicingMayServe(mosaic, settings, learned)
                          && measuredGreenNoise(mosaic, noise) <= DemosaicNetwork::mostNoiseServedBuiltIn();
    return makeDenoisingStage(mosaic, noise, settings, learned,
                              mayServe ? DemosaicNetwork::builtIn() : std::span<const DemosaicNetwork>());
}

std::unique_ptr<Imaging::Stage> makeDenoisingStage(const Imaging::Mosaic& mosaic, const Denoise::NoiseModel& noise,
                                                   const Denoise::DenoiseSettings& settings,
                                                   bool (*learned)(Denoise::Method),
                                                   std::span<const DemosaicNetwork> demosaicing)
{
    if (const DemosaicNetwork* network = demosaicNetworkFor(mosaic, noise, settings, demosaicing, learned))
        return std::make_unique<NetworkDemosaicedStage>(mosaic, noise, settings, *network);
    // X-Trans files are learned only where a network of X-Trans cells is built in.
    const auto fits = [&](const Network& network) { return CellGrid::fits(mosaic.filter, network.cell()); };
    if (!learned(settings.method) || std::ranges::none_of(Network::builtIn(), fits))
        return Denoise::makeDenoiseStage(mosaic, noise, settings);
    return makeLearnedStage(mosaic, noise, settings, Network::builtIn());
}

std::unique_ptr<Imaging::Stage> makeLearnedStage(const Imaging::Mosaic& mosaic, const Denoise::NoiseModel& noise,
                                                 const Denoise::DenoiseSettings& settings,
                                                 std::span<const Network> networks)
{
    return std::make_unique<LearnedStage>(mosaic, noise, settings, networks);
}

} // namespace Arvo::Learned
