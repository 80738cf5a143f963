// Adding, removing and reordering the rows of ProcessingQueueModel.

#include "app/processing/ProcessingQueueModel.h"

#include "app/photos/AbstractFileItem.h"
#include "utils/core/Log.h"

#include <QMimeData>

#include <algorithm>
#include <set>

namespace {

constexpr auto kMimeType = "application/vnd.processingQueueModel.listItem";
// Follows each number, the last one too: rows 2 and 5 are written as "2;5;".
constexpr char kRowTerminator = ';';

/// Qt can announce the removal or the move of one such block only. Anything else takes a reset.
bool isOneAscendingBlock(const QList<int>& rows)
{
    // Looks for the first neighbours that are not consecutive. {3, 4, 5} and a single row are
    // blocks; {3, 5} and {4, 3} are not.
    return std::ranges::adjacent_find(rows, [](int row, int next) { return next != row + 1; }) == rows.cend();
}

/// Takes out the items of the rows, none of which is listed twice, and answers them in the order of the list.
QList<ProcessingQueueItemPtr> takeRows(QList<ProcessingQueueItemPtr>& items, const QList<int>& rows)
{
    QList<ProcessingQueueItemPtr> taken;
    // The places are emptied first and closed up afterwards in one go. Removing row by row would
    // shift the later ones and make the remaining numbers wrong.
    for (const int row : rows)
        taken.append(std::exchange(items[row], nullptr));
    items.removeAll(nullptr);
    return taken;
}

} // namespace

void ProcessingQueueModel::appendItems(const FileItemList& items, const ProcessingConfig& config,
                                       const OutputNames& outputNames)
{
    QList<ProcessingQueueItemPtr> added;
    for (const CAbstractFileItemPtr& item : items) {
        const QString path = item->sourcePath();
        ASSERT_X(outputNames.contains(path), "NO output names generated");
        // A photo queued again is queued already, and gets back what it had before the first time.
        const ProcessingQueueItem* const waiting = rowWaitingFor(item, nullptr);
        // Has to be read before the row is constructed, because the constructor may mark the file
        // as queued.
        const ProcessingStatus before =
            waiting ? waiting->statusBeforeQueue : ProcessingStatus(item->attribute(faProcessingStatus).toInt());
        added.append(std::make_shared<ProcessingQueueItem>(item, before, config, outputNames.value(path)));
    }

    // A cancelled run may still wait to hear what its saver wrote. The photographer did not cancel this batch.
    if (m_state == State::Cancelled) {
        // No signal here, as the visible rows are unchanged. clear() emits modelUpdated() when
        // these rows become the queue.
        m_nextRun += added;
        return;
    }
    if (!added.isEmpty()) {
        // Qt wants the last row included: three items added to five rows are announced as 5 to 7.
        const int first = rowCount();
        beginInsertRows({}, first, first + int(added.size()) - 1);
        m_items += added;
        // Done before the insertion is announced as complete, so that views find the new rows
        // numbered. The rows above keep their numbers, and the first new row joins the last batch
        // when its configuration is equal.
        renumberBatches(first);
        endInsertRows();
    }
    emit modelUpdated();
}

void ProcessingQueueModel::removeItems(const QModelIndexList& indexes)
{
    // Sorts the rows and drops duplicates, as a selection may come in any order and takeRows()
    // must not get a row twice.
    std::set<int> uniqueRows;
    for (const QModelIndex& index : indexes) {
        ASSERT_X_CONTINUE(itemAt(index), "Not valid index provided. Ignoring removing");
        uniqueRows.insert(index.row());
    }
    if (uniqueRows.empty())
        return;

    const QList<int> rows(uniqueRows.cbegin(), uniqueRows.cend());
    const bool isBlock = isOneAscendingBlock(rows);
    isBlock ? beginRemoveRows({}, rows.first(), rows.last()) : beginResetModel();
    const QList<ProcessingQueueItemPtr> removed = takeRows(m_items, rows);
    // Starts from the top, since a removal can join batches: with configurations A, B, A, taking
    // out B leaves a single batch.
    renumberBatches();
    isBlock ? endRemoveRows() : endResetModel();

    emit modelUpdated();
    // Comes after the rows have left the list, so that the search for another row waiting for the
    // same file cannot find a removed one. The local list keeps the items alive until the last
    // signal is out.
    for (const ProcessingQueueItemPtr& item : removed)
        unqueueFile(*item);
    if (std::ranges::any_of(removed, &ProcessingQueueItem::inWork))
        emit cancelCurrentProcessingItem();
}

