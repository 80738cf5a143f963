#include "engine/correction/denoise/NoisyTile.h"

#include "engine/correction/denoise/Demosaic.h"
#include "engine/correction/denoise/Pyramid.h"
#include "engine/correction/imaging/Parallel.h"

#include <cstdint>
#include <vector>

namespace Arvo::Denoise {
namespace {

/// The small scales need a wide border. It is demosaiced in pieces, which stay in the cache.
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

} // namespace

NoisyTile NoisyTile::read(const Source& source, const OpponentBasis& basis, const Area& fullSize, const Area& smallest,
                          const std::stop_token& stop)
{
    Area halfSize = smallest;
    for (int scale = kScales - 1; scale > 1; --scale)
        halfSize = areaBeforeHalving(halfSize);

    NoisyTile tile{Plane(fullSize), {OpponentTile(fullSize), OpponentTile(halfSize)}};
    for (const Area& piece : splitEvenly(halfSize, kPieceSize / 2)) {
        Imaging::throwIfStopped(stop);
        const Plane samples = source(areaBeforeHalving(piece).grown(kDemosaicBorder));
        const OpponentTile full = basis.fromRgb(demosaic(samples, basis.filter(), kFlatness));
        const OpponentTile half = halve(full);
        tile.mosaic.copyFrom(samples);
        for (int axis = 0; axis < 3; ++axis) {
            tile.scales[0][axis].copyFrom(full[axis]);
            tile.scales[1][axis].copyFrom(half[axis]);
        }
    }
    for (int scale = 2; scale < kScales; ++scale)
        tile.scales[scale] = halve(tile.scales[scale - 1]);
    return tile;
}

NoisyTile NoisyTile::ofNoise(const PerChannel& sigmas, const OpponentBasis& basis)
{
    // A few dozen blocks at the smallest scale, and several hundred at the others.
    constexpr Area kFullSize{0, 0, 160, 160}, kSmallest{0, 0, 53, 53};
    const auto source = [&](const Area& area) {
        const SitePattern deviations(area, basis.filter(), sigmas);
        Plane noise(area);
        for (int y = area.y; y < area.bottom(); ++y) {
            const float* deviation = &deviations.at(area.x, y);
            float* row = noise.row(y);
            for (int i = 0; i < area.width; ++i)
                row[i] = noiseAt(area.x + i, y) * deviation[i];
        }
        return noise;
    };
    return read(source, basis, kFullSize, kSmallest, {});
}

} // namespace Arvo::Denoise
