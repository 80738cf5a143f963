/*
 * Switches the window in and out of full screen, shows the progress of a run on the task bar, and
 * keeps the current colour profile that of the window's display. The profile is set each time the
 * window is shown and again when its screen changes. The show event then passes to the base class,
 * which may have an update reply waiting.
 */
#include "app/window/QueueBrowserWindowWin.h"

#include "app/common/TaskBarProgress.h"
#include "utils/core/Log.h"
#include "utils/correction/IccProfile.h"

#include <QApplication>
#include <QScreen>
#include <QWindow>

namespace {

constexpr char kIsMaximizedInNormalMode[] = "isMaximizedInNormalMode";
constexpr char kNormalModeGeometry[] = "normalModeGeometry";

} // namespace

CQueueBrowserWindowWin::CQueueBrowserWindowWin(Qt::WindowFlags flags)
    : CQueueBrowserWindowAbstract(flags)
{}

CQueueBrowserWindowWin::~CQueueBrowserWindowWin() = default;

// The normal state is kept in the window's properties while it is full screen, and only there.
void CQueueBrowserWindowWin::setFullScreenMode(bool fullScreen)
{
    // Entering twice would overwrite the saved normal geometry with that of the full screen.
    if (fullScreen == isFullScreen())
        return;

    setUpdatesEnabled(false);
    if (fullScreen) {
        setProperty(kIsMaximizedInNormalMode, isMaximized());
        setProperty(kNormalModeGeometry, isMaximized() ? QVariant() : QVariant(saveGeometry()));
        showFullScreen();
    } else {
        if (property(kIsMaximizedInNormalMode).toBool()) {
            showMaximized();
        } else {
            showNormal();
            // Full screen can also come from the geometry restored at start, which sets no
            // properties here. The array is then empty, and showNormal alone decides the place.
            if (const QByteArray geometry = property(kNormalModeGeometry).toByteArray(); !geometry.isEmpty())
                restoreGeometry(geometry);
        }
        setProperty(kIsMaximizedInNormalMode, QVariant());
        setProperty(kNormalModeGeometry, QVariant());
    }
    setUpdatesEnabled(true);
}

void CQueueBrowserWindowWin::onChangeScreenMode()
{
    updateFullScreenActionText();
    setFullScreenMode(!isFullScreenMode());
}

void CQueueBrowserWindowWin::setAlertState()
{
    QApplication::alert(this);
}

// Comes for each item of a run.
void CQueueBrowserWindowWin::onProcessingStarted()
{
    if (!m_taskBarProgress)
        m_taskBarProgress = std::make_unique<CWinTaskBarLinearProgress>();
}

void CQueueBrowserWindowWin::onProcessingFinished()
{
    m_taskBarProgress.reset();
}

void CQueueBrowserWindowWin::onOptimizingProgressChanged(qsizetype, qsizetype, double currentProgress)
{
    // Progress that comes before the start or after the finish finds no object and is dropped.
    if (m_taskBarProgress)
        m_taskBarProgress->setProgress(currentProgress);
}

void CQueueBrowserWindowWin::showEvent(QShowEvent* event)
{
    if (const QWindow* handle = windowHandle()) {
        LOG_DEBUG("Main window is shown on display ", handle->screen() ? handle->screen()->name() : "nullptr");
        IccProfile::UpdateCurrentValidIccProfile(winId());
        // Each showing comes through here. Without the unique connection, a window shown three
        // times would answer one change of screen three times.
        connect(handle, &QWindow::screenChanged, this, &CQueueBrowserWindowWin::onScreenChanged, Qt::UniqueConnection);
    } else {
        LOG_WARNING("Cannot get window handle for handling main window's screenChanged signal");
    }
    CQueueBrowserWindowAbstract::showEvent(event);
}

void CQueueBrowserWindowWin::onScreenChanged(QScreen* screen)
{
    LOG_DEBUG("Main window is moved to another display: ", screen ? screen->name() : "<nullptr>");
    // The profile must change before the signal, whose receivers may rely on the new one.
    IccProfile::UpdateCurrentValidIccProfile(winId());
    emit displayChanged();
}
