#pragma once

#include "app/window/QueueBrowserWindowAbstract.h"

#include <memory>

class CWinTaskBarLinearProgress;

/// What the main window asks of the desktop: full screen, the task-bar button and the display's colour profile.
/// GUI thread only.
class CQueueBrowserWindowWin : public CQueueBrowserWindowAbstract
{
    Q_OBJECT

public:
    ~CQueueBrowserWindowWin() override;

    bool isFullScreenMode() const override { return isFullScreen(); }
    /// Leaving full screen gives the window back as it was.
    void setFullScreenMode(bool fullScreen) override;

public slots:
    void onChangeScreenMode();
    /// Flashes the task-bar button until the window is activated.
    void setAlertState();

    // The task bar shows progress only between the first two.
    void onProcessingStarted();
    void onProcessingFinished();
    void onOptimizingProgressChanged(qsizetype, qsizetype, double currentProgress);

signals:
    /// The window has moved to another display, whose colour profile is now the current one.
    void displayChanged();

protected:
    explicit CQueueBrowserWindowWin(Qt::WindowFlags flags);

    void showEvent(QShowEvent* event) override;
    /// The window has no such command of its own.
    void setFullScreenActionText(const QString&) override {}

private:
    void onScreenChanged(QScreen* screen);

    std::unique_ptr<CWinTaskBarLinearProgress> m_taskBarProgress;
};
