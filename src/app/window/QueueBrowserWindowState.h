#pragma once

class QMainWindow;
class QRect;
class QScreen;

/// Keeps the size, state and screen of the main window in the settings. GUI thread only.
class CQueueBrowserWindowState
{
public:
    explicit CQueueBrowserWindowState(QMainWindow& window)
        : m_window(window)
    {}

    void save() const;
    /// Unless it was maximised, the window comes back centred on its screen, or on the primary one if that has gone,
    /// and with its frame within the screen's available area, smaller if it must be.
    void restoreAndShow();

private:
    void placeFrame(const QRect& area);
    void calibrateWindowPosition();
    int getWindowTabBarHeight() const;

    QMainWindow& m_window;
};