bool ProcessingQueueModel::removeRows(int row, int count, const QModelIndex& parent)
{
    // Comparing with the difference avoids an overflow of row + count. A row past the end makes
    // the difference negative, or zero right at the end, and is refused as well.
    if (parent.isValid() || count < 1 || row < 0 || count > rowCount() - row)
        return false;
    QModelIndexList indexes;
    for (int offset = 0; offset < count; ++offset)
        indexes.append(index(row + offset));
    removeItems(indexes);
    return true;
}

void ProcessingQueueModel::clear()
{
    beginResetModel();
    // The inner exchange empties the list of the next run, the outer one makes those rows the
    // queue and hands back the old ones.
    const QList<ProcessingQueueItemPtr> dropped = std::exchange(m_items, std::exchange(m_nextRun, {}));
    m_state = State::Running;
    // The rows of the next run have had no batch numbers until now.
    renumberBatches();
    endResetModel();

    // The file views, and their filters, would take them for queued still, unless a row of the next run waits for them.
    for (const ProcessingQueueItemPtr& item : dropped)
        unqueueFile(*item);
    if (!m_items.isEmpty())
        emit modelUpdated();
}

// The first unprocessed row of the file, other than `besides`, in the queue or else in the next
// run. Unlike isWaiting(), this includes a row in work.
const ProcessingQueueItem* ProcessingQueueModel::rowWaitingFor(const CAbstractFileItemPtr& file,
                                                               const ProcessingQueueItem* besides) const
{
    const auto waits = [&](const ProcessingQueueItemPtr& row) {
        return row.get() != besides && row->fileItem == file && !row->processed;
    };
    if (const auto found = std::ranges::find_if(m_items, waits); found != m_items.cend())
        return found->get();
    const auto found = std::ranges::find_if(m_nextRun, waits);
    return found == m_nextRun.cend() ? nullptr : found->get();
}

ProcessingStatus ProcessingQueueModel::statusOutsideQueue(const CAbstractFileItemPtr& file) const
{
    const ProcessingQueueItem* const waiting = rowWaitingFor(file, nullptr);
    if (!waiting || file->processingStatus() != psQueued)
        return file->processingStatus();
    // The work that was going on when the photo was queued is not resumed by leaving the queue, so
    // "processing" is not given back.
    return waiting->statusBeforeQueue == psProcessing ? psNone : waiting->statusBeforeQueue;
}

void ProcessingQueueModel::unqueueFile(const ProcessingQueueItem& row, bool notify) const
{
    // Either way the row is marked as having left, so its destructor, which may run much later, no
    // longer touches the file's status.
    if (rowWaitingFor(row.fileItem, &row))
        row.leaveQueue();
    else
        row.unqueueFile(notify);
}

void ProcessingQueueModel::moveItems(const QModelIndexList& indexes, MoveTarget where)
{
    // This is -1 when all rows are processed. Then no row passes the check below, and the value is
    // not used as a target.
    const int head = firstUnprocessedItem().second;
    QList<int> rows;
    for (const QModelIndex& index : indexes) {
        ASSERT_X_CONTINUE(itemAt(index) && itemAt(index)->isWaiting() && index.row() != head,
                          "Not valid index provided. Ignoring moving");
        // A list instead of a set, because the rows are to land in the order in which they were
        // given.
        if (!rows.contains(index.row()))
            rows.append(index.row());
    }
    if (!rows.isEmpty())
        moveRowsTo(rows, where == MoveTarget::Last ? rowCount() : head + 1);
}

