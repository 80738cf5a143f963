#pragma once

#include <QCoreApplication>
#include <QString>

#include <functional>
#include <optional>

/// Estimates how long a run still takes from the progress it has made since the timer started. One thread only.
class CRemainingTimer
{
    Q_DECLARE_TR_FUNCTIONS(CRemainingTimer)

public:
    /// Milliseconds since any fixed moment.
    using Clock = std::function<qint64()>;

    CRemainingTimer();
    explicit CRemainingTimer(Clock clock);

    /// Starts the clock at the progress that the run has already made. Does nothing when started.
    void start(double percent);
    void stop() { m_startTime.reset(); }
    bool isStarted() const { return m_startTime.has_value(); }
    /// Milliseconds since the start; 0 when stopped.
    qint64 elapsed() const { return m_startTime ? m_clock() - *m_startTime : 0; }

    void setProgress(double percent);
    double progress() const { return m_progress; }
    /// Whether there is any progress since the start to measure by.
    bool hasAdvanced() const { return m_progress > m_startProgress; }

    /// 0 while nothing can be measured. Each call adds a sample to the smoothed rate.
    qint64 remainingMsecs();

    /// Slides from an estimate made before the run to the measurement, within at most 30 s of the first progress.
    static qint64 smoothEstimate(qint64 measured, qint64 estimated, qint64 sinceFirstProgress);

    /// "About 3 minutes remaining"; empty for a negative time.
    static QString remainingTimeText(qint64 msecs);

private:
    double currentRate() const;
    void addSample(double rate);

    static QString toMinutes(qint64 msecs);
    static QString toHours(qint64 msecs);

    Clock m_clock;
    std::optional<qint64> m_startTime;
    double m_startProgress = 0;
    double m_progress = 0;
    /// Milliseconds per percent, smoothed over the samples.
    double m_rate = 0;
    int m_sampleCount = 0;
};
