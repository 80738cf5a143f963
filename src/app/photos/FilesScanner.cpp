/*
 * Works through a shared stack of file sources on a pool thread, one run at a time, and hands each
 * usable file to the receiver. addSource() pushes a source and starts a run; a run that finds
 * another at work leaves at once. The working run takes sources until none is left, then has the
 * GUI thread check whether to report the end. m_mutex ties the stack to m_working, while
 * m_finishReported stays on the GUI thread and pairs each start signal with one finish.
 */
#include "app/photos/FilesScanner.h"

#include "app/photos/FileDataModelUtils.h"
#include "app/photos/IFileItemReceiverInterface.h"
#include "utils/core/Log.h"

#include <QSet>

#include <exception>
#include <utility>

namespace {

/// Puts a scan ahead of the pool's other waiting work.
constexpr int kPriorityOfRuns = 5;

// An exception thrown over one file ends up in the log, and the scan goes on with the next file.
void logFailureOf(const QString& subject, const std::function<void()>& scan)
{
    try {
        scan();
    } catch (const std::exception& error) {
        LOG_ERROR("Cannot scan ", subject, ": ", error.what());
    }
}

} // namespace

CFilesScanner::CFilesScanner(IFileItemReceiverInterface& receiver)
    : CQRunnableItem(false)
    , m_receiver(receiver)
{}

CFilesScanner::~CFilesScanner()
{
    // Whoever listens may be half destroyed by now.
    blockSignals(true);
    // The run uses the receiver and the members of this object, so it must end before they are
    // destroyed.
    stopAndWait();
}

void CFilesScanner::addSource(std::unique_ptr<IFilesSource> source)
{
    if (!source)
        return;
    if (std::exchange(m_finishReported, false))
        emit scanningStarted();
    {
        const std::lock_guard lock(m_mutex);
        // Pushed before the run starts, so that the run finds it. If a working run takes it first,
        // the new run merely finds the stack empty.
        m_sources.push_back(std::move(source));
    }
    startOnPool(m_priority + kPriorityOfRuns);
}

bool CFilesScanner::isScanning() const
{
    const std::lock_guard lock(m_mutex);
    // The source being read is already off the stack, so an empty stack alone does not mean rest.
    return m_working || !m_sources.empty();
}

bool CFilesScanner::doRun()
{
    {
        // Every source starts a run, but the first run reads all that arrive while it works.
        const std::lock_guard lock(m_mutex);
        if (std::exchange(m_working, true))
            return false;
    }
    while (const std::unique_ptr<IFilesSource> source = nextSourceOrRest())
        read(*source);
    // Queued, as the signal belongs to the GUI thread. If a source arrives before the call does,
    // isScanning() holds the signal back for the later run.
    QMetaObject::invokeMethod(this, &CFilesScanner::verifyIfLastScanItemProcessed, Qt::QueuedConnection);
    return true;
}

std::unique_ptr<IFilesSource> CFilesScanner::nextSourceOrRest()
{
    const std::lock_guard lock(m_mutex);
    if (m_sources.empty()) {
        // Cleared under the same lock that found the stack empty. Otherwise a source pushed in
        // between could see its own run turned away while this one ends, and stay unread.
        m_working = false;
        m_workEnded.notify_all();
        return nullptr;
    }
    std::unique_ptr<IFilesSource> source = std::move(m_sources.back());
    m_sources.pop_back();
    return source;
}

void CFilesScanner::read(IFilesSource& source)
{
    const auto isStopped = [this] { return stopRequired(); };
    QSet<QString> seen;
    source.start();
    for (QFileInfo listed; !isStopped() && source.next(listed);) {
        // A QFileInfo caches what it learns in data that it shares with its copies on the GUI thread.
        const QFileInfo file(listed.filePath());
        const QString key = CFileDataModelUtils::pathKey(file.filePath());
        if (!file.isFile() || file.size() <= 0 || seen.contains(key))
            continue;
        seen.insert(key);
        logFailureOf(key, [&] { m_receiver.appendToCollection(file, isStopped); });
    }
    // Called after a stop too; the receiver learns of it through isStopped.
    logFailureOf("the output folders", [&] { m_receiver.finishAppending(isStopped); });
}

void CFilesScanner::doStopped()
{
    {
        std::unique_lock lock(m_mutex);
        m_sources.clear();
        // The wait releases the mutex, which the run needs in order to find the stack empty and
        // rest.
        m_workEnded.wait(lock, [this] { return !m_working; });
    }
    // Lowered only now: earlier, the run would carry on with its source.
    setStopFlag(false);
    verifyIfLastScanItemProcessed();
}

void CFilesScanner::verifyIfLastScanItemProcessed()
{
    if (!isScanning() && !std::exchange(m_finishReported, true))
        emit scanningFinished();
}
