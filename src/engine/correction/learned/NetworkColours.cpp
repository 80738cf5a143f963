#include "engine/correction/learned/NetworkColours.h"

#include "engine/correction/denoise/DeadPixels.h"
#include "engine/correction/denoise/DenoiseStage.h"
#include "engine/correction/denoise/Recipe.h"
#include "engine/correction/denoise/Stabilizer.h"
#include "engine/correction/imaging/Parallel.h"
#include "engine/correction/learned/DemosaicNetwork.h"
#include "engine/correction/learned/JointNetwork.h"
#include "engine/correction/learned/PassLevel.h"
#include "engine/correction/learned/PieceCache.h"

#include <algorithm>
#include <functional>
#include <optional>

namespace Arvo::Learned {
namespace {

/// How a piece is computed: in parts of at most `part` pixels a side, each with the network's margin around it, so
/// that a thread holds some tens of MiB of the network's layers at once, in pieces of `piece`: the full-colour
/// denoiser reads a wide border around each of its tiles, which its neighbours share. Pieces shorter than its tiles
/// keep `rowsBeyond` more rows of them (PieceCache).
struct Sizes
{
    int part;
    int piece;
    int rowsBeyond = 0;
};

/// The layers of the network at full size hold 64 channels for each pixel: smaller parts cost time, larger ones memory.
constexpr Sizes kFullSize{192, 384};
/// The layers on Bayer cells hold a quarter of the samples, and oneDNN runs them at half its speed on rows of 128 cells
/// or fewer; the margin costs less on a larger part, but the chain's bands across a wider part leave the second-level
/// cache. The figures are in train/LOG.md, "Sizes the engine's learned stages were measured at". A network on X-Trans
/// cells takes the same sizes, which were not measured for it. A piece is a part: in pieces of several, the last row of
/// them, which the last row of tiles waits for, was made by as many cores as it had pieces, and the rest waited. The
/// full-colour denoiser's tiles of 512 and their borders then reach into three or four rows of pieces, and those of
/// the next row, in flight beside them, one more: kept without it, 8 threads made up to a quarter of the pieces twice
/// on the 24 MP X-Trans file (train/LOG.md).
constexpr Sizes kOnCells{384, 384, 1};
/// The joint network's layers at full size run in bands; its margin and grid cost more on a smaller part, but a larger
/// one holds more memory for each thread (the figures are in train/LOG.md). Its answer is the final colours, which the
/// stages after read without a wide border: a piece is a part. At most as many parts are in flight as the hand-made
/// stage has tiles, which bounds its memory on any number of cores.
constexpr Sizes kJoint{384, 384};
/// The blending network's margin is wider still, but larger parts cost it as much time, their layers leaving the
/// caches, and more memory (the figures are in train/LOG.md).
constexpr Sizes kBlending{384, 384};

/// The held demosaicing network of a network that reads its answer over a wide margin: neighbouring parts share that
/// answer, in pieces of kHeldPiece.
struct Held
{
    /// The area of the held answer that a part reads, and the mosaic that the held network reads for an area.
    std::function<Area(const Area&)> readFor;
    std::function<Area(const Area&)> inputFor;
    std::function<RgbTile(const Imaging::Plane&, const Area&, const std::stop_token&)> run;
};

/// A part reads the pieces of the held answer over it and its margin, up to nine of them; larger pieces cost less
/// margin but more memory (the figures are in train/LOG.md).
constexpr int kHeldPiece = 384;
/// A part copies what it reads of the held answer and the hand-made result at the start, so that beyond the rows that
/// the parts read, one piece for each part in flight is enough: on the 24 MP Bayer file no piece was made twice, and
/// on 8 threads eight of the hand-made result's pieces of 4.7 MiB fewer were kept.
constexpr int kPartsSpare = 1;

/// A network that makes the colours of a part from the mosaic over the area it reads for it, and from the held
/// network's answer where it has one.
struct Demosaicer
{
    std::function<Area(const Area&)> inputFor;
    /// Also given the hand-made result over inputFor(part), where the network reads one, which it may overwrite.
    std::function<RgbTile(const Imaging::Plane&, const Area&, const RgbTile*, RgbTile*, const std::stop_token&)> run;
    Sizes sizes;
    /// Zero for no bound.
    int mostTilesInFlight = 0;
    std::optional<Held> held = std::nullopt;
    /// The hand-made method whose result the network reads, if it reads one.
    std::optional<Denoise::Method> passesOf = std::nullopt;
};

/// The position within [first, first + size) that stands in for `position`: its mirror image about the edge, as the
/// mosaic is mirrored beyond its edges.
int reflected(int position, int first, int size)
{
    if (size == 1)
        return first;
    const int period = 2 * (size - 1);
    const int folded = Imaging::floorMod(position - first, period);
    return first + (folded < size ? folded : period - folded);
}

/// Demosaics with the network, in pieces that neighbouring tiles share, from the mosaic as the hand-made stage reads
/// it: 1 at white, its dead pixels repaired.
class NetworkColours final : public Imaging::Stage
{
public:
    NetworkColours(const Imaging::Mosaic& mosaic, const Denoise::NoiseModel& noise,
                   const Denoise::DenoiseSettings& settings, Demosaicer network)
        : m_mosaic(mosaic)
        , m_network(std::move(network))
        , m_sizes(m_network.sizes)
        , m_stabilizer(noise, mosaic.whiteBalance)
        , m_deadPixels(Denoise::Recipe::of(settings, mosaic.filter, noise).deadPixels)
        , m_threads(m_network.mostTilesInFlight > 0 ? std::min(Imaging::coreCount(), m_network.mostTilesInFlight)
                                                    : Imaging::coreCount())
        , m_pieces([this](const Area& area, const std::stop_token& stop) { return demosaic(area, stop); },
                   mosaic.bounds(), m_sizes.piece, m_threads, PieceCache::kSparePerThread, m_sizes.part,
                   m_sizes.rowsBeyond)
    {
        if (m_network.held)
            m_held.emplace(
                [this](const Area& area, const std::stop_token& stop) {
                    return m_network.held->run(readRepaired(m_network.held->inputFor(area)), area, stop);
                },
                m_network.held->readFor(m_mosaic.bounds().grown(m_network.passesOf ? kLevelReach : 0)), kHeldPiece,
                m_threads, kPartsSpare);
        // The network reads the hand-made result as it learned on it: the method's own at its sliders' defaults, of the
        // mosaic repaired as this stage repairs it. Its pieces are of that stage's tile size: with pieces of 384 the
        // result differed in its last bits with the number of threads (train/LOG.md).
        if (m_network.passesOf) {
            m_handmade.emplace(
                mosaic, noise,
                Denoise::DenoiseSettings{.method = *m_network.passesOf, .deadPixels = settings.deadPixels});
            m_passed.emplace(
                [this](const Area& area, const std::stop_token& stop) { return m_handmade->render(area, stop); },
                m_mosaic.bounds(), m_handmade->preferredTileSize(), m_threads, kPartsSpare);
        }
    }

