/*
 * Makes, reads and removes what a test needs on disk. A failed write, folder or pipe is recorded
 * through EXPECT and the test goes on. The pipe adds a watcher thread, which shares a mutex, a
 * stop flag and a condition variable with the destructor.
 */
#include "support/Files.h"

#include "support/Sandbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <chrono>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace TestSupport {

QString newScratchDir()
{
    return QString::fromStdString(newScratchFolder().string());
}

QString writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(content) == content.size()) << path.toStdString();
    return path;
}

FolderForNobody::FolderForNobody(const QString& prefix)
    : m_folder("/tmp/" + prefix + "-XXXXXX")
{
    EXPECT_TRUE(m_folder.isValid());
    // Mode 0711: with the execute bit alone, group and others reach a file whose name they know,
    // but cannot list the folder.
    QFile::setPermissions(m_folder.path(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

PipeNobodyWrites::PipeNobodyWrites(const QString& path)
    : m_path(path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0) << path.toStdString();
    // Started last, since the watcher opens the pipe by its path.
    m_watcher = std::thread([this] { watch(); });
}

PipeNobodyWrites::~PipeNobodyWrites()
{
    {
        // Set under the mutex, so the watcher cannot miss the stop between testing the flag and
        // going to sleep.
        const std::lock_guard lock(m_mutex);
        m_stopped = true;
    }
    m_stopping.notify_all();
    // The pipe is removed only after the watcher has ended.
    m_watcher.join();
    QFile::remove(m_path);
}

void PipeNobodyWrites::watch()
{
    // Far longer than any read of a small file takes, on a machine however busy.
    constexpr auto kPatience = std::chrono::seconds(20);
    constexpr auto kRound = std::chrono::milliseconds(50);
    std::unique_lock lock(m_mutex);
    if (m_stopping.wait_for(lock, kPatience, [this] { return m_stopped; }))
        return;
    // Opening to write without waiting succeeds only while a reader has the pipe open; closing it again gives that
    // reader the end of the file.
    const QByteArray name = QFile::encodeName(m_path);
    // Goes on after the first release, so a later reader is let go too.
    do {
        if (const int writer = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC); writer >= 0) {
            m_heldAReader = true;
            ::close(writer);
        }
    } while (!m_stopping.wait_for(lock, kRound, [this] { return m_stopped; }));
}

} // namespace TestSupport
