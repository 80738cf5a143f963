#include "utils/platform/Process.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <filesystem>

#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {
namespace {

constexpr int kBelowNormalNiceness = 10;

/// The process or thread ids listed in a folder of /proc.
QList<id_t> idsIn(const QString& folder)
{
    QList<id_t> ids;
    for (const QString& name : QDir(folder).entryList(QDir::Dirs, QDir::Unsorted)) {
        if (const id_t id = name.toUInt())
            ids.append(id);
    }
    return ids;
}

/// Calls the function with each descriptor that this process has open. Sockets and pipes show as links to nothing.
template <typename Function>
void forEachDescriptor(Function function)
{
    const QDir::Filters links = QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot;
    for (const QString& name : QDir("/proc/self/fd").entryList(links, QDir::Unsorted)) {
        bool isNumber = false;
        if (const int descriptor = name.toInt(&isNumber); isNumber)
            function(descriptor);
    }
}

/// Makes only system calls, so that a child may call it between fork and exec.
void closeOnExec(int descriptor)
{
    const int flags = ::fcntl(descriptor, F_GETFD);
    if (flags >= 0 && !(flags & FD_CLOEXEC))
        ::fcntl(descriptor, F_SETFD, flags | FD_CLOEXEC);
}

QString executableOf(id_t process)
{
    std::error_code unreadable;
    const auto link = std::filesystem::read_symlink("/proc/" + std::to_string(process) + "/exe", unreadable);
    QString path = QFile::decodeName(link.c_str());

    // The kernel adds this once an update has replaced the file of a running program.
    const QLatin1String replaced(" (deleted)");
    if (path.endsWith(replaced))
        path.chop(replaced.size());
    return path;
}

} // namespace

QString currentExecutablePath()
{
    return executableOf(::getpid());
}

bool isRunningAsRoot()
{
    return ::getuid() == 0 || ::geteuid() == 0;
}

int countProcesses(const QString& executablePath)
{
    if (!QDir::isAbsolutePath(executablePath))
        return 0;
    const QFileInfo file(executablePath);
    const QString wanted = file.exists() ? file.canonicalFilePath() : QDir::cleanPath(executablePath);
    return int(std::ranges::count(idsIn("/proc"), wanted, executableOf));
}

bool isPeerCurrentUser(qintptr socketDescriptor)
{
    ucred peer = {};
    socklen_t size = sizeof peer;
    return ::getsockopt(int(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::geteuid();
}

std::error_code lowerProcessPriority()
{
    // On Linux the niceness belongs to a thread, not to its process.
    for (const id_t thread : idsIn("/proc/self/task")) {
        if (::getpriority(PRIO_PROCESS, thread) >= kBelowNormalNiceness)
            continue;
        if (::setpriority(PRIO_PROCESS, thread, kBelowNormalNiceness) != 0 && errno != ESRCH)
            return {errno, std::generic_category()};
    }
    return {};
}

void failWritesBeyondFileSizeLimit()
{
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGXFSZ, &ignore, nullptr);
}

quint64 currentThreadId()
{
    return quint64(::gettid());
}

void nameCurrentThread(const char* name)
{
    ::prctl(PR_SET_NAME, name);
}

void keepFromStartedPrograms(const QString& path)
{
    struct stat file = {};
    if (::stat(QFile::encodeName(path).constData(), &file) != 0)
        return;
    forEachDescriptor([&file](int descriptor) {
        struct stat opened = {};
        if (::fstat(descriptor, &opened) == 0 && opened.st_dev == file.st_dev && opened.st_ino == file.st_ino)
            closeOnExec(descriptor);
    });
}

void passOnlyStandardStreams(QProcess& process)
{
    // Runs in the child between fork and exec, so it may only make system calls.
    process.setChildProcessModifier([] {
        constexpr int kFirst = STDERR_FILENO + 1;
        if (::close_range(kFirst, ~0U, CLOSE_RANGE_CLOEXEC) == 0)
            return;
        const long last = std::min(::sysconf(_SC_OPEN_MAX), 65'536L);
        for (int descriptor = kFirst; descriptor < last; ++descriptor)
            closeOnExec(descriptor);
    });
}

bool startDetached(const QString& program, const QStringList& arguments, const QString& workingFolder)
{
    // Qt runs no child modifier for a detached start: the descriptors are marked in this process, which starts its
    // programs with the standard streams only anyway.
    forEachDescriptor([](int descriptor) {
        if (descriptor > STDERR_FILENO)
            closeOnExec(descriptor);
    });
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(workingFolder);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    return process.startDetached();
}

bool createFolderElevated(const QString& absolutePath, int permissionBits)
{
    // The folder will be the administrator's, so only the elevated command can set its permissions.
    const QString mode = QString::number(permissionBits, 8);
    return QProcess::execute("pkexec", {"/usr/bin/install", "-d", "-m", mode, "--", absolutePath}) == 0;
}

} // namespace Platform
