#include "engine/correction/render/StageChain.h"

namespace Arvo::Render {

void StageChain::append(std::unique_ptr<Imaging::Stage> stage)
{
    if (stage)
        m_stages.push_back(std::move(stage));
}

Imaging::RgbTile StageChain::renderWhole(const Imaging::Monitor& monitor) const
{
    constexpr int kTileEdge = 96;
    Imaging::RgbTile whole(last().bounds());
    const std::vector<Imaging::Area> areas = Imaging::splitIntoTiles(whole.area(), kTileEdge);
    const auto renderTile = [&](int index, const std::stop_token& stop) {
        const Imaging::RgbTile tile = last().render(areas[index], stop);
        for (int channel = 0; channel < 3; ++channel)
            whole[channel].copyFrom(tile[channel]);
    };
    Imaging::parallelFor(int(areas.size()), renderTile, monitor);
    return whole;
}

} // namespace Arvo::Render
