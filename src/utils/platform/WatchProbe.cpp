#include "utils/platform/WatchProbe.h"

#include <QFile>

#include <cerrno>

#include <sys/inotify.h>
#include <unistd.h>

namespace Platform {

WatchProbe::WatchProbe()
    : m_instance(::inotify_init1(IN_CLOEXEC | IN_NONBLOCK))
{}

WatchProbe::~WatchProbe()
{
    if (m_instance >= 0)
        ::close(m_instance);
}

WatchProbe::Answer WatchProbe::answerFor(const QString& path) const
{
    if (m_instance < 0)
        return Answer::Granted;
    const int watch = ::inotify_add_watch(m_instance, QFile::encodeName(path).constData(), IN_ATTRIB);
    if (watch < 0)
        return errno == ENOSPC ? Answer::NoWatchToSpare : Answer::Refused;
    ::inotify_rm_watch(m_instance, watch);
    // The end of the watch is an event, which would otherwise queue up for ever.
    alignas(inotify_event) char events[4096];
    while (::read(m_instance, events, sizeof events) > 0) {
    }
    return Answer::Granted;
}

} // namespace Platform
