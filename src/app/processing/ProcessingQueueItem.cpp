#include "app/processing/ProcessingQueueItem.h"

#include "app/photos/AbstractFileItem.h"

ProcessingQueueItem::ProcessingQueueItem(const CAbstractFileItemPtr& fileItem, ProcessingStatus statusBeforeQueue,
                                         const ProcessingConfig& config, const OutputPaths& outputNames)
    : fileItem(fileItem)
    , statusBeforeQueue(statusBeforeQueue)
    , config(config)
    , outputNames(outputNames)
{
    // Queued again while the saver is at it for another of its rows, the photo is still in work, with its progress.
    if (fileItem->processingStatus() != psProcessing)
        fileItem->setProcessingStatus(psQueued, true);
}

// A row that has left the queue may be held on to after its file has been queued again in a row of its own.
ProcessingQueueItem::~ProcessingQueueItem()
{
    if (!m_hasLeftQueue)
        unqueueFile(false);
}

void ProcessingQueueItem::unqueueFile(bool notify) const
{
    m_hasLeftQueue = true;
    // The work of another row on the same file ends with a status of its own.
    if (fileItem->processingStatus() == psQueued)
        fileItem->setProcessingStatus(statusBeforeQueue == psProcessing ? psNone : statusBeforeQueue, notify);
}
