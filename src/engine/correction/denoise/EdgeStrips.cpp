#include "engine/correction/denoise/EdgeStrips.h"

#include "engine/correction/denoise/PixelLoop.h"

#include <vector>

namespace Arvo::Denoise {
namespace {

constexpr int kSlack = 2;

} // namespace

EdgeStrips::EdgeStrips(std::size_t mostSamples)
    : m_mostSamples(mostSamples)
{}

OpponentTile EdgeStrips::read(const Area& tile, const Area& area, const Compute& compute) const
{
    std::vector<Strip> taken;
    {
        const std::scoped_lock lock(m_mutex);
        for (const Strip& strip : m_strips) {
            if (!strip->area().intersected(area).isEmpty())
                taken.push_back(strip);
        }
    }
    std::vector<Area> missing{area};
    for (const Strip& strip : taken) {
        std::vector<Area> left;
        for (const Area& rest : missing) {
            const std::vector<Area> outer = Imaging::outside(rest, strip->area());
            left.insert(left.end(), outer.begin(), outer.end());
        }
        missing = std::move(left);
    }
    OpponentTile result(area);
    for (const Strip& strip : taken) {
        for (int axis = 0; axis < 3; ++axis)
            result[axis].copyFrom((*strip)[axis]);
    }
    for (const Area& rest : missing)
        compute(rest, result);
    // The neighbours' areas reach into this tile about as far as this one's reaches beyond it; two pixels more cover
    // the rounding of the scales' areas to even edges.
    const int right = area.right() - tile.right() + kSlack, bottom = area.bottom() - tile.bottom() + kSlack;
    keep(result, Area::fromEdges(tile.right() - right, area.y, area.right(), area.bottom()));
    keep(result, Area::fromEdges(area.x, tile.bottom() - bottom, area.right(), area.bottom()));
    return result;
}

void EdgeStrips::keep(const OpponentTile& result, const Area& strip) const
{
    const Area kept = strip.intersected(result.area());
    if (kept.isEmpty())
        return;
    auto samples = std::make_shared<OpponentTile>();
    for (int axis = 0; axis < 3; ++axis)
        (*samples)[axis] = cropped(result[axis], kept);
    const std::size_t count = 3 * std::size_t(kept.width) * std::size_t(kept.height);
    const std::scoped_lock lock(m_mutex);
    m_strips.push_back(std::move(samples));
    m_samples += count;
    while (m_samples > m_mostSamples && !m_strips.empty()) {
        const Area oldest = m_strips.front()->area();
        m_samples -= 3 * std::size_t(oldest.width) * std::size_t(oldest.height);
        m_strips.pop_front();
    }
}

} // namespace Arvo::Denoise
