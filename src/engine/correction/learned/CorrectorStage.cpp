#include "engine/correction/learned/CorrectorStage.h"

#include "engine/correction/denoise/DenoiseStage.h"
#include "engine/correction/denoise/NoiseModel.h"
#include "engine/correction/learned/BlendedStage.h"
#include "engine/correction/learned/CellGrid.h"
#include "engine/correction/learned/FeatureCells.h"
#include "engine/correction/learned/Network.h"
#include "engine/correction/learned/PieceCache.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <stdexcept>

namespace Arvo::Learned {
namespace {

/// Below this share of the deviation that it was raised to, a file's noise counts as raised: a file at about the
/// floor, whose read noise alone was raised a little, is served by the network of its band. Within a tenth of it
/// either way, the result fades from the one network's into the other's.
constexpr float kRaisedShare = 0.9f;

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
class CorrectorStage final : public Imaging::Stage
{
public:
    CorrectorStage(const Imaging::Mosaic& mosaic, const Denoise::NoiseModel& noise,
                   const Denoise::DenoiseSettings& settings, const Network& network)
        : m_network(network)
        , m_handmade(mosaic, noise, settings,
                     m_network.guidesLastPass() ? Denoise::Pilot::Learned : Denoise::Pilot::HandMade,
                     m_network.passes(), Denoise::Result::Corrected)
        , m_grid(mosaic.filter, m_network.cell())
        , m_border(m_network.guidesLastPass() ? m_handmade.filter().lastBorder() : 0)
        , m_pieces(pieceMaker(), paddedPixels(m_handmade.bounds()), pieceSizeFor(settings.method),
                   std::min(Imaging::coreCount(), kMostTilesInFlight))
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
        if (reachesWide())
            m_features.emplace(
                [this](const Area& cells, const std::stop_token& stop) { return firstLayer(cells, stop); },
                m_network.firstLayerFor(m_grid.cellsCovering(bounds().grown(m_border))), kFeatureCellWidth,
                kFeatureCellHeight, mostFeatureCellsKept());
    }

    Area bounds() const override { return m_handmade.bounds(); }
    /// Smaller than the hand-made pieces: the network's layers take more memory for each pixel than the hand-made
    /// stage, and its border costs it less than the hand-made stage's own. The X-Trans network of the filter's own
    /// passes reaches 144 pixels beyond a tile, and runs over three times the area of a tile of 384.
    int preferredTileSize() const override { return reachesWide() ? kWideReachTileSize : kTileSize; }
    int mostTilesInFlight() const override { return kMostTilesInFlight; }

    void prepare(const Area& area) const override
    {
        m_pieces.prepare(paddedPixels(area));
        m_handmade.prepare(paddedPixels(area));
        if (m_features)
            m_features->prepare(m_grid.cellsCovering(area.grown(m_border)));
    }

