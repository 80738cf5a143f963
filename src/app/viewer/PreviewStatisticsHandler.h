#pragma once

#include "app/online/TesmoMixpanelStatisticHandler.h"

#include <QElapsedTimer>
#include <QPointer>

#include <optional>

/// Measures how the user compares a photo with its original, for the usage statistics. The split and the toggle
/// comparison exclude each other, so they share one clock. GUI thread only.
class PreviewStatisticsHandler
{
public:
    using ToggleComparisonMethod = TesmoMixpanelStatisticHandler::ToggleComparisonMethod;

    void setStatisticHandler(TesmoMixpanelStatisticHandler* handler) { m_handler = handler; }

    void startSplitComparison(SlideComparisonMethod method);
    void onSplitterHandleMouseRelease() { ++m_sliderMoves; }
    /// Reports each split comparison once.
    void sendSplitComparisonStatistics(bool waitForReply);

    void startToggleComparison(ToggleComparisonMethod method);
    void sendToggleComparisonStatistics();

private:
    QPointer<TesmoMixpanelStatisticHandler> m_handler;
    QElapsedTimer m_clock;
    std::optional<SlideComparisonMethod> m_splitMethod;
    quint64 m_sliderMoves = 0;
    bool m_splitSent = false;
    std::optional<ToggleComparisonMethod> m_toggleMethod;
};
