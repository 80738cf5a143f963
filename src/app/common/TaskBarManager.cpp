/*
 * Passes a batch's percentages to a progress object that lives from startProgress() to
 * stopProgress(), and drops reports outside that span.
 */
#include "app/common/TaskBarManager.h"

#include "utils/core/Log.h"

void CTaskBarManager::startProgress()
{
    // Only a new object can begin at 0, since an existing one ignores lower values.
    m_progress = std::make_unique<CWinTaskBarLinearProgress>();
}

void CTaskBarManager::stopProgress()
{
    m_progress.reset();
}

void CTaskBarManager::setProgressPercent(double percent)
{
    if (m_progress)
        m_progress->setProgress(percent / 100);
}

void CTaskBarManager::setOptimizationProgress(qint64 processedCount, qint64 totalCount, double currentProgress)
{
    ASSERT_X_RETURN(processedCount <= totalCount);
    // With 3 of 3 processed the bar gets 100, whatever currentProgress says; an empty batch
    // reports nothing.
    if (totalCount > 0)
        setProgressPercent(processedCount < totalCount ? currentProgress : 100);
}
