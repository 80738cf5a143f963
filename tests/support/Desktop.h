#pragma once

#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

#include <functional>

namespace TestSupport {

/// An X server of the test's own, on which the programs that it starts from now on show their windows, and a user at
/// its keyboard and mouse. The waits process events, and fail the test after a time that no healthy run needs.
class Desktop
{
public:
    struct Window
    {
        QString id; ///< Empty for no window; acting on that does nothing.
        QString title;
        QSize size;
    };
    using Filter = std::function<bool(const Window&)>;

    struct Options
    {
        QSize screen{1600, 1000};
        /// One that frames the windows with a title bar, as the user's does.
        bool windowManager = false;
        /// A notification area at the bottom right, which icons dock into, with the window manager keeping the bottom
        /// row clear for it as a desktop's panel does.
        bool tray = false;
    };

    /// Whether the programs that the options need are installed.
    static bool canStart(const Options& options);

    explicit Desktop(const Options& options);
    Desktop()
        : Desktop(Options())
    {}
    ~Desktop();

    /// On the screen, with the frame that the window manager has put around it. Empty when the window has gone.
    static QRect frameOf(const Window& window);

    Window waitForWindow(const Filter& filter) const;

    /// `key` is an X key name, such as "Return" or "ctrl+a".
    void press(const Window& window, const QString& key) const;

    /// A click of the left button at that position in the X window, wherever the window lies on the screen.
    void click(quint64 windowId, const QPoint& position) const;

    /// Clicks until a window that passes the filter is up: for a button that is not there from the start.
    void clickUntil(const Window& window, const QPoint& position, const Filter& filter) const;

    /// Waits for the window, presses the key that closes it, and waits until it has gone.
    void answer(const Filter& filter, const QString& key) const;

private:
    QTemporaryDir m_configuration;
    QProcess m_server;
    QProcess m_windowManager;
    QProcess m_tray;
};

} // namespace TestSupport
