/*
 * Counts file items by kind and by processing result, checks that a source file is still there,
 * and turns items with their configurations into a batch.
 */
#include "app/photos/FileItemUtils.h"

FileItemKindCounts countItemsByKind(const FileItemList& items)
{
    FileItemKindCounts counts;
    for (const CAbstractFileItemPtr& item : items) {
        if (!item)
            continue;
        ++counts.itemCount;
        // Outputs in the list count for themselves: a raw listed with its JPEG buddy gives
        // itemCount 2, rawAndJpegCount 1 and jpegCount 1.
        if (!item->isRawSource())
            ++counts.jpegCount;
        else if (item->hasStackBuddy())
            ++counts.rawAndJpegCount;
        else
            ++counts.rawCount;
    }
    return counts;
}

std::pair<int, int> countProcessedItems(const FileItemList& items)
{
    int processed = 0;
    int others = 0;
    for (const CAbstractFileItemPtr& item : items) {
        if (item)
            ++(item->processingStatus() == psProcessed ? processed : others);
    }
    return {processed, others};
}

bool sourceExists(const CAbstractFileItemPtr& item)
{
    return item && QFileInfo::exists(item->sourcePath());
}

Batch toBatch(const ProcessingConfigForFiles& files)
{
    Batch batch;
    batch.reserve(files.size());
    for (const auto& [item, config] : files) {
        // Skipping null items can make the batch shorter than its input, so positions need not
        // match.
        if (item)
            batch.push_back({item->sourcePath(), config, item->supportsKlar(), item->imageSize()});
    }
    return batch;
}
