#include "engine/correction/learned/Routing.h"

#include "engine/correction/denoise/NoiseModel.h"
#include "engine/correction/denoise/Stages.h"
#include "engine/correction/learned/BlendedStage.h"
#include "engine/correction/learned/CellGrid.h"
#include "engine/correction/learned/CorrectorStage.h"
#include "engine/correction/learned/DemosaicingStage.h"
#include "engine/correction/learned/JointStage.h"
#include "engine/correction/learned/Network.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <span>
#include <string_view>

namespace Arvo::Learned {
namespace {

constexpr std::array<std::string_view, 5> kMethodNames{"Norv", "Klar", "NeoKlar", "NeoKlarQM", "NeoKlarQM2s"};

/// The most work for each pixel (DemosaicNetwork::work()) that a method's limit of time leaves room for in a network
/// whose layers work on cells; a method takes the network of most work within it (the times that set these are in
/// train/LOG.md). A network at full size does far more work than one on cells: it is taken, whatever its work, only
/// for a file that no network on cells within the method's bound fits. The Bayer bounds were timed on Bayer files, the
/// X-Trans ones on X-Trans files with the network on cells with four layers at full size (60,420), the largest timed
/// there. NeoKLAR takes that network too on an X-Trans file: no narrower one kept its quality there, and the one at
/// full size that did took some four times as long. Timed again once the program had grown faster, NeoKLAR on a Bayer
/// file still lies too near its limit with the five layers of 64 that NeoKLAR QM had before the fourteen of 48.
double mostWorkOnCells(Denoise::Method method, bool isXTrans)
{
    switch (method) {
    case Denoise::Method::NeoKlar:
        return isXTrans ? 61'000 : 25'000;
    case Denoise::Method::NeoKlarQM:
        return isXTrans ? 61'000 : 95'000;
    default:
        return INFINITY;
    }
}

/// The networks learned on files of at most 6 electrons of read noise at 2,000 at white; an old camera's dark can be
/// far noisier than its brighter levels show, and the networks turn that into a coarse grain that the hand-made path
/// smooths away. Green's deviation in the dark, relative to white.
constexpr float kMostReadNoise = 0.003f;

/// Within this share of the most noise a demosaicing network serves, either way, its result fades into the
/// correctors'. The measure of a clean photograph of strong fine texture is mostly its texture and may lie about that
/// bound, moving by a few percent from one sample of the noise to the next, while the network's path scores well above
/// the other's there: a narrower fade turns those few percent into too large a step of the result. The figures are in
/// train/LOG.md.
constexpr float kDemosaicingFade = 0.2f;

/// How much of the result a demosaicing network's path gives, for a file of this noise: none beyond the most noise it
/// serves or the most read noise, all below them, and about either the result fades from the one path into the other
/// (kDemosaicingFade, kFadeShare).
struct DemosaicingShares
{
    float byNoise;
    float byReadNoise;

