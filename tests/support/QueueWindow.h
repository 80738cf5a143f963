#pragma once

#include "app/processing/ProcessingQueueModel.h"
#include "app/queue/ProcessingQueueModelController.h"

#include <QWidget>

#include <algorithm>

namespace TestSupport {

/// Takes the photo in work out of the window's queue, as the user does from the queue's menu. Answers whether a photo
/// was in work.
inline bool removeThePhotoInWork(QWidget& window)
{
    auto* queue = window.findChild<ProcessingQueueModelController*>();
    queue->processContextMenuAction(ProcessingQueueContextMenu::SelectAll, {});
    const auto& model = *static_cast<const ProcessingQueueModel*>(queue->selectedSourceIndexes().value(0).model());
    const auto inWork = std::ranges::find_if(model.items(), &ProcessingQueueItem::inWork);
    if (inWork == model.items().end())
        return false;
    queue->processContextMenuAction(ProcessingQueueContextMenu::RemoveFromQueue, {model.indexOf(*inWork)});
    return true;
}

} // namespace TestSupport
