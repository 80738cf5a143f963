#pragma once

#include "app/common/IFilesSource.h"
#include "utils/core/RunnableItem.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

class IFileItemReceiverInterface;

/// Hands the files of its sources to a receiver, one at a time, on a thread of the global pool.
///
/// Used from the GUI thread, where it also emits. Every scanningStarted() is followed by one scanningFinished().
/// stop() waits for the file in hand, drops the rest, and leaves the scanner ready for new sources.
class CFilesScanner : public CQRunnableItem
{
    Q_OBJECT

public:
    explicit CFilesScanner(IFileItemReceiverInterface& receiver);
    ~CFilesScanner() override;

    /// Joins the running scan, if there is one. Of the sources that wait, the last added is read first.
    void addSource(std::unique_ptr<IFilesSource> source);
    /// Any thread.
    bool isScanning() const;
    /// Counts for scans that start later.
    void setPriority(int priority) { m_priority = priority; }

signals:
    void scanningStarted();
    void scanningFinished();

private:
    bool doRun() override;
    void doStopped() override;
    std::unique_ptr<IFilesSource> nextSourceOrRest();
    void read(IFilesSource& source);
    void verifyIfLastScanItemProcessed();

    IFileItemReceiverInterface& m_receiver;
    int m_priority = 0;
    bool m_finishReported = true;

    mutable std::mutex m_mutex; ///< Guards all that follows.
    std::condition_variable m_workEnded;
    std::vector<std::unique_ptr<IFilesSource>> m_sources;
    bool m_working = false;
};
