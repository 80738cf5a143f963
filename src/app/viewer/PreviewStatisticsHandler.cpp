/*
 * A start call restarts the shared clock and notes the method; the matching send call passes that
 * method on with the whole seconds since then, for a split also with the number of handle
 * releases.
 */
#include "app/viewer/PreviewStatisticsHandler.h"

#include "utils/core/Log.h"

void PreviewStatisticsHandler::startSplitComparison(SlideComparisonMethod method)
{
    m_clock.start();
    m_splitMethod = method;
    m_sliderMoves = 0;
    m_splitSent = false;
}

void PreviewStatisticsHandler::sendSplitComparisonStatistics(bool waitForReply)
{
    if (m_splitSent)
        return;
    ASSERT_X_RETURN(m_splitMethod && m_handler);
    m_splitSent = true;
    // The division drops the remainder: 1999 ms count as 1 second.
    m_handler->sendSlideComparison(*m_splitMethod, m_clock.elapsed() / 1000, m_sliderMoves, waitForReply);
}

void PreviewStatisticsHandler::startToggleComparison(ToggleComparisonMethod method)
{
    m_clock.start();
    m_toggleMethod = method;
}

void PreviewStatisticsHandler::sendToggleComparisonStatistics()
{
    ASSERT_X_RETURN(m_toggleMethod && m_handler);
    m_handler->sendToggleComparison(*m_toggleMethod, m_clock.elapsed() / 1000);
}
