#include "app/processing/ProcessingQueueItem.h"

#include "app/photos/AbstractFileItem.h"

ProcessingQueueItem::ProcessingQueueItem(const CAbstractFileItemPtr& fileItem, const ProcessingConfig& config,
                                         const OutputPaths& outputNames)
    : fileItem(fileItem)
    , config(config)
    , outputNames(outputNames)
{
    fileItem->setProcessingStatus(psQueued, true);
}

ProcessingQueueItem::~ProcessingQueueItem()
{
    unqueueFile(false);
}

void ProcessingQueueItem::unqueueFile(bool notify) const
{
    if (fileItem->processingStatus() == psQueued)
        fileItem->setProcessingStatus(psNone, notify);
}
