/*
 * Holds a chain of stages and renders it from its end: tiles are asked of the last stage, which
 * reads the ones before it.
 */
#include "engine/correction/render/StageChain.h"

#include <algorithm>

namespace Arvo::Render {

void StageChain::append(std::unique_ptr<Imaging::Stage> stage)
{
    if (stage)
        m_stages.push_back(std::move(stage));
}

int StageChain::threads() const
{
    int threads = Imaging::coreCount();
    // A bound of zero or less means none. With 16 cores and bounds of 0 and 4, the result is 4.
    for (const std::unique_ptr<Imaging::Stage>& stage : m_stages) {
        if (const int most = stage->mostTilesInFlight(); most > 0)
            threads = std::min(threads, most);
    }
    return threads;
}

Imaging::RgbTile StageChain::renderWhole(const Imaging::Monitor& monitor) const
{
    constexpr int kTileEdge = 96;
    // The chain must hold a stage by now, as last() does not check. The tasks write into this tile
    // without a lock, which relies on their areas not overlapping.
    Imaging::RgbTile whole(last().bounds());
    const std::vector<Imaging::Area> areas = Imaging::splitIntoTiles(whole.area(), kTileEdge);
    const auto renderTile = [&](int index, const std::stop_token& stop) {
        const Imaging::RgbTile tile = last().render(areas[index], stop);
        for (int channel = 0; channel < 3; ++channel)
            whole[channel].copyFrom(tile[channel]);
    };
    Imaging::parallelFor(int(areas.size()), renderTile, monitor, threads());
    return whole;
}

} // namespace Arvo::Render
