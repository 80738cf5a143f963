#pragma once

#include "app/config/FileNaming.h"
#include "app/photos/FileItemTypes.h"
#include "app/processing/ProcessingQueueRoles.h"

#include <QSet>

#include <memory>

/// One row of the queue. Its file item counts as queued from its construction until work begins or the row is gone,
/// unless the saver is at work on it for another row.
/// A file may be in several rows, so each keeps its own outcome. Only the queue model changes it.
struct ProcessingQueueItem
{
    /// `statusBeforeQueue` is the file's status before the first of its rows that still wait was queued.
    ProcessingQueueItem(const CAbstractFileItemPtr& fileItem, ProcessingStatus statusBeforeQueue,
                        const ProcessingConfig& config, const OutputPaths& outputNames);
    ~ProcessingQueueItem();
    Q_DISABLE_COPY_MOVE(ProcessingQueueItem)

    bool isWaiting() const { return !inWork && !processed; }
    /// Gives the file back the status it had before it was queued. Leaves any other status than "queued" alone.
    void unqueueFile(bool notify) const;
    /// Leaves the file as it is: another row still waits for it.
    void leaveQueue() const { m_hasLeftQueue = true; }

    const CAbstractFileItemPtr fileItem;
    /// A photo processed or failed before stays so when it leaves the queue unprocessed.
    const ProcessingStatus statusBeforeQueue;
    const ProcessingConfig config;
    const OutputPaths outputNames;
    int batchNumber = 0;

    /// The saver has its requests.
    bool inWork = false;
    bool processed = false;
    /// At least one output could not be written.
    bool failed = false;
    QSet<QString> writtenOutputs;

    bool expanded = true;
    ProcessingQueuePlaceholder placeholder = ProcessingQueuePlaceholder::NoPlaceholder;

private:
    mutable bool m_hasLeftQueue = false;
};

using ProcessingQueueItemPtr = std::shared_ptr<ProcessingQueueItem>;
