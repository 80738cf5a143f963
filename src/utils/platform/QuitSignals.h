#pragma once

#include <QObject>

#include <memory>

class QSocketNotifier;

namespace Platform {

/// Turns SIGTERM, SIGINT and SIGHUP, with which the session ends a program at log-out and shut-down, `kill` asks it
/// to end and a terminal reports that it has gone, into a request to quit on the thread that made this object, which
/// must run an event loop. From the first of them on the process is quitting: another one ends it at once, as the
/// signal's default action would. A signal that the process was started to ignore stays ignored.
///
/// At most one in a process, and for good once made: the handlers stay while the process winds down.
class QuitSignals : public QObject
{
    Q_OBJECT

public:
    QuitSignals();
    ~QuitSignals() override;

    /// False when the system gave no pipe for the handlers; then the signals keep their default action.
    bool isWatching() const { return m_notifier != nullptr; }

signals:
    /// Once, with the number of the first signal.
    void quitRequested(int signalNumber);

private:
    void onReadable();

    std::unique_ptr<QSocketNotifier> m_notifier;
};

/// "SIGTERM" and the like.
QString signalName(int signalNumber);

} // namespace Platform
