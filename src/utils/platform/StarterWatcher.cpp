#include "utils/platform/StarterWatcher.h"

#include <sys/syscall.h>
#include <unistd.h>

namespace Platform {

StarterWatcher::StarterWatcher()
{
    const pid_t starter = ::getppid();
    // The C library's wrapper is declared without C linkage.
    m_descriptor = int(::syscall(SYS_pidfd_open, starter, 0));
    // An orphan has been handed to a reaper, which is no starter of it.
    if (::getppid() != starter) {
        m_endedEarly = true;
        QMetaObject::invokeMethod(this, &StarterWatcher::onEnded, Qt::QueuedConnection);
        return;
    }
    if (m_descriptor < 0)
        return;
    // A process descriptor becomes readable when its process ends.
    m_notifier = std::make_unique<QSocketNotifier>(m_descriptor, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &StarterWatcher::onEnded);
}

StarterWatcher::~StarterWatcher()
{
    m_notifier.reset();
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

void StarterWatcher::onEnded()
{
    if (m_notifier)
        m_notifier->setEnabled(false);
    emit starterEnded();
}

} // namespace Platform