    Area bounds() const override { return m_mosaic.bounds(); }
    int preferredTileSize() const override { return m_sizes.piece; }
    int mostTilesInFlight() const override { return m_network.mostTilesInFlight; }
    void prepare(const Area& area) const override
    {
        m_pieces.prepare(area);
        if (m_passed) {
            const Area reach = m_network.inputFor(area).intersected(m_mosaic.bounds());
            m_passed->prepare(reach);
            m_handmade->prepare(reach);
        }
    }
    RgbTile render(const Area& area, const std::stop_token& stop) const override { return m_pieces.read(area, stop); }

private:
    /// The parts lie on a grid anchored to the image, on which the pieces are laid too: the layers' kernels, chosen by
    /// a part's size, then round each pixel alike however many threads the pieces are laid for, and for any region.
    /// Parts cut otherwise differ in a last bit, which can take the full-colour denoiser's block matching to other
    /// groups and move a patch of the output by tens of 65,535ths.
    RgbTile demosaic(const Area& piece, const std::stop_token& stop) const
    {
        std::optional<RgbTile> result;
        const Area image = m_mosaic.bounds();
        const int step = m_sizes.part;
        const auto gridBefore = [step](int position, int origin) {
            return origin + Imaging::floorDiv(position - origin, step) * step;
        };
        for (int top = gridBefore(piece.y, image.y); top < piece.bottom(); top += step)
            for (int left = gridBefore(piece.x, image.x); left < piece.right(); left += step) {
                const Area part = Area{left, top, step, step}.intersected(piece);
                // A network that reads a hand-made result answers beyond the part as far as its level reaches, so
                // that a part needs nothing of its neighbours' answers, which another thread may be making.
                const Area wanted = m_passed ? part.grown(kLevelReach) : part;
                std::optional<RgbTile> held;
                if (m_held)
                    held.emplace(m_held->read(m_network.held->readFor(wanted), stop));
                const Imaging::Plane samples = readRepaired(held ? held->area() : m_network.inputFor(wanted));
                std::optional<RgbTile> passed;
                std::optional<RgbTile> handMade;
                if (m_passed) {
                    passed.emplace(passedOver(m_network.inputFor(wanted), stop));
                    handMade.emplace(wanted);
                    for (int channel = 0; channel < 3; ++channel)
                        (*handMade)[channel].copyFrom((*passed)[channel]);
                }
                RgbTile colours =
                    m_network.run(samples, wanted, held ? &*held : nullptr, passed ? &*passed : nullptr, stop);
                keepBurntOut(samples, colours);
                if (handMade)
                    colours = heldToLevel(colours, *handMade, part, m_mosaic.whiteBalance);
                // A piece of one part, as on cells, is that part's answer itself.
                if (colours.area() == piece)
                    return colours;
                if (!result)
                    result.emplace(piece);
                for (int channel = 0; channel < 3; ++channel)
                    (*result)[channel].copyFrom(colours[channel]);
            }
        return result ? std::move(*result) : RgbTile(piece);
    }

