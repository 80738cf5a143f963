/*
 * Rounds fractions to whole percentages and passes on only those above the highest so far, so
 * repeated reports cost no call to the launcher.
 */
#include "app/common/TaskBarProgress.h"

#include "utils/core/Log.h"
#include "utils/platform/LauncherEntry.h"

#include <QGuiApplication>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kComplete = 100;

} // namespace

CWinTaskBarProgress::~CWinTaskBarProgress()
{
    // At 0 nothing was sent, and at 100 the last call already hid the bar, so only a batch that
    // stopped in between needs clearing.
    if (m_highestPercent > 0 && m_highestPercent < kComplete)
        Platform::setLauncherProgress(1, false);
}

void CWinTaskBarProgress::setProgress(double fraction)
{
    // NaN and negative values fail the comparison and give 0, and values above 1 are capped; 0.456
    // gives 46.
    const int percent = fraction > 0 ? static_cast<int>(std::lround(std::min(fraction, 1.0) * kComplete)) : 0;
    // Leaving before the highest value is updated lets the same percentage be sent later, once
    // there is a window.
    if (percent <= m_highestPercent || QGuiApplication::topLevelWindows().isEmpty())
        return;

    const bool isFirst = m_highestPercent == 0;
    m_highestPercent = percent;
    const bool isSent = Platform::setLauncherProgress(static_cast<double>(percent) / kComplete, percent < kComplete);
    // Many desktops have no bus, so one line a batch is enough.
    if (!isSent && isFirst)
        LOG_INFO("Task bar doesn't exist when setProgress");
}
