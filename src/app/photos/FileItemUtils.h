#pragma once

#include "app/config/BatchImage.h"
#include "app/online/UsageRecords.h"
#include "app/photos/AbstractFileItem.h"

#include <utility>

// Questions about file items. Null items are left out. Any thread.

/// An output counts as a JPEG, and a raw with a buddy as raw and JPEG.
FileItemKindCounts countItemsByKind(const FileItemList& items);

/// How many are processed, and how many are not.
std::pair<int, int> countProcessedItems(const FileItemList& items);

bool sourceExists(const CAbstractFileItemPtr& item);

/// What naming and estimating need to know of the items.
Batch toBatch(const ProcessingConfigForFiles& files);
