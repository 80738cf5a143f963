#include "engine/correction/learned/Routing.h"

#include "engine/correction/denoise/NoiseModel.h"
#include "engine/correction/denoise/Stages.h"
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

/// The most work for each pixel (DemosaicNetwork::work()) that a method's limit of time leaves room for in a Bayer
/// network, whose layers work on cells; a method takes the network of most work within it (the times that set these
/// are in train/LOG.md). An X-Trans network is the only one of its filter, and is taken whatever its work.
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

/// Around the most noise that a demosaicing network serves, within this share of it either way, a file's result
/// fades from the network's path into the correctors': the noise measured in a clean photograph of strong fine
/// texture is mostly the texture, and moves from one sample of the noise to the next across that bound.
constexpr float kFadeShare = 0.1f;

/// How much of the result the demosaicing network's path gives, at the measured noise.
float demosaicingShare(float measured, float mostServed)
{
    return std::clamp((mostServed * (1 + kFadeShare) - measured) / (2 * kFadeShare * mostServed), 0.0f, 1.0f);
}

/// Two results of the same mosaic, the second's share of the way from the first.
class BlendedStage final : public Imaging::Stage
{
public:
    BlendedStage(std::unique_ptr<Imaging::Stage> first, std::unique_ptr<Imaging::Stage> second, float share)
        : m_first(std::move(first))
        , m_second(std::move(second))
        , m_share(share)
    {}

    Area bounds() const override { return m_first->bounds(); }
    int preferredTileSize() const override
    {
        return std::min(m_first->preferredTileSize(), m_second->preferredTileSize());
    }
    int mostTilesInFlight() const override
    {
        const int first = m_first->mostTilesInFlight(), second = m_second->mostTilesInFlight();
        return first == 0 || second == 0 ? std::max(first, second) : std::min(first, second);
    }
    void prepare(const Area& area) const override
    {
        m_first->prepare(area);
        m_second->prepare(area);
    }
    RgbTile render(const Area& area, const std::stop_token& stop) const override
    {
        RgbTile result = m_first->render(area, stop);
        const RgbTile second = m_second->render(area, stop);
        for (int channel = 0; channel < 3; ++channel)
            for (int y = area.y; y < area.bottom(); ++y) {
                float* row = &result[channel].at(area.x, y);
                const float* other = &second[channel].at(area.x, y);
                for (int i = 0; i < area.width; ++i)
                    row[i] += m_share * (other[i] - row[i]);
            }
        return result;
    }

private:
    std::unique_ptr<Imaging::Stage> m_first;
    std::unique_ptr<Imaging::Stage> m_second;
    float m_share;
};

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
    // The networks learned on files of at most 6 electrons of read noise at 2,000 at white; an old camera's dark can
    // be far noisier than its brighter levels show, and the networks turn that into a coarse grain that the hand-made
    // path smooths away.
    constexpr float kMostReadNoise = 0.003f;
    if (noise.channels[Imaging::Green].read > kMostReadNoise * kMostReadNoise)
        return nullptr;
    const float measured = measuredGreenNoise(mosaic, noise);
    const double mostWork = mostWorkOnCells(method);
    const DemosaicNetwork* chosen = nullptr;
    for (const DemosaicNetwork& network : demosaicing) {
        if (!network.fits(mosaic.filter) || demosaicingShare(measured, network.mostNoiseServed()) <= 0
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
    // For measuring the joint network through the whole engine (arvo_develop's joint=FILE); no choice of the user's.
    if (const char* const weights = std::getenv("ARVO_JOINT_WEIGHTS");
        weights && *weights && mosaic.filter.period() == 2)
        return makeJointStage(mosaic, noise, settings, jointNetworkFrom(weights));
    // Preparing the built-in networks takes a core tens of milliseconds before the first tile, which neither the
    // hand-made methods nor a file noisier than any network serves need wait for.
    const bool mayServe =
        demosaicingMayServe(mosaic, settings, learned)
        && demosaicingShare(measuredGreenNoise(mosaic, noise), DemosaicNetwork::mostNoiseServedBuiltIn()) > 0;
    return makeDenoisingStage(mosaic, noise, settings, learned,
                              mayServe ? DemosaicNetwork::builtIn() : std::span<const DemosaicNetwork>());
}

std::unique_ptr<Imaging::Stage> makeDenoisingStage(const Imaging::Mosaic& mosaic, const Denoise::NoiseModel& noise,
                                                   const Denoise::DenoiseSettings& settings,
                                                   bool (*learned)(Denoise::Method),
                                                   std::span<const DemosaicNetwork> demosaicing)
{
    // X-Trans files are learned only where a network of X-Trans cells is built in.
    const auto fits = [&](const Network& network) { return CellGrid::fits(mosaic.filter, network.cell()); };
    const auto corrected = [&] {
        if (!learned(settings.method) || std::ranges::none_of(Network::builtIn(), fits))
            return Denoise::makeDenoiseStage(mosaic, noise, settings);
        return makeCorrectorStage(mosaic, noise, settings, Network::builtIn());
    };
    const DemosaicNetwork* network = demosaicNetworkFor(mosaic, noise, settings, demosaicing, learned);
    if (!network)
        return corrected();
    std::unique_ptr<Imaging::Stage> demosaiced = makeDemosaicingStage(mosaic, noise, settings, *network);
    const float share = demosaicingShare(measuredGreenNoise(mosaic, noise), network->mostNoiseServed());
    if (share >= 1)
        return demosaiced;
    return std::make_unique<BlendedStage>(corrected(), std::move(demosaiced), share);
}

} // namespace Arvo::Learned