    float whole() const { return byNoise * byReadNoise; }
};

DemosaicingShares demosaicingShares(const Imaging::Mosaic& mosaic, const Denoise::NoiseModel& noise, float mostServed)
{
    const float read = std::sqrt(noise.channels[Imaging::Green].read);
    return {1 - shareBeyond(measuredGreenNoise(mosaic, noise), mostServed, kDemosaicingFade),
            1 - shareBeyond(read, kMostReadNoise)};
}

float demosaicingShare(const Imaging::Mosaic& mosaic, const Denoise::NoiseModel& noise, float mostServed)
{
    return demosaicingShares(mosaic, noise, mostServed).whole();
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
                                          bool (*learned)(Denoise::Method), bool withinTime)
{
    if (!demosaicingMayServe(mosaic, settings, learned))
        return nullptr;
    const Denoise::Method method = Denoise::renderedMethod(settings.method, mosaic.filter.isXTrans());
    const double mostWork = withinTime ? mostWorkOnCells(method, mosaic.filter.isXTrans()) : INFINITY;
    // Of the networks that fit the file and serve its noise, those on cells that the method has time for, and those
    // at full size, each the one of most work.
    const DemosaicNetwork *onCells = nullptr, *fullSize = nullptr;
    for (const DemosaicNetwork& network : demosaicing) {
        if (!network.fits(mosaic.filter) || demosaicingShare(mosaic, noise, network.mostNoiseServed()) <= 0)
            continue;
        const DemosaicNetwork*& chosen = network.onCells() ? onCells : fullSize;
        if ((!network.onCells() || network.work() <= mostWork) && (!chosen || network.work() > chosen->work()))
            chosen = &network;
    }
    // A method that has time for none on cells keeps the one at full size: the hand-made demosaicing would cost it
    // more than a decibel where there is little noise.
    return onCells ? onCells : fullSize;
}

std::unique_ptr<Imaging::Stage> makeDenoisingStage(const Imaging::Mosaic& mosaic, const Denoise::NoiseModel& noise,
                                                   const Denoise::DenoiseSettings& settings,
                                                   bool (*learned)(Denoise::Method))
{
    // For measuring the joint network through the whole engine (arvo_develop's joint=FILE); no choice of the user's.
    if (const char* const weights = std::getenv("ARVO_JOINT_WEIGHTS");
        weights && *weights && mosaic.filter.period() == 2)
        return makeJointStage(mosaic, noise, settings, jointNetworkFrom(weights));
    // The same for a blending network (arvo_develop's blend=FILE).
    if (const char* const weights = std::getenv("ARVO_BLEND_WEIGHTS");
        weights && *weights && mosaic.filter.period() == 2)
        return makeBlendingStage(mosaic, noise, settings, blendingNetworkFrom(weights));
    // The same for a demosaicing network that is not built in (arvo_develop's demosaic=FILE), which may do more work
    // than the method's time leaves room for.
    if (const char* const weights = std::getenv("ARVO_DEMOSAIC_WEIGHTS"); weights && *weights)
        return makeDenoisingStage(mosaic, noise, settings, learned, std::span(&DemosaicNetwork::fromFile(weights), 1),
                                  false);
    // Preparing the built-in networks takes a core tens of milliseconds before the first tile, which neither the
    // hand-made methods nor a file noisier than any network serves need wait for.
    const bool mayServe = demosaicingMayServe(mosaic, settings, learned)
                          && demosaicingShare(mosaic, noise, DemosaicNetwork::mostNoiseServedBuiltIn()) > 0;
    return makeDenoisingStage(mosaic, noise, settings, learned,
                              mayServe ? DemosaicNetwork::builtIn() : std::span<const DemosaicNetwork>());
}

std::unique_ptr<Imaging::Stage> makeDenoisingStage(const Imaging::Mosaic& mosaic, const Denoise::NoiseModel& noise,
                                                   const Denoise::DenoiseSettings& settings,
                                                   bool (*learned)(Denoise::Method),
                                                   std::span<const DemosaicNetwork> demosaicing, bool withinTime)
{
    // X-Trans files are learned only where a network of X-Trans cells is built in.
    const auto fits = [&](const Network& network) { return CellGrid::fits(mosaic.filter, network.cell()); };
    const auto corrected = [&](float leastDeviation) -> std::unique_ptr<Imaging::Stage> {
        // For measuring a network of X-Trans cells that is not built in (arvo_develop's xtrans=FILE); no choice of
        // the user's.
        if (const char* const weights = std::getenv("ARVO_XTRANS_WEIGHTS");
            weights && *weights && mosaic.filter.isXTrans() && learned(settings.method))
            return makeCorrectorStage(mosaic, noise, settings, std::span(&Network::fromFile(weights), 1),
                                      leastDeviation);
        if (!learned(settings.method) || std::ranges::none_of(Network::builtInToChoose(), fits))
            return Denoise::makeDenoiseStage(mosaic, noise, settings);
        return makeCorrectorStage(mosaic, noise, settings, Network::builtInToChoose(), leastDeviation);
    };
    const DemosaicNetwork* network = demosaicNetworkFor(mosaic, noise, settings, demosaicing, learned, withinTime);
    if (!network)
        return corrected(0);
    const DemosaicingShares shares = demosaicingShares(mosaic, noise, network->mostNoiseServed());
    std::vector<std::pair<std::unique_ptr<Imaging::Stage>, float>> stages;
    stages.emplace_back(makeDemosaicingStage(mosaic, noise, settings, *network), shares.whole());
    // Where the noise fades the network's path out, the correctors' takes over as it serves beyond the network's
    // bound, the bound of their own lowest band too: a clean file is not corrected there by a band's network that it
    // would never reach otherwise.
    if (shares.byNoise < 1)
        stages.emplace_back(corrected(network->mostNoiseServed() * (1 + kDemosaicingFade)), 1 - shares.byNoise);
    if (shares.byReadNoise < 1)
        stages.emplace_back(corrected(0), shares.byNoise * (1 - shares.byReadNoise));
    return blended(std::move(stages));
}

} // namespace Arvo::Learned