    /// The hand-made result over `area`, mirrored beyond the photograph's edges as the mosaic is.
    RgbTile passedOver(const Area& area, const std::stop_token& stop) const
    {
        const Area bounds = m_mosaic.bounds();
        if (bounds.contains(area))
            return m_passed->read(area, stop);
        std::vector<int> columns(std::size_t(area.width)), rows(std::size_t(area.height));
        for (int i = 0; i < area.width; ++i)
            columns[std::size_t(i)] = reflected(area.x + i, bounds.x, bounds.width);
        for (int i = 0; i < area.height; ++i)
            rows[std::size_t(i)] = reflected(area.y + i, bounds.y, bounds.height);
        const auto [left, right] = std::ranges::minmax(columns);
        const auto [top, bottom] = std::ranges::minmax(rows);
        const RgbTile inside = m_passed->read(Area::fromEdges(left, top, right + 1, bottom + 1), stop);
        RgbTile result(area);
        for (int channel = 0; channel < 3; ++channel)
            for (int y = 0; y < area.height; ++y) {
                const float* from = inside[channel].row(rows[std::size_t(y)]) - inside.area().x;
                float* to = result[channel].row(area.y + y);
                for (int x = 0; x < area.width; ++x)
                    to[x] = from[columns[std::size_t(x)]];
            }
        return result;
    }

    /// Where the mosaic is at white all around a pixel, the pixel is white: the network's answer there lies up to a
    /// hundredth off, in a faint pattern of its own.
    static void keepBurntOut(const Imaging::Plane& samples, RgbTile& colours)
    {
        const Area& area = colours.area();
        for (int y = area.y; y < area.bottom(); ++y)
            for (int x = area.x; x < area.right(); ++x) {
                bool burnt = true;
                for (int dy = -1; dy <= 1 && burnt; ++dy)
                    for (int dx = -1; dx <= 1 && burnt; ++dx)
                        burnt = samples.at(x + dx, y + dy) >= 1;
                if (burnt)
                    for (int channel = 0; channel < 3; ++channel)
                        colours[channel].at(x, y) = 1;
            }
    }

    /// The mosaic over at least `area`, its dead pixels found and repaired on the stabilised scale, as the hand-made
    /// stage repairs them; the samples that were not repaired stay exactly as read.
    Imaging::Plane readRepaired(const Area& area) const
    {
        const Imaging::ColorFilter& filter = m_mosaic.filter;
        Imaging::Plane samples = m_mosaic.read(area.grown(Denoise::kDeadPixelBorder));
        if (m_deadPixels <= 0)
            return samples;
        const Imaging::Plane read = m_stabilizer.stabilize(samples, filter);
        Imaging::Plane repaired(read.area());
        repaired.copyFrom(read);
        Denoise::repairDeadPixels(repaired, filter, m_stabilizer.sigmas(), m_deadPixels);
        const Area& whole = samples.area();
        for (int y = whole.y; y < whole.bottom(); ++y)
            for (int x = whole.x; x < whole.right(); ++x) {
                if (repaired.at(x, y) == read.at(x, y))
                    continue;
                const int color = filter.at(x, y);
                samples.at(x, y) = m_stabilizer.curve(color).backward(repaired.at(x, y) / m_stabilizer.sigmas()[color]);
            }
        return samples;
    }

