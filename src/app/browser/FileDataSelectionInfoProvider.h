#pragma once

#include "app/photos/FileItemTypes.h"

#include <QMap>

class IFileDataModelControllerInterface;

/// Some of the selected items, and how many of each sort they are.
struct FileItemsSelectionInfo
{
    struct Group
    {
        int fileCount = 0;
        double megapixels = 0;
        int photoCount = 0;
    };

    Group raw;
    /// Raws whose output is on disk.
    Group rawWithOutput;
    /// Outputs.
    Group processed;
    FileItemList items;

    int fileCount() const { return raw.fileCount + rawWithOutput.fileCount + processed.fileCount; }
    int photoCount() const { return raw.photoCount + rawWithOutput.photoCount + processed.photoCount; }
};

/// Sorts the selected items into the groups that commands act on. Looks at the disk. GUI thread only.
class CFileDataSelectionInfoProvider
{
public:
    enum ExtendedInfoType : int {
        eitExisting = 1,
        /// Raws whose file exists, all counted under `raw`, with megapixels.
        eitProcessable = 2,
        /// Filled on a request for eitExisting. A list only.
        eitMissing = 4,
        /// Filled on a request for eitProcessable. A list only.
        eitNotProcessable = 8,
        eitExistingOnly = 16,
        /// Counters only.
        eitDisplayInShell = 32,
        eitDeleteLocal = 64,
        /// Never filled.
        eitDeleteMarker = 128,
        eitDeleteLocalAll = 256,
    };
    static constexpr int kProcessingRequest = eitProcessable | eitNotProcessable;
    /// Also marks the counted items with faCountedForDeletion.
    static constexpr int kDeleteRequest = eitDeleteLocal | eitDeleteMarker | eitDeleteLocalAll;
    static constexpr int kFullRequest = 2 * eitDeleteLocalAll - 1;

    /// Each is set when it holds for some selected item.
    enum SelectionFlag : int { sifSelected = 1, sifCanOpenInShell = 2, sifCanDelete = 4, sifCanProcess = 8 };

    /// Has only the entries that some item went into, so read it with value().
    using ExtendedDetailedInfoMap = QMap<ExtendedInfoType, FileItemsSelectionInfo>;

    CFileDataSelectionInfoProvider() = delete;

    /// Empty without a controller.
    static ExtendedDetailedInfoMap selectionInfo(const IFileDataModelControllerInterface* controller, int mask);
    /// SelectionFlag bits.
    static int selectionInfo(const IFileDataModelControllerInterface* controller);

private:
    static void fillInfoExistence(const CAbstractFileItemPtr& item, ExtendedDetailedInfoMap& map, bool exists,
                                  bool buddyExists);
    static void fillInfoProcessing(const CAbstractFileItemPtr& item, ExtendedDetailedInfoMap& map, bool exists);
    static void fillInfoDisplayInShell(const CAbstractFileItemPtr& item, ExtendedDetailedInfoMap& map, bool exists,
                                       bool buddyExists);
    static void fillInfoDelete(const CAbstractFileItemPtr& item, ExtendedDetailedInfoMap& map, bool exists,
                               bool buddyExists);
    static void fillSelectionInfoDeleteLocal(const CAbstractFileItemPtr& item, FileItemsSelectionInfo& deleteLocal,
                                             FileItemsSelectionInfo& deleteLocalAll, bool buddyExists);
};

Q_DECLARE_METATYPE(CFileDataSelectionInfoProvider::ExtendedDetailedInfoMap)