    RgbTile render(const Area& area, const std::stop_token& stop) const override
    {
        const Denoise::Stabilizer& stabilizer = m_handmade.stabilizer();
        const Area corrected = area.grown(m_border);
        const Area wanted = m_grid.cellsCovering(corrected);
        const Tensor correction =
            m_features ? m_network.runAfterFirstLayer(features(wanted, corrected, stop), wanted, stop)
                       : m_network.run(inputOver(m_network.inputFor(wanted), stop), m_noise, wanted, stop);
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
    /// The X-Trans network of the filter's own passes reaches 144 pixels beyond a tile.
    bool reachesWide() const
    {
        return m_handmade.mosaic().filter.isXTrans() && m_network.passes() == Denoise::Passes::OfFilter;
    }

    /// The network's input over `cells`. The hand-made result over them is let go of before the network runs.
    Tensor inputOver(const Area& cells, const std::stop_token& stop) const
    {
        const Area pixels = m_grid.pixelsOf(cells);
        return m_grid.input(m_pieces.read(pixels, stop), m_handmade.readRepaired(pixels), cells, 1 / m_white, m_scales);
    }

    /// The first layer's result that the network's output over `wanted` depends on, from the cells that neighbouring
    /// tiles share. Those that the tile computes read the hand-made result in one piece, as a tile without them would.
    Tensor features(const Area& wanted, const Area& corrected, const std::stop_token& stop) const
    {
        const FeatureCells::MakerOver makerOver = [&, this](const Area& cells, const std::stop_token& stop) {
            const Area input = m_network.firstLayerInputFor(cells), pixels = m_grid.pixelsOf(input);
            // With the tile's own pixels, which it reads again once the network has run: the pieces are read in the
            // order in which the tiles would read them without the cells, and none is let go of before that.
            const Area read = Area::fromEdges(std::min(pixels.x, corrected.x), std::min(pixels.y, corrected.y),
                                              std::max(pixels.right(), corrected.right()),
                                              std::max(pixels.bottom(), corrected.bottom()));
            auto colors = std::make_shared<const RgbTile>(m_pieces.read(read, stop));
            auto mosaic = std::make_shared<const Plane>(m_handmade.readRepaired(pixels));
            return [this, colors, mosaic](const Area& cells, const std::stop_token& stop) {
                const Area input = m_network.firstLayerInputFor(cells);
                return m_network.runFirstLayer(m_grid.input(*colors, *mosaic, input, 1 / m_white, m_scales), m_noise,
                                               cells, stop);
            };
        };
        return m_features->read(m_network.firstLayerFor(wanted), wanted, stop, &makerOver);
    }

    Tensor firstLayer(const Area& cells, const std::stop_token& stop) const
    {
        return m_network.runFirstLayer(inputOver(m_network.firstLayerInputFor(cells), stop), m_noise, cells, stop);
    }

    /// The cells of the first layer that are kept, at most: those that the next row of tiles reads across the
    /// image, and those that the tiles in flight share with the next tile of their row.
    std::size_t mostFeatureCellsKept() const
    {
        const Area extent = m_network.firstLayerFor(m_grid.cellsCovering(bounds()));
        const int reach = 2 * m_network.reach(), tile = kWideReachTileSize / m_grid.period() + reach;
        const int columns = Imaging::ceilDiv(extent.width, kFeatureCellWidth);
        return std::size_t((Imaging::ceilDiv(reach, kFeatureCellHeight) + 2) * columns
                           + mostTilesInFlight() * (Imaging::ceilDiv(reach, kFeatureCellWidth) + 1)
                                 * Imaging::ceilDiv(tile, kFeatureCellHeight));
    }

    static constexpr Denoise::DenoiseSettings kDefaults{};
    /// Wide and low: the next row of tiles reads a band of the first layer some twice the network's reach high, and
    /// the cells that cover it are kept across the image.
    static constexpr int kFeatureCellWidth = 48;
    static constexpr int kFeatureCellHeight = 16;
    /// Larger tiles take more memory, smaller ones more time (train/LOG.md, "Sizes the engine's learned stages were
    /// measured at").
    static constexpr int kTileSize = 384;
    static constexpr int kWideReachTileSize = 576;
    /// Each tile in flight holds tens of MiB of the network's layers and of the pieces it makes: without a bound the
    /// peak would grow with the cores, past what the method may take on a large machine. An X-Trans tile of the
    /// filter's own passes holds the most, and eight of them keep within NeoKLAR QM's memory at any core count
    /// (train/LOG.md has the figures).
    static constexpr int kMostTilesInFlight = 8;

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

    /// NeoKLAR QM2s reaches further at full size, and so redoes a wider border for each piece; for the others larger
    /// pieces cost memory and save little time.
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
    /// The first layer, shared by neighbouring tiles, where the network reaches wide.
    std::optional<FeatureCells> m_features;
};

} // namespace

std::unique_ptr<Imaging::Stage> makeCorrectorStage(const Imaging::Mosaic& mosaic, const Denoise::NoiseModel& noise,
                                                   const Denoise::DenoiseSettings& settings,
                                                   std::span<const Network> networks, float leastDeviation)
{
    // Green's noise on the stabilised scale is 1, and so relative to its white the inverse of that white.
    const float deviation = std::max(1 / Denoise::Stabilizer(noise, mosaic.whiteBalance).white(), leastDeviation);
    const float raised = 1 - shareBeyond(noise.luminanceShare, kRaisedShare);
    std::vector<std::pair<std::unique_ptr<Imaging::Stage>, float>> stages;
    for (const auto& [network, share] : Network::servingShares(networks, mosaic.filter, deviation, raised))
        stages.emplace_back(std::make_unique<CorrectorStage>(mosaic, noise, settings, network->whole()), share);
    if (stages.empty())
        throw std::invalid_argument("No network works on the cells of this colour filter");
    return blended(std::move(stages));
}

} // namespace Arvo::Learned
