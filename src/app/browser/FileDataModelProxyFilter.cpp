/*
 * Decides for each source row whether a view gets it. An item must exist, be listed by kind and
 * stacking, and then pass the status flags; a header is judged by the items that follow it.
 * Changing the flags or the hidden kinds runs the filter again, and the film strip variant drops
 * headers and replaces the size hint.
 */
#include "app/browser/FileDataModelProxyFilter.h"

#include "app/photos/FileDataModelUtils.h"
#include "utils/core/Log.h"

namespace {

bool isHeader(const QModelIndex& index)
{
    return index.data(IsHeaderRole).toBool();
}

} // namespace

QueueBrowser::FilterType CFileDataModelProxyFilter::filterTypeOf(int status)
{
    switch (status) {
    case psQueued:
    case psProcessing:
        return QueueBrowser::AwaitingProcessing;
    case psProcessed:
        return QueueBrowser::Processed;
    default:
        return QueueBrowser::Unprocessed;
    }
}

CFileDataModelProxyFilter::CFileDataModelProxyFilter(bool headersPassed, QObject* parent)
    : QSortFilterProxyModel(parent)
    , m_headersPassed(headersPassed)
{}

bool CFileDataModelProxyFilter::setFilterFlags(QueueBrowser::FilterTypes flags)
{
    // Equal flags skip the refiltering, in which a header may have to scan its whole group.
    if (flags == m_filterFlags)
        return false;
    m_filterFlags = flags;
    refilter();
    return true;
}

void CFileDataModelProxyFilter::hideItemKind(int kind)
{
    m_hiddenKinds.insert(kind);
    refilter();
}

bool CFileDataModelProxyFilter::isListed(const CAbstractFileItem& item) const
{
    const bool isStacked = item.kind() == fkProcessedImage && item.hasStackBuddy();
    return !isStacked && !m_hiddenKinds.contains(item.kind());
}

bool CFileDataModelProxyFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const QModelIndex row = sourceModel()->index(sourceRow, 0, sourceParent);
    if (!isHeader(row))
        return acceptsItem(row);
    if (!m_headersPassed)
        return false;

    // A group runs up to the next header or to the end, where siblingAtRow() gives an invalid
    // index. With headers at rows 0 and 3, row 0 passes if item 1 or 2 does.
    for (QModelIndex item = row.siblingAtRow(sourceRow + 1); item.isValid() && !isHeader(item);
         item = item.siblingAtRow(item.row() + 1)) {
        if (acceptsItem(item))
            return true;
    }
    return false;
}

bool CFileDataModelProxyFilter::acceptsItem(const QModelIndex& sourceIndex) const
{
    const CAbstractFileItemPtr item = CFileDataModelUtils::itemFromIndex(sourceIndex);
    ASSERT(item);
    return item && isListed(*item) && applyFilter(sourceIndex);
}

bool CFileDataModelProxyFilter::applyFilter(const QModelIndex& sourceIndex) const
{
    // No flag set means no restriction by status, not an empty view.
    if (!m_filterFlags)
        return true;
    ASSERT_X_RETURN_VALUE(sourceIndex.isValid(), false);
    return m_filterFlags.testFlag(filterTypeOf(sourceIndex.data(ProcessingStatusRole).toInt()));
}

CFilmStripModelProxyFilter::CFilmStripModelProxyFilter(QObject* parent)
    : CFileDataModelProxyFilter(false, parent)
{}

QVariant CFilmStripModelProxyFilter::data(const QModelIndex& index, int role) const
{
    // Also replaces the invalid size of an item in a folded group.
    if (role == Qt::SizeHintRole && index.isValid())
        return QSize(kCellSide, kCellSide);
    return CFileDataModelProxyFilter::data(index, role);
}
