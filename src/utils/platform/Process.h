#pragma once

#include <QString>
#include <QStringList>

class QProcess;

#include <system_error>

/// Processes and threads. Any thread. No function here uses a shell.
namespace Platform {

QString currentExecutablePath();

bool isRunningAsRoot();

/// How many running processes, of those that this user may inspect, were started from that file.
int countProcesses(const QString& executablePath);

/// Whether the process at the other end of a connected QLocalSocket (its socketDescriptor()) is this user's.
bool isPeerCurrentUser(qintptr socketDescriptor);

/// Puts every thread of this process, and so those it starts later, below normal priority.
std::error_code lowerProcessPriority();

/// Makes a write beyond the limit on the size of files (RLIMIT_FSIZE) fail with EFBIG, as one on a full disk fails,
/// where it would otherwise end the whole process with SIGXFSZ. For the programs that write outputs.
void failWritesBeyondFileSizeLimit();

quint64 currentThreadId();

/// Debuggers and process lists show the first 15 bytes.
void nameCurrentThread(const char* name);

/// Marks the descriptors of this process that are open on the file at the path close-on-exec, so that the programs it
/// starts do not hold the file: for files that a library opens without that flag. Any thread.
void keepFromStartedPrograms(const QString& path);

/// Lets the program that the process object starts have only the standard streams of this process: a descriptor that a
/// library opened without close-on-exec, as of a photograph being read, would be held for as long as that program runs.
void passOnlyStandardStreams(QProcess& process);

/// Starts a program that outlives this one and holds none of the files that this one has open. The working folder is
/// ours when none is given.
bool startDetached(const QString& program, const QStringList& arguments, const QString& workingFolder = {});

/// Creates a folder, and those above it, as administrator and with the user's consent. Waits for the outcome.
bool createFolderElevated(const QString& absolutePath, int permissionBits);

} // namespace Platform
