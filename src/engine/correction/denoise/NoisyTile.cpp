#include "engine/correction/denoise/NoisyTile.h"

#include "engine/correction/denoise/Demosaic.h"
#include "engine/correction/denoise/Pyramid.h"
#include "engine/correction/imaging/Parallel.h"

#include <cstdint>
#include <vector>

namespace Arvo::Denoise {
namespace {

/// Areas are demosaiced in pieces of at most this size, which stay in the processor's cache.
constexpr int kPieceSize = 240;

/// In deviations of the noise.
constexpr float kFlatness = 0.1f;

std::vector<Area> splitEvenly(const Area& area, int maxEdge)
{
    using Imaging::ceilDiv;
    const int width = ceilDiv(area.width, ceilDiv(area.width, maxEdge));
    const int height = ceilDiv(area.height, ceilDiv(area.height, maxEdge));
    std::vector<Area> pieces;
    for (int y = area.y; y < area.bottom(); y += height) {
        for (int x = area.x; x < area.right(); x += width)
            pieces.push_back(area.intersected({x, y, width, height}));
    }
    return pieces;
}

/// Nearly normal with a deviation of 1: the sum of the four bytes of a hash.
float noiseAt(int x, int y)
{
    constexpr float kMean = 4 * 127.5f, kDeviation = 147.8f;
    std::uint32_t bits = std::uint32_t(x) + (std::uint32_t(y) << 16);
    for (int round = 0; round < 3; ++round)
        bits = (bits ^ bits >> 15) * 0x9E3779B1u + 1;
    return (float((bits & 255) + (bits >> 8 & 255) + (bits >> 16 & 255) + (bits >> 24)) - kMean) / kDeviation;
}

/// A piece of the first two scales, and the mosaic that it was demosaiced from where there is one.
struct Piece
{
    Plane mosaic;
    OpponentTile full;
    OpponentTile half;
};

/// Fills the first two scales piece by piece, from the full-size opponent colours of each piece's area, and halves
/// the rest. `fullSizeOf` gives a piece's mosaic and its full size. With `inParallel` the pieces are made on every
/// core, and put together in the same order as one by one.
template <typename FullSizeOf>
NoisyTile readScales(NoisyTile tile, const Area& smallest, FullSizeOf fullSizeOf, const std::stop_token& stop,
                     bool inParallel = false)
{
    Area halfSize = smallest;
    for (int scale = kScales - 1; scale > 1; --scale)
        halfSize = areaBeforeHalving(halfSize);

    tile.scales[1] = OpponentTile(halfSize);
    // Made in parallel, the pieces are cut to rows of pieces, as many as there are cores.
    std::vector<Area> areas = splitEvenly(halfSize, kPieceSize / 2);
    if (inParallel && std::ssize(areas) < Imaging::coreCount()) {
        const int rows = Imaging::ceilDiv(Imaging::coreCount(), int(areas.size()));
        std::vector<Area> rowsOfPieces;
        for (const Area& area : areas)
            for (int row = 0; row < std::min(rows, area.height); ++row) {
                const int top = area.y + area.height * row / rows, bottom = area.y + area.height * (row + 1) / rows;
                rowsOfPieces.push_back(Area::fromEdges(area.x, top, area.right(), bottom));
            }
        areas = std::move(rowsOfPieces);
    }
    const auto make = [&](const Area& area) {
        auto [mosaic, full] = fullSizeOf(areaBeforeHalving(area));
        OpponentTile half = halve(full);
        return Piece{std::move(mosaic), std::move(full), std::move(half)};
    };
    const auto keep = [&tile](const Piece& piece) {
        tile.mosaic.copyFrom(piece.mosaic);
        for (int axis = 0; axis < 3; ++axis) {
            tile.scales[0][axis].copyFrom(piece.full[axis]);
            tile.scales[1][axis].copyFrom(piece.half[axis]);
        }
    };
    if (inParallel) {
        std::vector<Piece> pieces(areas.size());
        Imaging::parallelFor(int(areas.size()), [&](int index, const std::stop_token&) {
            pieces[std::size_t(index)] = make(areas[std::size_t(index)]);
        });
        for (const Piece& piece : pieces)
            keep(piece);
    } else {
        for (const Area& area : areas) {
            Imaging::throwIfStopped(stop);
            keep(make(area));
        }
    }
    for (int scale = 2; scale < kScales; ++scale)
        tile.scales[scale] = halve(tile.scales[scale - 1]);
    return tile;
}

/// A piece's mosaic and its full size, from a mosaic and from a full-colour image.
auto demosaicing(const NoisyTile::Source& source, const OpponentBasis& basis)
{
    return [&source, &basis](const Area& area) {
        Plane samples = source(area.grown(demosaicBorder(basis.filter())));
        OpponentTile full = basis.fromRgb(demosaic(samples, basis.filter(), kFlatness));
        return std::pair{std::move(samples), std::move(full)};
    };
}

auto asItIs(const NoisyTile::FullColorSource& source, const OpponentBasis& basis)
{
    return [&source, &basis](const Area& area) { return std::pair{Plane(), basis.fromRgb(source(area))}; };
}

} // namespace

NoisyTile NoisyTile::read(const Source& source, const OpponentBasis& basis, const Area& fullSize, const Area& smallest,
                          const std::stop_token& stop)
{
    return readScales({Plane(fullSize), {OpponentTile(fullSize)}}, smallest, demosaicing(source, basis), stop);
}

NoisyTile NoisyTile::read(const Source& source, const ScaleSource& demosaiced, const ScaleSource& halfSize,
                          const Area& fullSize, const Area& smallest, const std::stop_token& stop, int count)
{
    NoisyTile tile{source(fullSize), {demosaiced(fullSize, stop)}};
    Area half = smallest;
    for (int scale = count - 1; scale > 1; --scale)
        half = areaBeforeHalving(half);
    tile.scales[1] = halfSize(half, stop);
    for (int scale = 2; scale < count; ++scale)
        tile.scales[scale] = halve(tile.scales[scale - 1]);
    return tile;
}

OpponentTile NoisyTile::demosaicedOver(const Source& source, const OpponentBasis& basis, const Area& area)
{
    OpponentTile result(area);
    demosaicInto(result, source, basis, area);
    return result;
}

void NoisyTile::demosaicInto(OpponentTile& tile, const Source& source, const OpponentBasis& basis, const Area& area)
{
    if (area.isEmpty())
        return;
    const int border = demosaicBorder(basis.filter());
    const Plane samples = source(area.grown(border));
    const std::vector<Area> parts = splitEvenly(area, kPieceSize);
    for (const Area& part : parts) {
        // A single part reads the samples as they are.
        const Plane piece = parts.size() == 1 ? Plane() : cropped(samples, part.grown(border));
        basis.fromRgbInto(demosaic(parts.size() == 1 ? samples : piece, basis.filter(), kFlatness), tile);
    }
}

OpponentTile NoisyTile::halvedOver(const ScaleSource& demosaiced, const Area& area, const std::stop_token& stop)
{
    return halve(demosaiced(areaBeforeHalving(area), stop));
}

NoisyTile NoisyTile::readFullSize(const Source& source, const ScaleSource& demosaiced, const Area& area,
                                  const std::stop_token& stop)
{
    return {source(area), {demosaiced(area, stop)}};
}

NoisyTile NoisyTile::read(const FullColorSource& source, const OpponentBasis& basis, const Area& fullSize,
                          const Area& smallest, const std::stop_token& stop)
{
    return readScales({{}, {OpponentTile(fullSize)}}, smallest, asItIs(source, basis), stop);
}

NoisyTile NoisyTile::ofNoise(const PerChannel& sigmas, const OpponentBasis& basis)
{
    // A few dozen blocks at the smallest scale, and several hundred at the others.
    constexpr Area kFullSize{0, 0, 160, 160}, kSmallest{0, 0, 53, 53};
    // Each colour of a full-colour image has noise of its own: the same pattern, moved well away.
    constexpr int kColorOffset = 4 * kFullSize.width;
    const auto noiseOver = [](const Area& area, const SitePattern& deviations, int offset) {
        Plane noise(area);
        for (int y = area.y; y < area.bottom(); ++y) {
            const float* deviation = &deviations.at(area.x, y);
            float* row = noise.row(y);
            for (int i = 0; i < area.width; ++i)
                row[i] = noiseAt(area.x + i + offset, y) * deviation[i];
        }
        return noise;
    };
    if (basis.isFullColor()) {
        const FullColorSource source = [&](const Area& area) {
            RgbTile noise;
            for (int channel = 0; channel < 3; ++channel)
                noise[channel] = noiseOver(area, SitePattern(area, [&](int, int) { return sigmas[channel]; }),
                                           channel * kColorOffset);
            return noise;
        };
        return readScales({{}, {OpponentTile(kFullSize)}}, kSmallest, asItIs(source, basis), {}, true);
    }
    const Source source = [&](const Area& area) {
        return noiseOver(area, SitePattern(area, basis.filter(), sigmas), 0);
    };
    // Made before any tile, while the other cores would wait.
    return readScales({Plane(kFullSize), {OpponentTile(kFullSize)}}, kSmallest, demosaicing(source, basis), {}, true);
}

} // namespace Arvo::Denoise
