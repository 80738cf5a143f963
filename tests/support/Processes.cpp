/*
 * Finds and identifies processes through Linux's /proc. An identity joins an id with its start
 * time, so that isRunning() can check a string from descendantsOf() against a fresh read. A file
 * that cannot be read counts as a process that has gone.
 */
#include "support/Processes.h"

#include <QDir>
#include <QFile>

#include <unistd.h>

namespace TestSupport {
namespace {

QByteArray readProcFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// The fields after the name, which may hold anything; they begin with the state.
QList<QByteArray> statusFieldsOf(qint64 process)
{
    const QByteArray stat = readProcFile(QString("/proc/%1/stat").arg(process));
    // The last bracket ends the name: "7 (a) b) S 1" gives "S", "1".
    return stat.isEmpty() ? QList<QByteArray>() : stat.mid(stat.lastIndexOf(')') + 2).split(' ');
}

/// The id and the start time.
QString identityOf(qint64 process)
{
    // The start time is field 22 of stat, and the list begins at field 3: 22 - 3 = 19.
    constexpr int kStartTimeField = 19;
    const QList<QByteArray> fields = statusFieldsOf(process);
    return fields.size() > kStartTimeField ? QString("%1 %2").arg(process).arg(fields[kStartTimeField]) : QString();
}

} // namespace

QStringList descendantsOf(qint64 process)
{
    QStringList found;
    QList<qint64> parents{process};
    while (!parents.isEmpty()) {
        const QString tasks = QString("/proc/%1/task").arg(parents.takeFirst());
        // A thread lists only the children it started itself.
        for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            for (const QByteArray& child : readProcFile(tasks + '/' + task + "/children").split(' ')) {
                // The list ends in a space, so its last piece is empty and becomes 0.
                const qint64 id = child.toLongLong();
                // One that has just ended has no status any more.
                if (const QString identity = id ? identityOf(id) : QString(); !identity.isEmpty()) {
                    parents.append(id);
                    found.append(identity);
                }
            }
        }
    }
    return found;
}

bool isRunning(const QString& identity)
{
    const qint64 process = identity.section(' ', 0, 0).toLongLong();
    // A reused id has a different start time. A zombie still has its stat file, so the state is
    // read too.
    return identityOf(process) == identity && !statusFieldsOf(process).value(0).startsWith('Z');
}

NewProcessGroup::NewProcessGroup()
    : m_previous(::getpgrp())
{
    ::setpgid(0, 0);
}

NewProcessGroup::~NewProcessGroup()
{
    ::setpgid(0, m_previous);
}

} // namespace TestSupport
