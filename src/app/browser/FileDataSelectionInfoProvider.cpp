/*
 * Walks the controller's selection once and sorts each item into entries of a map, one set of
 * entries for each kind of request in the mask. Whether an item's file and its stack buddy's file
 * exist is found once per item in selectionInfo() and passed down, so that the fill methods agree
 * on it. They share no state but the map, though a delete request also marks the items themselves.
 * The second selectionInfo() builds no map and only asks the controller yes-or-no questions about
 * the same selection.
 */
#include "app/browser/FileDataSelectionInfoProvider.h"

#include "app/browser/ControllerInterfaces.h"
#include "app/photos/FileItemUtils.h"
#include "utils/core/Log.h"

#include <algorithm>
#include <functional>

namespace {

// Without megapixels only the counters rise, which suits the callers that report numbers alone.
void countIn(FileItemsSelectionInfo::Group& group, double megapixels = 0)
{
    ++group.fileCount;
    ++group.photoCount;
    group.megapixels += megapixels;
}

// `buddyExists` matters for raws only: an output goes to `processed` whatever its buddy. A raw
// with its output on disk goes to `rawWithOutput`, one without to `raw`.
FileItemsSelectionInfo::Group& groupOf(FileItemsSelectionInfo& info, const CAbstractFileItem& item, bool buddyExists)
{
    if (!item.isRawSource())
        return info.processed;
    return buddyExists ? info.rawWithOutput : info.raw;
}

void countAndList(FileItemsSelectionInfo& info, const CAbstractFileItemPtr& item, bool buddyExists)
{
    countIn(groupOf(info, *item, buddyExists));
    info.items.append(item);
}

} // namespace

CFileDataSelectionInfoProvider::ExtendedDetailedInfoMap
CFileDataSelectionInfoProvider::selectionInfo(const IFileDataModelControllerInterface* controller, int mask)
{
    ExtendedDetailedInfoMap map;
    if (!controller)
        return map;

    for (const CAbstractFileItemPtr& item : controller->selectedItems()) {
        // A null item is passed over here, since the fill methods dereference the item unchecked.
        ASSERT_X_CONTINUE(item);
        const bool exists = sourceExists(item);
        const bool buddyExists = sourceExists(item->stackBuddy());
        if (mask & eitExisting)
            fillInfoExistence(item, map, exists, buddyExists);
        if (mask & eitProcessable)
            fillInfoProcessing(item, map, exists);
        if (mask & eitExistingOnly && exists)
            countAndList(map[eitExistingOnly], item, buddyExists);
        if (mask & eitDisplayInShell)
            fillInfoDisplayInShell(item, map, exists, buddyExists);
        // The other requests test a single bit, but this one needs all three: 64 alone does
        // nothing, while 64 + 128 + 256 = 448 fills the entries. The full comparison matters
        // because the step changes attributes of the items.
        if ((mask & kDeleteRequest) == kDeleteRequest)
            fillInfoDelete(item, map, exists, buddyExists);
    }
    return map;
}

int CFileDataSelectionInfoProvider::selectionInfo(const IFileDataModelControllerInterface* controller)
{
    ASSERT_X_RETURN_VALUE(controller, 0);

    using Controller = IFileDataModelControllerInterface;
    using Question = std::function<bool(const Controller*, const CAbstractFileItemPtr&)>;
    const std::pair<SelectionFlag, Question> questions[] = {
        {sifSelected, &Controller::isItemSelected},
        {sifCanOpenInShell, &Controller::itemCanBeOpenedInShell},
        {sifCanDelete, &Controller::canRemoveItem},
        {sifCanProcess, &Controller::itemAvailableForProcessing},
    };

    const FileItemList items = controller->selectedItems();
    int flags = 0;
    // Each flag is settled on its own and stops at the first item that answers yes, so different
    // items may set different flags. An empty selection gives 0.
    for (const auto& [flag, question] : questions) {
        if (std::ranges::any_of(items, std::bind_front(question, controller)))
            flags |= flag;
    }
    return flags;
}

void CFileDataSelectionInfoProvider::fillInfoExistence(const CAbstractFileItemPtr& item, ExtendedDetailedInfoMap& map,
                                                       bool exists, bool buddyExists)
{
    if (exists)
        countAndList(map[eitExisting], item, buddyExists);
    else
        map[eitMissing].items.append(item);
}

void CFileDataSelectionInfoProvider::fillInfoProcessing(const CAbstractFileItemPtr& item, ExtendedDetailedInfoMap& map,
                                                        bool exists)
{
    // An output is not processable even when its file exists, and neither is a raw whose file is
    // gone. Both are listed but not counted.
    const bool isProcessable = exists && item->isRawSource();
    FileItemsSelectionInfo& info = map[isProcessable ? eitProcessable : eitNotProcessable];
    info.items.append(item);
    if (isProcessable)
        countIn(info.raw, item->megapixels());
}

void CFileDataSelectionInfoProvider::fillInfoDisplayInShell(const CAbstractFileItemPtr& item,
                                                            ExtendedDetailedInfoMap& map, bool exists, bool buddyExists)
{
    FileItemsSelectionInfo& info = map[eitDisplayInShell];
    // A raw whose own file is gone still counts if its output is on disk. The `false` keeps raws
    // under `raw`, with or without an output.
    if (exists || (item->isRawSource() && buddyExists))
        countIn(groupOf(info, *item, false));
}

void CFileDataSelectionInfoProvider::fillInfoDelete(const CAbstractFileItemPtr& item, ExtendedDetailedInfoMap& map,
                                                    bool exists, bool buddyExists)
{
    FileItemsSelectionInfo& local = map[eitDeleteLocal];
    FileItemsSelectionInfo& all = map[eitDeleteLocalAll];
    // One existing file of the pair is enough for the item to be listed for deletion.
    if (!exists && !buddyExists)
        return;

    local.items.append(item);
    all.items.append(item);
    // Each file of the pair is marked only if it exists. The last argument turns the notification
    // off, so marking does not announce a change for every item.
    if (exists)
        item->setAttribute(faCountedForDeletion, true, false);
    if (buddyExists)
        item->stackBuddy()->setAttribute(faCountedForDeletion, true, false);
    fillSelectionInfoDeleteLocal(item, local, all, buddyExists);
}

void CFileDataSelectionInfoProvider::fillSelectionInfoDeleteLocal(const CAbstractFileItemPtr& item,
                                                                  FileItemsSelectionInfo& deleteLocal,
                                                                  FileItemsSelectionInfo& deleteLocalAll,
                                                                  bool buddyExists)
{
    ASSERT_X_RETURN(item->isRawSource());
    countIn(groupOf(deleteLocal, *item, buddyExists), item->megapixels());
    countIn(groupOf(deleteLocalAll, *item, buddyExists));
}
