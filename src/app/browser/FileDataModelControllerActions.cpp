/*
 * Turns mouse input on the grid into preview requests and menu roles, and answers which files of
 * the selection are there. The click handlers look up the row under the cursor and emit signals;
 * acting on these is left to the receivers. A right click selects the photo before the menu is
 * built, because the commands are counted from the selection. The file queries look at the disk
 * when they are called, so their answers can change between two calls.
 */
#include "app/browser/FileDataModelController.h"

#include "app/browser/FileDataContextMenu.h"
#include "app/browser/FileDataModelDelegate.h"
#include "app/browser/FileDataModelProxyFilter.h"
#include "app/browser/FileDataModelView.h"
#include "app/browser/GridRows.h"
#include "app/controls/IProcessingRun.h"
#include "app/photos/FileBrowserThumbnailPixmap.h"
#include "app/photos/FileDataModelUtils.h"
#include "app/photos/FileItemUtils.h"
#include "utils/core/Log.h"

#include <algorithm>

// The controller's previews, its context menu, and what commands ask about the selected files.

namespace {

QString shellPathOf(const CAbstractFileItem& item)
{
    const CAbstractFileItemPtr buddy = item.stackBuddy();
    // Only a raw may have a buddy. Any other item answers with its own path.
    ASSERT(item.isRawSource() || !buddy);
    return item.isRawSource() && sourceExists(buddy) ? buddy->sourcePath() : item.sourcePath();
}

/// The photo nearest to the time among those not beyond it, else the first one met. With a step of 1 the rows are
/// walked downwards and later times are beyond; with -1 upwards, and earlier ones are.
QModelIndex nearestPhoto(const QAbstractItemModel& model, qint64 msecs, int step)
{
    QModelIndex nearest;
    qint64 nearestDistance = std::numeric_limits<qint64>::max();
    // `hasIndex` ends the walk in both directions, at the row after the last one and at row -1.
    for (int row = step > 0 ? 0 : model.rowCount() - 1; model.hasIndex(row, 0); row += step) {
        const QModelIndex index = model.index(row, 0);
        if (!GridRows::isPhoto(index))
            continue;
        // The fallback is the first photo in walking order: the grid's top one for a step of 1,
        // its bottom one for -1.
        if (!nearest.isValid())
            nearest = index;

        const qint64 date = index.data(DisplayDateRole).toDateTime().toMSecsSinceEpoch();
        // The step flips the sign, so that photos beyond the time come out negative. For a time of
        // 1000 and photos at 700, 900 and 1200, a step of 1 gives 300, 100 and -200 and picks 900;
        // a step of -1 gives -300, -100 and 200 and picks 1200.
        const qint64 distance = step * (msecs - date);
        // A photo whose date is zero or less can't match and is at best the fallback. Of several
        // photos at the same distance the first one met stays, because the comparison is strict.
        if (date > 0 && distance >= 0 && distance < nearestDistance) {
            nearest = index;
            nearestDistance = distance;
        }
    }
    return nearest;
}

} // namespace

void CFileDataModelController::onViewItemLeftClick(QRect rVisual, QPoint eventPos, bool& clickWasProcessedInSlot)
{
    // Set before the early return, so a click on empty space or beside the button is reported as
    // not handled.
    clickWasProcessedInSlot = false;
    const QModelIndex index = m_view->indexAt(eventPos);
    if (!index.isValid())
        return;
    // The constructor accepts any delegate, but the button's place is known only for this type.
    // With another one, the click opens no preview.
    const bool hasEnlargeButton = qobject_cast<CFileDataModelDelegate*>(m_view->itemDelegateForIndex(index));
    ASSERT_X(hasEnlargeButton, "wrong delegate type");
    if (hasEnlargeButton && CFileDataModelDelegate::enlargeButtonRect(rVisual).contains(eventPos)) {
        clickWasProcessedInSlot = true;
        emit previewRequested(index, ptSelectedImage, false);
    }
}

void CFileDataModelController::onItemDoubleClick(QPoint eventPos)
{
    const QModelIndex index = m_view->indexAt(eventPos);
    ASSERT(index.isValid());
    emit previewRequested(index, ptSelectedImage, false);
}

void CFileDataModelController::onViewItemRightClick(QPoint eventPos)
{
    const QModelIndex index = m_view->indexAt(eventPos);
    // An invalid index has no flags, so a click on empty space ends here too, as does one on a
    // disabled row.
    if (!(index.flags() & Qt::ItemIsEnabled))
        return;
    // Has to come before the menu, which takes its counts from the selection and not from the
    // clicked index.
    select(true, index);
    showContextMenu({index, m_view->viewport()->mapToGlobal(eventPos)});
}

QModelIndex CFileDataModelController::neighbouringPhoto(const QModelIndex& index, int step) const
{
    if (!index.isValid())
        return {};
    ASSERT(index.model() == m_filterProxy);
    // The walk below uses bare row numbers, and the row of another model, such as the film
    // strip's, would lead to a different photo.
    if (index.model() != m_filterProxy)
        return {};

    // Steps over header rows until a photo or the end. With headers in rows 0 and 3 and photos in
    // 1, 2 and 4, the photo after row 2 is row 4; before row 1 the walk tries row 0, then -1,
    // which is invalid and becomes the answer.
    QModelIndex neighbour = m_filterProxy->index(index.row() + step, 0);
    while (neighbour.isValid() && !GridRows::isPhoto(neighbour))
        neighbour = m_filterProxy->index(neighbour.row() + step, 0);
    return neighbour;
}

