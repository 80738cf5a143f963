#pragma once

#include <QObject>
#include <QSocketNotifier>

#include <memory>

namespace Platform {

/// Tells when the process that started this one has ended, however it ended. Made early, before the starter could have
/// gone unnoticed. It lives on one thread, which runs an event loop.
class StarterWatcher : public QObject
{
    Q_OBJECT

public:
    StarterWatcher();
    ~StarterWatcher() override;

    /// False where the system cannot watch a process; then starterEnded() never comes.
    bool isWatching() const { return m_descriptor >= 0 || m_endedEarly; }

signals:
    /// Once.
    void starterEnded();

private:
    void onEnded();

    int m_descriptor = -1;
    bool m_endedEarly = false;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

} // namespace Platform
