/*
 * Presents the flat queue as a list in which each run of rows with the same batch number is
 * preceded by a header row. The list m_rows holds, for each row shown, its source row and whether
 * it is a header, and nearly all methods work from it. Rows added to the queue are appended to it;
 * removals, moves and resets rebuild it within a model reset. Reads and writes go on to the queue,
 * except for what concerns a whole batch, which is worked out from its rows.
 */
#include "app/queue/ProcessingQueueModelProxy.h"

#include "app/photos/AbstractFileItem.h"
#include "app/processing/ProcessingQueueModel.h"
#include "utils/core/Log.h"

#include <algorithm>

using namespace QueueRole;

ProcessingQueueModelProxy::ProcessingQueueModelProxy(ProcessingQueueModel& queue)
    : m_queue(queue)
    , m_rows(makeRows(0))
{
    using Queue = ProcessingQueueModel;
    using Self = ProcessingQueueModelProxy;
    setSourceModel(&queue);
    connect(&queue, &Queue::rowsInserted, this, &Self::onRowsInsertedToSourceModel);

    // Any other change may split or join batches.
    connect(&queue, &Queue::rowsAboutToBeRemoved, this, &Self::beginResetModel);
    connect(&queue, &Queue::rowsAboutToBeMoved, this, &Self::beginResetModel);
    connect(&queue, &Queue::modelAboutToBeReset, this, &Self::beginResetModel);
    // Each of these ends the reset that its counterpart above began. The two must stay paired, and
    // m_rows is rebuilt in between.
    connect(&queue, &Queue::rowsRemoved, this, &Self::onSourceModelReset);
    connect(&queue, &Queue::rowsMoved, this, &Self::onSourceModelReset);
    connect(&queue, &Queue::modelReset, this, &Self::onSourceModelReset);
}

// A header carries the source row of its batch's first item. Batch numbers 1, 1, 2 give five rows:
// header 0, item 0, item 1, header 2, item 2. Each row is compared with the one before it in the
// queue, so a later start that continues a batch adds no second header.
QList<ProcessingQueueModelProxy::ProxyRow> ProcessingQueueModelProxy::makeRows(int firstSourceRow) const
{
    const QList<ProcessingQueueItemPtr>& items = m_queue.items();
    QList<ProxyRow> rows;
    for (int row = firstSourceRow; row < items.size(); ++row) {
        if (row == 0 || items[row]->batchNumber != items[row - 1]->batchNumber)
            rows.append({row, true});
        rows.append({row, false});
    }
    return rows;
}

/// The queue inserts only at its end.
void ProcessingQueueModelProxy::onRowsInsertedToSourceModel(const QModelIndex&, int first)
{
    const QList<ProxyRow> added = makeRows(first);
    // The last row is inclusive: two rows added to five are announced as 5 to 6.
    beginInsertRows({}, rowCount(), rowCount() + int(added.size()) - 1);
    m_rows += added;
    endInsertRows();
}

void ProcessingQueueModelProxy::onSourceModelReset()
{
    m_rows = makeRows(0);
    endResetModel();
}

const ProcessingQueueModelProxy::ProxyRow* ProcessingQueueModelProxy::rowAt(const QModelIndex& index) const
{
    // Points into m_rows, so the result must not be kept across a change of the list.
    return index.isValid() && index.row() < m_rows.size() ? &m_rows[index.row()] : nullptr;
}

QModelIndex ProcessingQueueModelProxy::index(int row, int column, const QModelIndex& parent) const
{
    return hasIndex(row, column, parent) ? createIndex(row, column) : QModelIndex();
}

int ProcessingQueueModelProxy::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QModelIndex ProcessingQueueModelProxy::mapToSource(const QModelIndex& proxyIndex) const
{
    const ProxyRow* const row = rowAt(proxyIndex);
    return row && !row->isHeader ? m_queue.index(row->sourceRow) : QModelIndex();
}

QModelIndex ProcessingQueueModelProxy::mapFromSource(const QModelIndex& sourceIndex) const
{
    if (!sourceIndex.isValid())
        return {};
    // A batch's number is also the count of the headers above its rows.
    const QModelIndex proxyIndex = index(sourceIndex.row() + sourceIndex.data(BatchNumberRole).toInt());
    // The sum holds only while batches are numbered 1, 2, 3 and so on in queue order. With batches
    // 1, 1, 2, source row 2 is in batch 2 and lands on row 4. Mapping back catches a number that
    // breaks this.
    ASSERT_X_RETURN_VALUE(mapToSource(proxyIndex) == sourceIndex, {}, "You can not be here");
    return proxyIndex;
}

