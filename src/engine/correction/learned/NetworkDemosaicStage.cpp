#include "engine/correction/denoise/DeadPixels.h"
#include "engine/correction/denoise/Recipe.h"
#include "engine/correction/denoise/Stabilizer.h"
#include "engine/correction/imaging/Parallel.h"
#include "engine/correction/learned/DemosaicNetwork.h"
#include "engine/correction/learned/PieceCache.h"

namespace Arvo::Learned {
namespace {

/// How a piece is computed: in parts of at most `part` pixels a side, each with the network's margin around it, so
/// that a thread holds some tens of MiB of the network's layers at once, in pieces of `piece`: the full-colour
/// denoiser reads a wide border around each of its tiles, which its neighbours share.
struct Sizes
{
    int part;
    int piece;
};

/// The layers of the network at full size hold 64 channels for each pixel. Measured at 24 MP on 3 cores with 8
/// threads, NeoKLAR QM: parts of 128 in pieces of 384 took 128 s and 502 MiB, of 192 in pieces of 384 72 s and 613
/// MiB; NeoKLAR with parts of 256 in pieces of 512 took 4 % more time than 192 and 175 MiB more.
constexpr Sizes kFullSize{192, 384};
/// The layers on cells hold a quarter of the samples, and oneDNN runs them at half its speed on rows of 128 cells
/// or fewer; the margin of 17 pixels costs less on a larger part. Measured on the 24 MP Bayer file at ISO 100 on 3
/// cores, NeoKLAR QM2s, with 3 and 8 threads: parts of 192 in pieces of 384 took 48.6 s with 3 (the denoiser's tiles
/// had pieces made twice), of 256 in pieces of 1,024 30.0 and 28.9 s, of 384 in pieces of 1,152 22.2 and 21.4 s at
/// 613 and 783 MiB, in pieces of 768 24.6 and 20.6 s at 567 and 825 MiB, of 448 in pieces of 896 20.4 and 21.7 s at
/// 635 and 992 MiB, of 512 in pieces of 1,024 22.7 and 20.9 s at 743 and 1,070 MiB. Since the steps at full size run
/// band by band (no full-size layer is held whole), larger parts fit in memory but gain nothing: the chain's bands
/// across a wider part no longer stay in the second-level cache, which costs as much as the smaller margin saves.
/// Measured so with 8 threads, NeoKLAR QM: parts of 384 9.7-10.0 s at 756-776 MiB, of 576 (768 in pieces of 1,152)
/// 10.6-11.3 s at 751-758 MiB, of 1,152 10.4-10.6 s at 806-826 MiB; NeoKLAR QM2s 13.2-14.2, 14.4-15.3 and 13.1-14.2
/// s at 784-796, 757-765 and 837 MiB; with 3 threads, NeoKLAR QM 12.2, 12.9 and 13.1 s, NeoKLAR QM2s 15.4, 15.7 and
/// 13.4 s.
constexpr Sizes kOnCells{384, 3 * 384};

/// Demosaics with the network, in pieces that neighbouring tiles share, from the mosaic as the hand-made stage reads
/// it: 1 at white, its dead pixels repaired.
class NetworkDemosaicStage final : public Imaging::Stage
{
public:
    NetworkDemosaicStage(const Imaging::Mosaic& mosaic, const Denoise::NoiseModel& noise,
                         const Denoise::DenoiseSettings& settings, const DemosaicNetwork& network)
        : m_mosaic(mosaic)
        , m_network(network)
        , m_sizes(network.onCells() ? kOnCells : kFullSize)
        , m_stabilizer(noise, mosaic.whiteBalance)
        , m_deadPixels(Denoise::Recipe::of(settings, mosaic.filter, noise).deadPixels)
        , m_pieces([this](const Area& area, const std::stop_token& stop) { return demosaic(area, stop); },
                   mosaic.bounds(), m_sizes.piece)
    {}

    Area bounds() const override { return m_mosaic.bounds(); }
    int preferredTileSize() const override { return m_sizes.piece; }
    void prepare(const Area& area) const override { m_pieces.prepare(area); }
    RgbTile render(const Area& area, const std::stop_token& stop) const override { return m_pieces.read(area, stop); }

private:
    RgbTile demosaic(const Area& piece, const std::stop_token& stop) const
    {
        RgbTile result(piece);
        const int columns = Imaging::ceilDiv(piece.width, m_sizes.part);
        const int rows = Imaging::ceilDiv(piece.height, m_sizes.part);
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < columns; ++column) {
                const Area part = Area::fromEdges(
                    piece.x + piece.width * column / columns, piece.y + piece.height * row / rows,
                    piece.x + piece.width * (column + 1) / columns, piece.y + piece.height * (row + 1) / rows);
                const Imaging::Plane samples = readRepaired(m_network.inputFor(part, m_mosaic.filter));
                RgbTile colours = m_network.run(samples, m_mosaic.filter, m_mosaic.whiteBalance, part, stop);
                keepBurntOut(samples, colours);
                for (int channel = 0; channel < 3; ++channel)
                    result[channel].copyFrom(colours[channel]);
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
    const DemosaicNetwork& m_network;
    Sizes m_sizes;
    Denoise::Stabilizer m_stabilizer;
    float m_deadPixels;
    PieceCache m_pieces;
};

} // namespace

std::unique_ptr<Imaging::Stage> makeNetworkDemosaicStage(const Imaging::Mosaic& mosaic,
                                                         const Denoise::NoiseModel& noise,
                                                         const Denoise::DenoiseSettings& settings,
                                                         const DemosaicNetwork& network)
{
    return std::make_unique<NetworkDemosaicStage>(mosaic, noise, settings, network);
}

} // namespace Arvo::Learned
