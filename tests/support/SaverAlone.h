#pragma once

#include "app/processing/ImageSaverClient.h"
#include "support/Files.h"
#include "support/Processes.h"
#include "support/Sandbox.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>

#include <chrono>
#include <csignal>
#include <thread>

#include <sys/syscall.h>
#include <sys/types.h>

// Link app_processing.
namespace TestSupport {

/// Starts the client's saver in a process group of its own, which it keeps, so that a test may stop it alone, and waits
/// until it is ready: its process, or 0 where it did not start.
inline pid_t startSaverAlone(ImageSaverClient& client)
{
    const NewProcessGroup group;
    QSignalSpy ready(&client, &ImageSaverClient::engineInitialized);
    if (client.startImageSaver() != ImageSaverClient::StartResult::Connected || !ready.wait(120'000))
        return 0;
    return pid_t(client.saverProcessId());
}

enum class Hold { BeforeTheName, AfterTheName };

/// A program that runs the saver, in the same process, under a tracer that holds it for `seconds` as it gives `output`
/// its name. Empty where strace is not installed or may not trace here.
inline QString saverHeldAtNaming(const QString& output, Hold hold, int seconds)
{
    const QString strace = QStandardPaths::findExecutable("strace");
    // A tracer that is not the parent may be refused, as where only ancestors may trace.
    if (strace.isEmpty() || QProcess::execute(strace, {"-D", "-f", "--seccomp-bpf", "-o", "/dev/null", "true"}) != 0)
        return {};
    const QString script = newScratchDir() + "/held-saver";
    const QString saver = QString::fromStdString((programFolder() / "Brisav4_saver").string());
    const QString delay = QString(hold == Hold::BeforeTheName ? "delay_enter=%1s" : "delay_exit=%1s").arg(seconds);
    // The leak sanitizer cannot run under a tracer. Stopped only at the calls that name, the saver is held at naming
    // whenever it is stopped at all.
    writeFile(script, QString("#!/bin/sh\nexport ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\"\n"
                              "exec '%1' -D -f --seccomp-bpf -o /dev/null -P '%2' -e trace=linkat,rename,renameat2 "
                              "-e inject=linkat,rename,renameat2:%3 '%4' \"$@\"\n")
                          .arg(strace, output, delay, saver)
                          .toUtf8());
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return script;
}

/// The line of a process's /proc status that starts with `field`, past it; empty where there is none.
inline QByteArray procStatusField(pid_t process, const QByteArray& field)
{
    QFile file(QString("/proc/%1/status").arg(process));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed();
    }
    return {};
}

/// While it lives, ends the tracer of a held saver of saverHeldAtNaming() as soon as the saver is killed. The system
/// keeps a killed tracee until its tracer goes on, which it does only when the hold is over: the hold can then be
/// longer than any delay of a loaded machine, and still cost the test nothing once the program has ended the saver.
class TracerEndsWithTheSaver
{
public:
    explicit TracerEndsWithTheSaver(pid_t saver)
        : m_watch([saver, tracer = pid_t(procStatusField(saver, "TracerPid:").toLong())](std::stop_token stop) {
            constexpr unsigned long long kKill = 1ULL << (SIGKILL - 1);
            while (tracer > 0 && !stop.stop_requested()) {
                const QByteArray pending = procStatusField(saver, "ShdPnd:");
                if (pending.isEmpty())
                    return;
                if ((pending.toULongLong(nullptr, 16) & kKill) || procStatusField(saver, "State:").startsWith('Z')) {
                    ::kill(tracer, SIGKILL);
                    return;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        })
    {}

private:
    std::jthread m_watch;
};

/// Whether a saver of saverHeldAtNaming() is held now. The tracer stops it a moment on other occasions too.
inline bool isHeldAtNaming(pid_t saver)
{
    const auto read = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QString tasks = QString("/proc/%1/task").arg(saver);
    for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QByteArray status = read(tasks + '/' + task + "/stat");
        const long call = read(tasks + '/' + task + "/syscall").split(' ').value(0).toLong();
        if (status.mid(status.lastIndexOf(')') + 2).startsWith('t')
            && (call == SYS_linkat || call == SYS_rename || call == SYS_renameat2))
            return true;
    }
    return false;
}

} // namespace TestSupport
