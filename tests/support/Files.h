#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace TestSupport {

/// A new empty folder that goes away with the test process.
QString newScratchDir();

/// Writes the file, creating its folders, and returns its path.
QString writeFile(const QString& path, const QByteArray& content = {});

/// Empty when the file cannot be read.
QByteArray readFile(const QString& path);

/// Root reads and lists anything: a test of what a user may not read becomes this user, who owns nothing here.
constexpr unsigned kNobody = 65534;

/// A new folder outside the sandbox (which kNobody may not enter) that any user may enter and only its owner list or
/// change, so that what a test puts in it meets kNobody with the rights the test gives it. Removed with the object.
class FolderForNobody
{
public:
    explicit FolderForNobody(const QString& prefix);
    QString path() const { return m_folder.path(); }
    QString filePath(const QString& name) const { return m_folder.filePath(name); }

private:
    QTemporaryDir m_folder;
};

/// A named pipe that no process writes to, so that opening it to read waits for a writer. A reader that must not wait
/// there fails its test rather than hang it: once it has waited a good while, the pipe lets it go on, with nothing to
/// read. Removed with the object.
class PipeNobodyWrites
{
public:
    explicit PipeNobodyWrites(const QString& path);
    ~PipeNobodyWrites();
    PipeNobodyWrites(const PipeNobodyWrites&) = delete;
    PipeNobodyWrites& operator=(const PipeNobodyWrites&) = delete;

    QString path() const { return m_path; }
    /// Whether a reader waited on the pipe until it was let go.
    bool heldAReader() const { return m_heldAReader; }

private:
    void watch();

    QString m_path;
    std::atomic<bool> m_heldAReader = false;
    std::mutex m_mutex;
    std::condition_variable m_stopping;
    bool m_stopped = false;
    std::thread m_watcher;
};

} // namespace TestSupport
