#include "app/browser/FileDataModelController.h"

#include "app/browser/FileDataModelProxy.h"
#include "app/browser/FileDataModelProxyFilter.h"
#include "app/browser/FileDataModelView.h"
#include "app/browser/GridRows.h"
#include "app/photos/FileDataModel.h"
#include "app/photos/FileDataModelUtils.h"

#include <QScopedValueRollback>
#include <QSignalBlocker>

#include <utility>

// The controller's selection, and the sorting, filtering and removing that change it. Listeners look at the whole
// selection whenever they hear of a change, so work on many rows is done in silence and announced once.

namespace {

constexpr int kHeaderMarksAfterSelectionMs = 10;
constexpr int kHeaderMarksAfterInsertionMs = 100;
/// Beyond this, filling the grid anew takes less time than telling it of each row that goes.
constexpr qsizetype kMostRowsRemovedOneByOne = 200;
constexpr qsizetype kItemsFreedAtOnce = 500;

/// Freeing thousands of removed items at once takes nearly as long as removing them, so those beyond the first few
/// hundred go in later turns of the event loop, a few hundred at a time.
void freeInTurns(QObject* context, FileItemList items)
{
    if (items.size() <= kItemsFreedAtOnce)
        return;
    items.resize(items.size() - kItemsFreedAtOnce);
    QTimer::singleShot(0, context,
                       [context, rest = std::move(items)]() mutable { freeInTurns(context, std::move(rest)); });
}

} // namespace

QModelIndexList CFileDataModelController::selectedIndexes() const
{
    QModelIndexList indexes;
    const std::vector<bool> selected = GridRows::selectedRows(*m_selection);
    for (int row = 0; row < std::ssize(selected); ++row) {
        if (selected[row] && GridRows::isPhoto(m_filterProxy->index(row, 0)))
            indexes.append(m_filterProxy->index(row, 0));
    }
    return indexes;
}

FileItemList CFileDataModelController::selectedItems() const
{
    return CFileDataModelUtils::fromIndices(selectedIndexes());
}

int CFileDataModelController::selectedCount() const
{
    return int(selectedIndexes().size());
}

bool CFileDataModelController::hasSelection() const
{
    return selectedCount() > 0;
}

bool CFileDataModelController::isSelected(const QModelIndex& index) const
{
    return m_selection->isSelected(index);
}

bool CFileDataModelController::isItemSelected(const CAbstractFileItemPtr& item) const
{
    return isSelected(indexForItem(item));
}

bool CFileDataModelController::isSelectionChangeable(const QModelIndex& index) const
{
    return !CFileDataModelUtils::isInProcessing(index) && index.flags() & Qt::ItemIsEnabled;
}