    Imaging::Mosaic m_mosaic;
    Demosaicer m_network;
    Sizes m_sizes;
    Denoise::Stabilizer m_stabilizer;
    float m_deadPixels;
    /// The most tiles in flight: the caches keep pieces for as many reads at once, not for every core.
    int m_threads;
    PieceCache m_pieces;
    std::optional<PieceCache> m_held;
    std::optional<Denoise::DenoiseStage> m_handmade;
    std::optional<PieceCache> m_passed;
};

} // namespace

std::unique_ptr<Imaging::Stage> makeNetworkColours(const Imaging::Mosaic& mosaic, const Denoise::NoiseModel& noise,
                                                   const Denoise::DenoiseSettings& settings,
                                                   const DemosaicNetwork& network)
{
    const Imaging::ColorFilter filter = mosaic.filter;
    const std::array<float, 3> whiteBalance = mosaic.whiteBalance;
    return std::make_unique<NetworkColours>(
        mosaic, noise, settings,
        Demosaicer{[&network, filter](const Area& part) { return network.inputFor(part, filter); },
                   [&network, filter, whiteBalance](const Imaging::Plane& samples, const Area& part, const RgbTile*,
                                                    RgbTile*, const std::stop_token& stop) {
                       return network.run(samples, filter, whiteBalance, part, stop);
                   },
                   network.onCells() ? kOnCells : kFullSize});
}

std::unique_ptr<Imaging::Stage> makeJointColours(const Imaging::Mosaic& mosaic, const Denoise::NoiseModel& noise,
                                                 const Denoise::DenoiseSettings& settings,
                                                 std::shared_ptr<const JointNetwork> network,
                                                 const JointNetwork::Noise& told)
{
    const Imaging::ColorFilter filter = mosaic.filter;
    const std::array<float, 3> whiteBalance = mosaic.whiteBalance;
    return std::make_unique<NetworkColours>(
        mosaic, noise, settings,
        Demosaicer{[network, filter](const Area& part) { return network->inputFor(part, filter); },
                   [network, filter, whiteBalance, told](const Imaging::Plane& samples, const Area& part,
                                                         const RgbTile*, RgbTile*, const std::stop_token& stop) {
                       return network->run(samples, filter, whiteBalance, told, part, stop);
                   },
                   kJoint, Denoise::kMostTilesInFlight});
}

std::unique_ptr<Imaging::Stage> makeBlendingColours(const Imaging::Mosaic& mosaic, const Denoise::NoiseModel& noise,
                                                    const Denoise::DenoiseSettings& settings,
                                                    std::shared_ptr<const BlendingNetwork> network, const Noise& told)
{
    const Imaging::ColorFilter filter = mosaic.filter;
    const std::array<float, 3> whiteBalance = mosaic.whiteBalance;
    return std::make_unique<NetworkColours>(
        mosaic, noise, settings,
        Demosaicer{[network, filter](const Area& part) { return network->inputFor(part, filter); },
                   [network, filter, whiteBalance, told](const Imaging::Plane& samples, const Area& part,
                                                         const RgbTile* held, RgbTile* passed,
                                                         const std::stop_token& stop) {
                       return network->run(samples, filter, whiteBalance, told, part, stop, held, passed);
                   },
                   kBlending, Denoise::kMostTilesInFlight,
                   Held{[network, filter](const Area& part) { return network->heldFor(part, filter); },
                        [network, filter](const Area& area) { return network->heldInputFor(area, filter); },
                        [network, filter, whiteBalance](const Imaging::Plane& samples, const Area& area,
                                                        const std::stop_token& stop) {
                            return network->heldAnswer(samples, filter, whiteBalance, area, stop);
                        }},
                   network->passesOf()});
}

} // namespace Arvo::Learned
