/*
 * Builds the menu command by command and turns the user's choice into a role number. The add
 * methods work out a text and an enabled state and hand both to `addCommand`, which stores the
 * role as the action's data. `execAndGetResult` reads that number back, so the commands have to be
 * added before it runs, and one added without a role would trip its assertion.
 */
#include "app/browser/FileDataContextMenu.h"

#include "app/browser/FileDataSelectionInfoProvider.h"
#include "app/browser/QueueBrowserUtils.h"
#include "app/photos/FileDataModelRoles.h"
#include "utils/core/Log.h"

CFileDataContextMenu::CFileDataContextMenu()
{
    // On Windows a translucent background takes effect only in a frameless window, so this flag
    // and the attribute below belong together.
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setObjectName("thumbContextMenu");
}

void CFileDataContextMenu::addCommand(const QString& text, IPreviewInterface::ContextMenuRole role, bool enabled)
{
    QAction* action = addAction(text);
    action->setData(int(role));
    action->setEnabled(enabled);
}

void CFileDataContextMenu::addProcessOnlyAction(int count)
{
    addCommand(tr("Process file(s)"), IPreviewInterface::cmrProcessOnly, count > 0);
}

void CFileDataContextMenu::addCompareProcessingResultsAction(const QModelIndex& index, bool busy)
{
    ASSERT_X_RETURN(index.isValid());
    // The status is tested first, so the disk is asked only about processed photos. It isn't
    // enough by itself, since either file may have gone since the processing.
    const bool canCompare = index.data(ProcessingStatusRole).toInt() == psProcessed
                            && QFileInfo::exists(CQueueBrowserUtils::filePathForIndex(index))
                            && QFileInfo::exists(index.data(ProcessedPathRole).toString());
    addCommand(tr("Compare processing results"), IPreviewInterface::cmrCompareResults, canCompare && !busy);
}

void CFileDataContextMenu::addExportToApplicationAction(int count)
{
    // Only a count of 1 gets the singular text; 0 gives the numbered one, on a disabled action.
    const QString text = count == 1 ? tr("Export to application") : tr("Export %1 photo(s) to application").arg(count);
    addCommand(text + "...", IPreviewInterface::cmrExportToApplication, count > 0);
}

void CFileDataContextMenu::addDisplayInShellAction(const FileItemsSelectionInfo& info)
{
    const int count = info.photoCount();
    // The text counts photos but the enabled state counts files. Here 0 and 1 share the text
    // without a number.
    addCommand(count < 2 ? tr("Display in Explorer") : tr("Display %1 in Explorer").arg(count),
               IPreviewInterface::cmrDisplayInShell, info.fileCount() > 0);
}

void CFileDataContextMenu::addRemoveFromGalleryItemsAction(int count)
{
    addCommand(count == 1 ? tr("Remove photo") : tr("Remove %1 photo(s)").arg(count),
               IPreviewInterface::cmrRemoveFromGallery, count > 0);
}

void CFileDataContextMenu::addRenameOriginalsAction(int count)
{
    addCommand(tr("Rename Original RAW file(s)"), IPreviewInterface::cmrRenameOriginals, count > 0);
}

int CFileDataContextMenu::execAndGetResult(const QPoint& globalPos)
{
    const QAction* chosen = exec(globalPos);
    // `exec` returns null when the menu is closed without a choice.
    if (!chosen)
        return IPreviewInterface::cmrNone;
    bool isNumber = false;
    const int role = chosen->data().toInt(&isNumber);
    ASSERT(isNumber);
    return role;
}