bool CFileDataModelController::select(bool select, const QModelIndex& index)
{
    if (index.model() != m_filterProxy)
        return false;
    m_selection->select(index, select ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
    return true;
}

void CFileDataModelController::selectAll(bool select)
{
    if (select)
        m_view->selectAll();
    else
        GridRows::clear(*m_selection);
}

void CFileDataModelController::toggleSelectAll()
{
    selectAll(!hasSelection());
}

void CFileDataModelController::setItemsSelected(const FileItemList& items, bool selected)
{
    QModelIndexList indexes;
    indexes.reserve(items.size());
    for (const CAbstractFileItemPtr& item : items)
        indexes.append(indexForItem(item));
    GridRows::setSelected(*m_selection, indexes, selected);
}

void CFileDataModelController::deselectItems(const FileItemList& items)
{
    setItemsSelected(items, false);
}

void CFileDataModelController::selectRowsInProcessing(int first, int last)
{
    QModelIndexList indexes;
    for (int row = first; row <= last; ++row) {
        if (const QModelIndex index = m_filterProxy->index(row, 0); CFileDataModelUtils::isInProcessing(index))
            indexes.append(index);
    }
    GridRows::setSelected(*m_selection, indexes, true);
}

void CFileDataModelController::onClearSelectionRequest()
{
    selectAll(false);
}

void CFileDataModelController::onSelectionChanged()
{
    m_view->viewport()->update();
    m_view->startHeaderSelectionTimer(kHeaderMarksAfterSelectionMs);
    emit selectionChanged();
}

void CFileDataModelController::onThumbnailsInserted(const QModelIndex&, int first, int last)
{
    const QSignalBlocker silence(this);
    if (!m_isRefiltering)
        selectRowsInProcessing(first, last);
    for (int row = first; row <= last; ++row) {
        if (!GridRows::isPhoto(m_filterProxy->index(row, 0)))
            m_view->setRowHidden(row, !isGrouped());
    }
    m_view->startHeaderSelectionTimer(kHeaderMarksAfterInsertionMs);
    delayedRelayoutModelSizeHint();
}

// A row put in among selected ones splits their range, and each later row is then weighed against every range, so a
// batch that lands among many selected photos costs the square of its size. The selection is set aside in silence
// and put back joined: the same photos stay selected, with those in processing that came with the batch.
void CFileDataModelController::onPhotosArriving()
{
    if (!m_selection->hasSelection())
        return;
    m_selectedWhileArriving = selectedItems();
    const QSignalBlocker silence(m_selection);
    m_selection->clearSelection();
}

void CFileDataModelController::onPhotosArrived()
{
    if (m_selectedWhileArriving.isEmpty())
        return;
    const FileItemList selected = std::exchange(m_selectedWhileArriving, {});
    const QSignalBlocker silence(m_selection);
    setItemsSelected(selected, true);
    m_view->viewport()->update();
}

// A photo that is read again after another program wrote over it is still the one that the user chose.
void CFileDataModelController::onPhotosAboutToBeReplaced(const QList<CFileItemPtr>& items)
{
    if (!m_selection->hasSelection())
        return;
    QSet<const CAbstractFileItem*> selected;
    for (const CAbstractFileItemPtr& item : selectedItems())
        selected.insert(item.get());
    for (const CFileItemPtr& item : items) {
        if (selected.contains(item.get()))
            m_selectedBeingReplaced.append(QFileInfo(item->sourcePath()));
    }
}

void CFileDataModelController::onPhotosReplaced()
{
    FileItemList successors;
    for (const QFileInfo& file : std::exchange(m_selectedBeingReplaced, {})) {
        if (const CFileItemPtr successor = m_model->filesCollection().itemBySourcePath(file))
            successors.append(successor);
    }
    if (!successors.isEmpty())
        setItemsSelected(successors, true);
}

void CFileDataModelController::onThumbnailsRemoved()
{
    delayedRelayoutModelSizeHint();
    emit selectionChanged();
    emit someThumbnailsWereRemoved();
}

void CFileDataModelController::removeSelectedItems()
{
    removeItems(selectedItems());
}

void CFileDataModelController::removeItems(FileItemList items)
{
    if (items.isEmpty())
        return;
    const QSet<const CAbstractFileItem*> removed = [&items] {
        QSet<const CAbstractFileItem*> set;
        for (const CAbstractFileItemPtr& item : items)
            set.insert(item.get());
        return set;
    }();
    FileItemList stillSelected = selectedItems();
    stillSelected.removeIf([&removed](const CAbstractFileItemPtr& item) { return removed.contains(item.get()); });

    QFileInfoList files;
    files.reserve(items.size());
    for (const CAbstractFileItemPtr& item : items)
        files.append(QFileInfo(item->sourcePath()));
    {
        const QSignalBlocker silence(this);
        selectAll(false);
        const bool isBulk = items.size() > kMostRowsRemovedOneByOne;
        if (isBulk)
            m_groupingProxy->suspendFollowingSource();
        m_model->removeEntriesBySourcePath(files, true);
        if (isBulk)
            m_groupingProxy->resumeFollowingSource();
        if (!stillSelected.isEmpty())
            setItemsSelected(stillSelected, true);
    }
    freeInTurns(this, std::move(items));
    onThumbnailsRemoved();
}

void CFileDataModelController::setFilter(QueueBrowser::FilterTypes filter)
{
    if (filter == m_filterProxy->filterFlags())
        return;
    {
        const QSignalBlocker silence(this);
        const QScopedValueRollback refiltering(m_isRefiltering, true);
        selectAll(false);
        m_filterProxy->setFilterFlags(filter);
        if (m_filmStripProxy)
            m_filmStripProxy->setFilterFlags(filter);

        if (filter)
            selectAll(true);
        else
            selectRowsInProcessing(0, m_filterProxy->rowCount() - 1);
        m_view->setFilterActive(bool(filter));
        m_view->setHeaderRowsVisible(isGrouped());
    }
    delayedRelayoutModelSizeHint();
    emit selectionChanged();
    if (filter)
        emit someThumbnailsWereRemoved();
}

void CFileDataModelController::applyImageSorting(Utils::ImageSortingMode mode, bool descending)
{
    m_sortMode = mode;
    m_descending = descending;

    const QSignalBlocker silence(this);
    const FileItemList selected = selectedItems();
    selectAll(false);

    // The filters sort once, after the rebuild, rather than before it and again as its rows come in.
    QList<CFileDataModelProxyFilter*> filters{m_filterProxy};
    if (m_filmStripProxy)
        filters.append(m_filmStripProxy);
    for (CFileDataModelProxyFilter* filter : std::as_const(filters))
        filter->sort(-1);
    if (isGrouped())
        CFileDataModelProxy::setSortParameters(mode, sortOrder());
    m_groupingProxy->setGroupingEnabled(isGrouped());
    m_groupingProxy->rebuild();
    for (CFileDataModelProxyFilter* filter : std::as_const(filters))
        applyOwnSorting(*filter);

    setItemsSelected(selected, true);
}

void CFileDataModelController::applyOwnSorting(CFileDataModelProxyFilter& filter) const
{
    if (isGrouped())
        filter.sort(-1);
    else
        filter.sort(0, sortOrder());
}

void CFileDataModelController::onImageSortingOrderChanged(bool isAscending)
{
    applyImageSorting(m_sortMode, !isAscending);
}

void CFileDataModelController::onImageSortingTypeChanged(Utils::ImageSortingMode newImageSortingType)
{
    applyImageSorting(newImageSortingType, m_descending);
}