/// Puts the rows, in the order of the list, before the row that is now at `target`.
void ProcessingQueueModel::moveRowsTo(const QList<int>& rows, int target)
{
    const bool isBlock = isOneAscendingBlock(rows);
    // beginMoveRows() refuses a target from the first row to just behind the last, where the move
    // would change nothing. A reset has no such check.
    if (!isBlock)
        beginResetModel();
    else if (!beginMoveRows({}, rows.first(), rows.last(), {}, target))
        return; // They are there already.

    // The target counts the rows before anything is taken out, so those moved from above it are
    // subtracted: rows 1 and 4 with target 6 go in at position 4 of what remains.
    const qsizetype position = target - std::ranges::count_if(rows, [target](int row) { return row < target; });
    const QList<ProcessingQueueItemPtr> moved = takeRows(m_items, rows);
    m_items = m_items.first(position) + moved + m_items.sliced(position);
    renumberBatches();

    isBlock ? endMoveRows() : endResetModel();
    emit modelUpdated();
}

// Numbers the rows from `firstRow` on, relying on the row before it being numbered correctly.
// Configurations A, A, B, A give 1, 1, 2, 3: equal ones form a batch only as neighbours.
void ProcessingQueueModel::renumberBatches(qsizetype firstRow)
{
    for (qsizetype row = firstRow; row < m_items.size(); ++row) {
        ProcessingQueueItem& item = *m_items.at(row);
        const ProcessingQueueItem* const previous = row > 0 ? m_items.at(row - 1).get() : nullptr;
        if (previous && previous->config == item.config) {
            item.batchNumber = previous->batchNumber;
            // A batch is expanded or collapsed as a whole, so a row that joins it takes over the
            // state of the row above.
            item.expanded = previous->expanded;
        } else {
            item.batchNumber = previous ? previous->batchNumber + 1 : 1;
        }
    }
}

QStringList ProcessingQueueModel::mimeTypes() const
{
    return {kMimeType};
}

QMimeData* ProcessingQueueModel::mimeData(const QModelIndexList& indexes) const
{
    // Carries row numbers, not items, so they are checked again when the drop arrives.
    QByteArray payload;
    for (const QModelIndex& index : indexes) {
        if (index.isValid())
            payload += QByteArray::number(index.row()) + kRowTerminator;
    }
    auto* const data = new QMimeData;
    data->setData(kMimeType, payload);
    return data;
}

bool ProcessingQueueModel::canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int,
                                           const QModelIndex&) const
{
    // Null behind the last row, where a drop is allowed. Before a processed row or the one in work
    // it is refused, as a waiting row would get ahead of them.
    const ProcessingQueueItem* const displaced = itemAt(index(row));
    return data && data->hasFormat(kMimeType) && action == Qt::MoveAction && (!displaced || displaced->isWaiting());
}

/// The row before which the placeholder lies, or -1.
int ProcessingQueueModel::dropRow() const
{
    for (int row = 0; row < m_items.size(); ++row) {
        // The first placeholder found decides: above row 4 it gives 4, otherwise 5.
        if (const auto placeholder = m_items[row]->placeholder;
            placeholder != ProcessingQueuePlaceholder::NoPlaceholder)
            return placeholder == ProcessingQueuePlaceholder::PlaceholderAbove ? row : row + 1;
    }
    return -1;
}

bool ProcessingQueueModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int, int column,
                                        const QModelIndex& parent)
{
    const int target = dropRow();
    if (target < 0 || !canDropMimeData(data, action, target, column, parent))
        return false;

    // The run has gone on during the drag.
    std::set<int> rows;
    for (const QByteArray& number : data->data(kMimeType).split(kRowTerminator)) {
        bool isNumber = false;
        // The empty piece behind the last terminator converts to 0, so without `isNumber` row 0
        // would be moved too. Rows that are no longer waiting are left out, and the set puts the
        // others in queue order, whatever the order of selection.
        const int row = number.toInt(&isNumber);
        if (const ProcessingQueueItem* const item = itemAt(index(row)); isNumber && item && item->isWaiting())
            rows.insert(row);
    }
    // A target within the span of the dragged rows, or directly behind it, is no move: for rows 3
    // and 5 these are the targets 3 to 6.
    if (rows.empty() || (target >= *rows.cbegin() && target <= *rows.crbegin() + 1))
        return false;

    // The placeholder belongs to the item and would travel with it to the new place.
    for (const int row : rows)
        m_items.at(row)->placeholder = ProcessingQueuePlaceholder::NoPlaceholder;
    moveRowsTo({rows.cbegin(), rows.cend()}, target);
    return true;
}
