/*
 * Passes progress on as fractions from 0 to 1, either to a callback or, scaled to a part of the
 * range, to an enclosing progress.
 */
#include <arvo/Progress.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace Arvo {

ProgressWithCallback::ProgressWithCallback(Callback callback, const Testable* cancelTest)
    : Progress(cancelTest)
    , m_callback(std::move(callback))
{}

void ProgressWithCallback::Report(double fraction)
{
    fraction = std::min(fraction, 1.0);
    const std::lock_guard lock(m_mutex);
    // Reports that do not advance are dropped. The callback gets the previous and the new
    // fraction, and runs under the lock, so that threads cannot deliver steps out of order.
    if (m_callback && fraction > m_fraction)
        m_callback(std::exchange(m_fraction, fraction), fraction);
}

SubProgress::SubProgress(Progress* whole, double from, double to)
    : m_whole(whole)
    , m_from(from)
    , m_to(to)
{}

bool SubProgress::IsCancelled() const
{
    return m_whole && m_whole->IsCancelled();
}

void SubProgress::Report(double fraction)
{
    // With a part from 0.2 to 0.6, a fraction of 0.5 reports 0.4. Without a whole, reports go
    // nowhere.
    if (m_whole)
        m_whole->Report(std::lerp(m_from, m_to, std::clamp(fraction, 0.0, 1.0)));
}

} // namespace Arvo
