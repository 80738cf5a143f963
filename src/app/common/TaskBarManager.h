#pragma once

#include "app/common/TaskBarProgress.h"

#include <memory>

/// Shows the reports of a batch on the task bar between startProgress() and stopProgress(). GUI thread only.
class CTaskBarManager
{
public:
    /// Begins again from 0.
    void startProgress();
    void stopProgress();

    void setProgressPercent(double percent);

    /// `currentProgress` is a percentage, shown until every image is processed.
    void setOptimizationProgress(qint64 processedCount, qint64 totalCount, double currentProgress);

private:
    std::unique_ptr<CWinTaskBarLinearProgress> m_progress;
};