QModelIndexList ProcessingQueueModelProxy::mapIndexesToSource(const QModelIndexList& indexes) const
{
    QModelIndexList sourceIndexes;
    for (const QModelIndex& index : indexes) {
        if (const QModelIndex sourceIndex = mapToSource(index); sourceIndex.isValid())
            sourceIndexes.append(sourceIndex);
    }
    return sourceIndexes;
}

QModelIndex ProcessingQueueModelProxy::headerOf(const QModelIndex& index) const
{
    if (!rowAt(index))
        return {};
    int row = index.row();
    // Ends at the latest at row 0, because makeRows() always begins with a header.
    while (!m_rows[row].isHeader)
        --row;
    return this->index(row);
}

// From a header this gives the whole batch, from an item only the items below it. An invalid index
// has row -1, so the walk starts on the first header and gives nothing.
QModelIndexList ProcessingQueueModelProxy::sourceIndexesAfter(const QModelIndex& index) const
{
    QModelIndexList indexes;
    for (int row = index.row() + 1; row < m_rows.size() && !m_rows[row].isHeader; ++row)
        indexes.append(m_queue.index(m_rows[row].sourceRow));
    return indexes;
}

// Call it with a header, since from an item it would judge only the items below, and an empty
// range counts as true.
bool ProcessingQueueModelProxy::holdsForBatch(const QModelIndex& index, int role) const
{
    return std::ranges::all_of(sourceIndexesAfter(index),
                               [role](const QModelIndex& item) { return item.data(role).toBool(); });
}

QVariant ProcessingQueueModelProxy::data(const QModelIndex& index, int role) const
{
    const ProxyRow* const row = rowAt(index);
    if (!row)
        return {};
    // For a header this is the first item of the batch, which answers for the batch as a whole in
    // the roles that follow.
    const QModelIndex item = m_queue.index(row->sourceRow);
    switch (role) {
    case CurrentBatchRole:
    case QueueStateRole:
    case ConfigRole:
    case BatchNumberRole:
        return item.data(role);
    case IsHeaderRole:
        return row->isHeader;
    case ProcessedCountRole:
        return m_queue.countProcessedItems(item.data(BatchNumberRole).toInt());
    case UnprocessedCountRole:
        return m_queue.countUnprocessedItems(item.data(BatchNumberRole).toInt());
    case BatchExpandedRole:
        return holdsForBatch(index, ExpandedRole);
    case BatchProcessedRole:
        return holdsForBatch(index, ProcessedRole);
    case ExportDataRole:
        return QVariant::fromValue(exportDataOf(m_queue.items().at(row->sourceRow)->fileItem->key()));
    default:
        // A header has no value for the roles of a single item, so callers that convert the result
        // get false, 0 or an empty list.
        return row->isHeader ? QVariant() : item.data(role);
    }
}

void ProcessingQueueModelProxy::setExportData(const ExportToApplication::ExportData& data, const QStringList& photoKeys)
{
    m_exportData = data;
    // A photo queued again takes the new choice in place of its old one.
    for (const QString& key : photoKeys)
        m_exportDataByPhoto.insert(key, data);
}

ExportToApplication::ExportData ProcessingQueueModelProxy::exportDataOf(const QString& photoKey) const
{
    // A photo without a choice of its own gets the latest one.
    return m_exportDataByPhoto.value(photoKey, m_exportData);
}

bool ProcessingQueueModelProxy::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // A header accepts nothing but its expansion; writes to other rows go to the queue.
    if (const ProxyRow* const row = rowAt(index); row && row->isHeader)
        return role == BatchExpandedRole && setBatchExpanded(index, value.toBool());
    return m_queue.setData(mapToSource(index), value, role);
}

bool ProcessingQueueModelProxy::setBatchExpanded(const QModelIndex& header, bool expanded)
{
    bool changed = false;
    // The |= does not stop at the first success, so every row is set. The result is true if at
    // least one of them took the value.
    for (const QModelIndex& item : sourceIndexesAfter(header))
        changed |= m_queue.setData(item, expanded, ExpandedRole);
    // The only change of data that is passed on: each makes a list view lay out all its rows again.
    if (changed)
        emit dataChanged(header, header, {BatchExpandedRole});
    return changed;
}

Qt::ItemFlags ProcessingQueueModelProxy::flags(const QModelIndex& index) const
{
    const QModelIndex item = mapToSource(index);
    // Headers have no flags, so they can be neither selected nor dragged, and selecting all rows
    // leaves them out.
    return item.isValid() ? item.flags() : Qt::NoItemFlags;
}