QModelIndex CFileDataModelController::nextPreviewIndex(const QModelIndex& index) const
{
    return neighbouringPhoto(index, 1);
}

QModelIndex CFileDataModelController::prevPreviewIndex(const QModelIndex& index) const
{
    return neighbouringPhoto(index, -1);
}

void CFileDataModelController::scrollToIndex(const QModelIndex& index)
{
    m_view->scrollTo(index, QAbstractItemView::EnsureVisible);
}

QModelIndex CFileDataModelController::itemIndexAtOrBefore(qint64 msecs) const
{
    return nearestPhoto(*m_filterProxy, msecs, 1);
}

QModelIndex CFileDataModelController::itemIndexAtOrAfter(qint64 msecs) const
{
    return nearestPhoto(*m_filterProxy, msecs, -1);
}

bool CFileDataModelController::isProcessing() const
{
    // Without a process manager the controller counts as idle.
    return m_processManager && m_processManager->isProcessingInprogress();
}

int CFileDataModelController::showContextMenu(const ContextMenuRequest& request)
{
    using Provider = CFileDataSelectionInfoProvider;
    // A scan suppresses the whole menu, while a processing run only disables the comparison.
    if (isScanning())
        return cmrNone;

    // Taken before the menu opens and passed on with the signal, so receivers get the selection as
    // it was when the commands were counted.
    const Provider::ExtendedDetailedInfoMap info = Provider::selectionInfo(this, Provider::kFullRequest);
    const FileItemsSelectionInfo processable = info.value(Provider::eitProcessable);
    const auto renamableCount = std::ranges::count(selectedItems(), psNone, &CAbstractFileItem::processingStatus);

    CFileDataContextMenu menu;
    menu.addProcessOnlyAction(processable.fileCount());
    menu.addCompareProcessingResultsAction(request.index, request.compareDisabled || isProcessing());
    menu.addExportToApplicationAction(processable.photoCount());
    menu.addDisplayInShellAction(info.value(Provider::eitDisplayInShell));
    menu.addRemoveFromGalleryItemsAction(processable.photoCount());
    menu.addRenameOriginalsAction(int(renamableCount));

    // Rows may move while the menu is open.
    const QPersistentModelIndex clicked = request.index;
    const int role = menu.execAndGetResult(request.globalPos);
    // Closing the menu without a choice emits nothing. Otherwise the receivers connected directly
    // have already run when the role is returned.
    if (role != cmrNone)
        emit processContextMenuAction(ContextMenuRole(role), clicked, info);
    return role;
}

QStringList CFileDataModelController::shellPathsFromSelection(bool firstOnly, ShellPathCounters* counters) const
{
    QStringList paths;
    int total = 0;
    for (const CAbstractFileItemPtr& item : selectedItems()) {
        // Counts the rows looked at, including those whose file is missing. If the first of three
        // selected files is missing and the others exist, the counters are 3 and 2, but with
        // `firstOnly` the loop stops at the second and they are 2 and 1.
        ++total;
        if (const QString path = shellPathOf(*item); QFileInfo::exists(path))
            paths.append(path);
        if (firstOnly && !paths.isEmpty())
            break;
    }
    if (counters)
        *counters = {total, int(paths.size())};
    return paths;
}

bool CFileDataModelController::canDisplayInShell() const
{
    return !shellPathsFromSelection(true).isEmpty();
}

bool CFileDataModelController::itemCanBeOpenedInShell(const CAbstractFileItemPtr& item) const
{
    ASSERT(item);
    return item && QFileInfo::exists(shellPathOf(*item));
}

bool CFileDataModelController::isAnyItemAvailableForProcessing() const
{
    return std::ranges::any_of(selectedItems(), sourceExists);
}

bool CFileDataModelController::itemAvailableForProcessing(const CAbstractFileItemPtr& item) const
{
    ASSERT(item);
    return sourceExists(item);
}

QFileInfoList CFileDataModelController::collectFiles(QPixmap* pixmap, FileItemList* outItems,
                                                     const QModelIndexList& indexes) const
{
    // Leaves `pixmap` and `outItems` as they were, so callers must not take their contents for a
    // result of this call.
    if (isScanning() || isProcessing())
        return {};

    // An empty list means the selection, not "no rows", so a caller whose own list may be empty
    // has to check it first.
    const QModelIndexList rows = indexes.isEmpty() ? selectedIndexes() : indexes;
    QFileInfoList files;
    for (const QModelIndex& index : rows) {
        // A row adds up to two files, or none if neither is on disk, so the list doesn't run
        // parallel to the rows.
        for (const int role : {ImagePathRole, RawSourcePathRole}) {
            if (const QFileInfo file(index.data(role).toString()); file.exists())
                files.append(file);
        }
        // Asking for a thumbnail that was never on screen would only queue its loading.
        if (pixmap && pixmap->isNull() && index.data(ThumbnailStateRole).toInt() != tsNone)
            *pixmap = index.data(Qt::DecorationRole).value<QPixmap>();
    }
    // Made from all the rows, including those that added no file.
    if (outItems)
        *outItems = CFileDataModelUtils::fromIndices(rows);
    return files;
}
