#include "engine/correction/denoise/SmallScales.h"

#include "engine/correction/denoise/Pyramid.h"
#include "engine/correction/imaging/Parallel.h"

#include <vector>

namespace Arvo::Denoise {
namespace {

constexpr int kFirst = MultiScaleFilter::kSharedScale;

/// The parts that the cores take: small enough that a part's demosaicing at full size stays within some 15 MiB, and
/// large enough that the border each part denoises again costs little.
constexpr int kPartSize = 96;
constexpr int kEstimatedPartSize = 320;

/// Calls `work` for each part of `area` on every core; `stop` ends them all.
template <typename Work>
void inParts(const Area& area, int partSize, const std::stop_token& stop, Work work)
{
    const std::vector<Area> parts = Imaging::splitIntoTiles(area, partSize);
    Imaging::parallelFor(int(parts.size()), [&](int index, const std::stop_token& others) {
        Imaging::throwIfStopped(stop);
        Imaging::throwIfStopped(others);
        work(parts[std::size_t(index)]);
    });
}

} // namespace

SmallScales::SmallScales(const MultiScaleFilter& filter, HalfSizeMaker halfSize)
    : m_filter(filter)
    , m_halfSize(std::move(halfSize))
{}

void SmallScales::prepare(const Area& area) const
{
    if (!m_filter.sharesSmallScales())
        return;
    const Area estimated = m_filter.sharedArea(area);
    const std::scoped_lock lock(m_mutex);
    if (estimated != m_area || !m_estimate.valid()) {
        m_area = estimated;
        m_estimate = {};
    }
}

bool SmallScales::covers(const Area& area) const
{
    if (!m_filter.sharesSmallScales())
        return false;
    const std::scoped_lock lock(m_mutex);
    return !m_area.isEmpty() && m_area.contains(m_filter.sharedArea(area));
}

std::shared_ptr<const OpponentTile> SmallScales::read(const Area& area, const std::stop_token& stop) const
{
    if (!m_filter.sharesSmallScales())
        return nullptr;
    return readOver(m_filter.sharedArea(area), stop);
}

std::shared_ptr<const OpponentTile> SmallScales::readOver(const Area& wanted, const std::stop_token& stop) const
{
    if (!m_filter.sharesSmallScales())
        return nullptr;
    std::promise<Shared> promise;
    std::shared_future<Shared> madeElsewhere;
    Area estimated;
    {
        const std::scoped_lock lock(m_mutex);
        if (m_area.isEmpty() || !m_area.contains(wanted))
            return nullptr;
        if (m_estimate.valid()) {
            madeElsewhere = m_estimate;
        } else {
            m_estimate = promise.get_future().share();
            estimated = m_area;
        }
    }
    // Waited for without the lock: a maker that fails or is stopped takes it before it tells its waiters why.
    if (madeElsewhere.valid())
        return madeElsewhere.get();
    try {
        Shared estimate = make(estimated, stop);
        promise.set_value(estimate);
        return estimate;
    } catch (...) {
        {
            const std::scoped_lock lock(m_mutex);
            m_estimate = {};
        }
        promise.set_exception(std::current_exception());
        throw;
    }
}

NoisyTile SmallScales::noisyOver(const Area& estimated, const std::stop_token& stop) const
{
    // As NoisyTile::read has it: the smallest scale decides what the scales between hold.
    const std::array<Area, kScales> inputs = m_filter.sharedInputAreas(estimated);
    Area first = inputs.back();
    for (int scale = kScales - 1; scale > kFirst; --scale)
        first = areaBeforeHalving(first);

    // The half-size image of all of it would take several times the memory of the small scales.
    NoisyTile noisy;
    noisy.scales[kFirst] = OpponentTile(first);
    inParts(first, kPartSize, stop, [&](const Area& part) {
        Area half = part;
        for (int scale = kFirst; scale > 1; --scale)
            half = areaBeforeHalving(half);
        OpponentTile halved = m_halfSize(half);
        for (int scale = 1; scale < kFirst; ++scale)
            halved = halve(halved);
        for (int axis = 0; axis < 3; ++axis)
            noisy.scales[kFirst][axis].copyFrom(halved[axis]);
    });
    for (int scale = kFirst + 1; scale < kScales; ++scale)
        noisy.scales[scale] = halveOnAllCores(noisy.scales[scale - 1]);
    return noisy;
}

SmallScales::Shared SmallScales::make(const Area& estimated, const std::stop_token& stop) const
{
    const NoisyTile noisy = noisyOver(estimated, stop);
    auto estimate = std::make_shared<OpponentTile>(estimated);
    inParts(estimated, kEstimatedPartSize, stop, [&](const Area& part) {
        const OpponentTile denoised = m_filter.denoiseSmallScales(noisy, part, stop);
        for (int axis = 0; axis < 3; ++axis)
            (*estimate)[axis].copyFrom(denoised[axis]);
    });
    return estimate;
}

} // namespace Arvo::Denoise
