#include "engine/correction/denoise/EdgeStrips.h"

#include "engine/correction/denoise/PixelLoop.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace Arvo::Denoise {
namespace {

constexpr int kSlack = 2;
/// The areas read that a strip about to be kept is checked against: the latest, beyond which its neighbours lie.
constexpr std::size_t kReadsRemembered = 1024;

/// Whether `area` covers most of `strip`: it is the neighbour that the strip was kept for.
bool covers(const Area& area, const Area& strip)
{
    const Area common = area.intersected(strip);
    return 2 * long(common.width) * long(common.height) > long(strip.width) * long(strip.height);
}

} // namespace

EdgeStrips::EdgeStrips(std::size_t mostSamples)
    : m_mostSamples(mostSamples)
{}

void EdgeStrips::setExtent(const Area& extent) const
{
    const std::scoped_lock lock(m_mutex);
    m_extent = extent;
}

OpponentTile EdgeStrips::read(const Area& tile, const Area& area, const Compute& compute) const
{
    std::vector<Strip> taken;
    {
        const std::scoped_lock lock(m_mutex);
        if (m_read.size() == kReadsRemembered)
            m_read.pop_front();
        m_read.push_back(area);
        for (auto strip = m_strips.begin(); strip != m_strips.end();) {
            const auto next = std::next(strip);
            if (!(*strip)->area().intersected(area).isEmpty()) {
                taken.push_back(*strip);
                // The neighbour that it was kept for; those at the corners take the rest from other strips.
                if (covers(area, (*strip)->area()))
                    letGoOf(strip);
            }
            strip = next;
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
    // the rounding of the scales' areas to even edges. Those above and to the left have mostly read already, but
    // where tiles are made at once, the neighbour on either side may come after.
    const int left = tile.x - area.x + kSlack, right = area.right() - tile.right() + kSlack;
    const int top = tile.y - area.y + kSlack, bottom = area.bottom() - tile.bottom() + kSlack;
    Area extent;
    {
        const std::scoped_lock lock(m_mutex);
        extent = m_extent;
    }
    const bool anywhere = extent.isEmpty();
    if (anywhere || tile.right() < extent.right())
        keep(result, Area::fromEdges(tile.right() - right, area.y, area.right(), area.bottom()));
    if (anywhere || tile.bottom() < extent.bottom())
        keep(result, Area::fromEdges(area.x, tile.bottom() - bottom, area.right(), area.bottom()));
    if (anywhere || tile.x > extent.x)
        keep(result, Area::fromEdges(area.x, area.y, tile.x + left, area.bottom()));
    if (anywhere || tile.y > extent.y)
        keep(result, Area::fromEdges(area.x, area.y, area.right(), tile.y + top));
    return result;
}

void EdgeStrips::keep(const OpponentTile& result, const Area& strip) const
{
    const Area kept = strip.intersected(result.area());
    if (kept.isEmpty() || 3 * std::size_t(kept.width) * std::size_t(kept.height) > m_mostSamples)
        return;
    {
        const std::scoped_lock lock(m_mutex);
        if (isTaken(kept, result.area()))
            return;
    }
    auto samples = std::make_shared<OpponentTile>();
    for (int axis = 0; axis < 3; ++axis)
        (*samples)[axis] = cropped(result[axis], kept);
    const std::scoped_lock lock(m_mutex);
    // The neighbour may have read meanwhile.
    if (isTaken(kept, result.area()))
        return;
    m_strips.push_back(std::move(samples));
    m_samples += 3 * std::size_t(kept.width) * std::size_t(kept.height);
    while (m_samples > m_mostSamples)
        letGoOf(m_strips.begin());
}

bool EdgeStrips::isTaken(const Area& strip, const Area& own) const
{
    return std::ranges::any_of(m_read, [&](const Area& read) { return read != own && covers(read, strip); });
}

void EdgeStrips::letGoOf(std::list<Strip>::iterator strip) const
{
    const Area area = (*strip)->area();
    m_samples -= 3 * std::size_t(area.width) * std::size_t(area.height);
    m_strips.erase(strip);
}

} // namespace Arvo::Denoise
