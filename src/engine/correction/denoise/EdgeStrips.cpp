#include "engine/correction/denoise/EdgeStrips.h"

#include "engine/correction/denoise/PixelLoop.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>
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

/// Registers a read among those in flight for as long as it computes, and takes it away should it throw, with what it
/// waited for from the others.
class EdgeStrips::Computing
{
public:
    Computing(const EdgeStrips& strips, const Area& area)
        : m_strips(strips)
        , m_own(strips.m_inFlight.insert(strips.m_inFlight.end(), InFlight{area, {}}))
    {}
    Computing(const Computing&) = delete;
    Computing& operator=(const Computing&) = delete;
    ~Computing()
    {
        if (!m_done) {
            const std::scoped_lock lock(m_strips.m_mutex);
            const Area area = m_own->area;
            m_strips.m_inFlight.erase(m_own);
            m_strips.waitNoMore(area);
        }
    }

    /// The areas that reads begun meanwhile wait for. The mutex is held.
    const std::vector<Area>& later() const { return m_own->later; }
    /// The mutex is held.
    void done()
    {
        m_strips.m_inFlight.erase(m_own);
        m_done = true;
    }

private:
    const EdgeStrips& m_strips;
    std::list<InFlight>::iterator m_own;
    bool m_done = false;
};

void EdgeStrips::take(const Area& area, std::vector<Strip>& taken, const std::vector<Area>* parts) const
{
    const auto meets = [&](const Area& strip) {
        if (!parts)
            return !strip.intersected(area).isEmpty();
        return std::ranges::any_of(*parts, [&](const Area& part) { return !strip.intersected(part).isEmpty(); });
    };
    for (auto strip = m_strips.begin(); strip != m_strips.end();) {
        const auto next = std::next(strip);
        if (meets((*strip)->area())) {
            taken.push_back(*strip);
            // The neighbour that it was kept for; those at the corners take the rest from other strips.
            if (covers(area, (*strip)->area()))
                letGoOf(strip);
        }
        strip = next;
    }
}

namespace {

/// What of `areas` none of `strips` covers.
template <typename Strips>
std::vector<Area> outsideAll(std::vector<Area> areas, const Strips& strips)
{
    for (const auto& strip : strips) {
        std::vector<Area> left;
        for (const Area& rest : areas) {
            const std::vector<Area> outer = Imaging::outside(rest, strip->area());
            left.insert(left.end(), outer.begin(), outer.end());
        }
        areas = std::move(left);
    }
    return areas;
}

} // namespace

OpponentTile EdgeStrips::read(const Area& tile, const Area& area, const Compute& compute) const
{
    std::vector<Strip> taken;
    std::vector<Area> earlier;
    std::optional<Computing> computing;
    {
        const std::scoped_lock lock(m_mutex);
        if (m_read.size() == kReadsRemembered)
            m_read.pop_front();
        m_read.push_back(area);
        take(area, taken);
        for (InFlight& other : m_inFlight) {
            if (!other.area.intersected(area).isEmpty()) {
                earlier.push_back(other.area);
                other.later.push_back(area);
            }
        }
        computing.emplace(*this, area);
    }
    OpponentTile result(area);
    for (const Strip& strip : taken) {
        for (int axis = 0; axis < 3; ++axis)
            result[axis].copyFrom((*strip)[axis]);
    }
    // What the reads still computing cover is computed last, once they may have kept it.
    std::vector<Area> missing = outsideAll({area}, taken), waited;
    for (const Area& other : earlier) {
        std::vector<Area> left;
        for (const Area& rest : missing) {
            const std::vector<Area> outer = Imaging::outside(rest, other);
            left.insert(left.end(), outer.begin(), outer.end());
            if (const Area common = rest.intersected(other); !common.isEmpty())
                waited.push_back(common);
        }
        missing = std::move(left);
    }
    for (const Area& rest : missing)
        compute(rest, result);
    if (!earlier.empty()) {
        std::vector<Strip> late;
        {
            const std::scoped_lock lock(m_mutex);
            if (!waited.empty())
                take(area, late, &waited);
            waitNoMore(area);
        }
        for (const Strip& strip : late) {
            for (int axis = 0; axis < 3; ++axis)
                result[axis].copyFrom((*strip)[axis]);
        }
        for (const Area& rest : outsideAll(std::move(waited), late))
            compute(rest, result);
    }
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
    // The reads begun meanwhile take what they share with this one; those that begin now take the strips above.
    const auto cropFor = [&](const Area& other) -> Strip {
        const Area common = other.intersected(area);
        auto samples = std::make_shared<OpponentTile>();
        for (int axis = 0; axis < 3; ++axis)
            (*samples)[axis] = cropped(result[axis], common);
        return samples;
    };
    std::vector<Area> later;
    {
        const std::scoped_lock lock(m_mutex);
        later = computing->later();
    }
    std::vector<std::pair<Area, Strip>> made;
    for (const Area& other : later)
        made.emplace_back(other, cropFor(other));
    const std::scoped_lock lock(m_mutex);
    for (const Area& other : computing->later()) {
        const auto found = std::ranges::find(made, other, &std::pair<Area, Strip>::first);
        keepFor(found != made.end() ? found->second : cropFor(other));
    }
    computing->done();
    return result;
}

void EdgeStrips::waitNoMore(const Area& area) const
{
    for (InFlight& other : m_inFlight) {
        if (const auto found = std::ranges::find(other.later, area); found != other.later.end())
            other.later.erase(found);
    }
}

void EdgeStrips::keepFor(Strip strip) const
{
    m_samples += 3 * std::size_t(strip->area().width) * std::size_t(strip->area().height);
    m_strips.push_back(std::move(strip));
    while (m_samples > m_mostSamples)
        letGoOf(m_strips.begin());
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
