#pragma once

#include <QPoint>
#include <QProcess>
#include <QSize>
#include <QString>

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

    Desktop();
    ~Desktop();

    Window waitForWindow(const Filter& filter) const;

    /// `key` is an X key name, such as "Return" or "ctrl+a".
    void press(const Window& window, const QString& key) const;

    /// Clicks until a window that passes the filter is up: for a button that is not there from the start.
    void clickUntil(const Window& window, const QPoint& position, const Filter& filter) const;

    /// Waits for the window, presses the key that closes it, and waits until it has gone.
    void answer(const Filter& filter, const QString& key) const;

private:
    QProcess m_server;
};

} // namespace TestSupport
