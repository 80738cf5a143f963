/*
 * Turns progress readings and a millisecond clock into a remaining time and its text. The measured
 * rate is the time since the start divided by the percent gained since then. Each call of
 * remainingMsecs() feeds that rate into a running average and multiplies the average by the
 * percent still to go. The texts climb from seconds to minutes to hours when the rounded number
 * reaches 60.
 */
#include "app/controls/RemainingTimer.h"

#include <QDeadlineTimer>

#include <algorithm>
#include <cmath>

namespace {

constexpr qint64 kSecond = 1000;
constexpr qint64 kMinute = 60 * kSecond;
constexpr qint64 kHour = 60 * kMinute;
constexpr qint64 kLongestBlend = 30 * kSecond;

qint64 roundedTo(qint64 unit, qint64 msecs)
{
    // Half a unit added before the integer division rounds to the nearest: 89,999 ms give 1
    // minute, 90,000 ms give 2.
    return (msecs + unit / 2) / unit;
}

double clampedPercent(double percent)
{
    // std::clamp would let NaN through, since NaN compares false with both bounds.
    return std::isnan(percent) ? 0.0 : std::clamp(percent, 0.0, 100.0);
}

} // namespace

CRemainingTimer::CRemainingTimer()
    : CRemainingTimer([] { return QDeadlineTimer::current().deadline(); })
{}

CRemainingTimer::CRemainingTimer(Clock clock)
    : m_clock(std::move(clock))
{}

void CRemainingTimer::start(double percent)
{
    if (isStarted())
        return;
    m_startProgress = m_progress = clampedPercent(percent);
    m_sampleCount = 0;
    m_startTime = m_clock();
}

void CRemainingTimer::setProgress(double percent)
{
    percent = clampedPercent(percent);
    if (qFuzzyCompare(percent, m_progress))
        return;

    if (isStarted() && percent < m_progress) {
        // With the count at 0 the next sample weighs 2 / 2 = 1, so the rate measured up to now
        // replaces the average. It has to be taken before the progress changes. With a start at
        // 20, a fall from 50 to 25 moves the start to 10.
        m_sampleCount = 0;
        addSample(currentRate());
        // Progress goes back when the run grows, which shrinks the share done before the start as well.
        m_startProgress *= percent / m_progress;
    }
    m_progress = percent;
}

double CRemainingTimer::currentRate() const
{
    return hasAdvanced() ? elapsed() / (m_progress - m_startProgress) : 0.0;
}

void CRemainingTimer::addSample(double rate)
{
    // The weights run 1, 2/3, 1/2, 2/5, so the first sample wipes out what an earlier run left and
    // later ones count for more than in a plain mean.
    if (rate != 0)
        m_rate = std::lerp(m_rate, rate, 2.0 / (m_sampleCount++ + 2));
}

qint64 CRemainingTimer::remainingMsecs()
{
    const double rate = currentRate();
    if (rate == 0)
        return 0;
    addSample(rate);
    return std::llround((100 - m_progress) * m_rate);
}

qint64 CRemainingTimer::smoothEstimate(qint64 measured, qint64 estimated, qint64 sinceFirstProgress)
{
    // An estimate of 60 s and a measurement of 90 s give 75 s when 15 s have passed. An estimate
    // of 0 has no window to divide by and yields the measurement.
    const qint64 window = std::min(estimated, kLongestBlend);
    if (estimated <= 0 || sinceFirstProgress >= window)
        return measured;
    return std::llround(std::lerp(estimated, measured, static_cast<double>(sinceFirstProgress) / window));
}

QString CRemainingTimer::remainingTimeText(qint64 msecs)
{
    if (msecs < 0)
        return {};
    // The rounded number decides the unit: 59,500 ms round to 60 seconds and so read as 1 minute.
    const qint64 seconds = roundedTo(kSecond, msecs);
    if (seconds >= 60)
        return toMinutes(msecs);
    return seconds <= 1 ? tr("About 1 second remaining") : tr("About %1 seconds remaining").arg(seconds);
}

QString CRemainingTimer::toMinutes(qint64 msecs)
{
    const qint64 minutes = roundedTo(kMinute, msecs);
    if (minutes >= 60)
        return toHours(msecs);
    return minutes <= 1 ? tr("About 1 minute remaining") : tr("About %1 minutes remaining").arg(minutes);
}

QString CRemainingTimer::toHours(qint64 msecs)
{
    const qint64 hours = roundedTo(kHour, msecs);
    if (hours <= 1)
        return tr("About 1 hour remaining");
    // Rounding up gives "Less than": 1 h 45 min become less than 2 hours, 2 h 15 min about 2
    // hours.
    return (hours * kHour > msecs ? tr("Less than %1 hours remaining") : tr("About %1 hours remaining")).arg(hours);
}
