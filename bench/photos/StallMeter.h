/*
 * A 1 ms timer restarts a stopwatch at each tick and keeps the longest gap, so a blocked event
 * loop shows as one late tick; waitFor runs that loop until a condition holds.
 */
#pragma once

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <algorithm>

/// Notes the longest time for which the GUI thread served no event.
class StallMeter
{
public:
    StallMeter()
    {
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer,
                         [this] { m_longest = std::max(m_longest, m_sinceTick.restart()); });
        m_sinceTick.start();
        m_timer.start(1);
    }

    // A stall counts only once the tick after it has been served.
    qint64 longestMs() const { return m_longest; }

private:
    QTimer m_timer;
    QElapsedTimer m_sinceTick;
    qint64 m_longest = 0;
};

template <typename Condition>
void waitFor(Condition condition)
{
    constexpr int patienceMs = 600000;
    if (!QTest::qWaitFor(condition, patienceMs))
        qFatal("Timed out");
}
