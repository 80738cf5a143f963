#pragma once

#include <QStringList>

#include <sys/types.h>

namespace TestSupport {

/// The processes that this one started, and those that they started, each as an identity that no later process of
/// the same id shares.
QStringList descendantsOf(qint64 process);

/// False too for one that has ended and waits for its parent to collect it.
bool isRunning(const QString& identity);

/// While it lives, the processes that this one starts go into a new process group, which they keep once this process
/// has gone back to its own. A test that stops a process needs it: every test that ctest runs shares ctest's group,
/// and when a group is orphaned, as when the shell that started ctest in the background ends, the system sends SIGHUP
/// and SIGCONT to all of its processes if one of them is stopped. A group whose members' parent lives on in another is
/// not orphaned so. Where this process leads its group already, as a shell's job does, they stay in that group.
class NewProcessGroup
{
public:
    NewProcessGroup();
    ~NewProcessGroup();
    NewProcessGroup(const NewProcessGroup&) = delete;
    NewProcessGroup& operator=(const NewProcessGroup&) = delete;

private:
    const pid_t m_previous;
};

} // namespace TestSupport
