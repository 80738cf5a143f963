/*
 * Answers what the views ask about the rows and records what the run does to them. The run takes
 * the head with takeNextItem(), reports its results through recordOutput() and recordFailure(),
 * and ends the row by setting ProcessedRole, which makes the next unprocessed row the head.
 * Status, progress and output names are not stored: data() computes them from these records and
 * from the file item, which several rows may share.
 */
#include "app/processing/ProcessingQueueModel.h"

#include "app/photos/AbstractFileItem.h"
#include "utils/core/Log.h"
#include "utils/saving/IndexedName.h"

#include <algorithm>

using namespace QueueRole;

namespace {

// With two formats, one output written and the file at 0.5, the row is at (1 + 0.5) / 2 = 0.75.
// Once the file counts as processed its own progress is left out, as it could lift the sum above
// the number of formats. The divisor is at least 1, so a configuration without formats does not
// divide by zero.
double progressOf(const ProcessingQueueItem& item)
{
    const bool isSaving = item.inWork && item.fileItem->processingStatus() != psProcessed;
    const double outputsDone = item.writtenOutputs.size() + (isSaving ? item.fileItem->progress() : 0);
    return outputsDone / std::max<qsizetype>(item.config.outputFormats.size(), 1);
}

/// The planned names, each as the output that was written for it. A file that took a planned name while the photo was
/// developed stays, and the output takes the next index of that name: listed as planned, the output would count as
/// unwritten, and the row would name the other file as this photo's.
QStringList outputsOf(const ProcessingQueueItem& item)
{
    QStringList outputs = item.outputNames.values();
    for (QString& output : outputs) {
        if (item.writtenOutputs.contains(output))
            continue;
        const auto written = std::ranges::find_if(
            item.writtenOutputs, [&](const QString& path) { return IndexedName::follows(output, path); });
        // Without a match the output is not written yet, or has failed, and keeps its planned
        // name.
        if (written != item.writtenOutputs.cend())
            output = *written;
    }
    return outputs;
}

// Stores the value and answers whether it differs from the old one, so that callers signal real
// changes only.
template <typename Value>
bool assign(Value& field, Value value)
{
    return std::exchange(field, value) != value;
}

} // namespace

ProcessingQueueModel::ProcessingQueueModel(DataProvider provider)
    : m_provider(std::move(provider))
{}

int ProcessingQueueModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_items.size());
}

// Null for an invalid index and for one past the end. The pointer is good only while something
// still owns the row; getItemAt() shares the ownership instead.
ProcessingQueueItem* ProcessingQueueModel::itemAt(const QModelIndex& index) const
{
    return index.isValid() && index.row() < m_items.size() ? m_items[index.row()].get() : nullptr;
}

ProcessingQueueItemPtr ProcessingQueueModel::getItemAt(const QModelIndex& index) const
{
    ASSERT_X_RETURN_VALUE(itemAt(index), nullptr, "Not valid index provided. Can not get item");
    return m_items[index.row()];
}

QModelIndex ProcessingQueueModel::indexOf(const ProcessingQueueItemPtr& item) const
{
    // Compares pointers, so two rows of the same file are told apart. A row that is gone gives -1,
    // for which index() answers an invalid index.
    return index(int(m_items.indexOf(item)));
}

std::pair<ProcessingQueueItemPtr, int> ProcessingQueueModel::firstUnprocessedItem() const
{
    // The row in work is not processed yet, so it is the head: with two processed rows, one in
    // work and one waiting, this finds row 2.
    const auto found = std::ranges::find(m_items, false, &ProcessingQueueItem::processed);
    if (found == m_items.cend())
        return {nullptr, -1};
    return {*found, int(found - m_items.cbegin())};
}

qint64 ProcessingQueueModel::countItems(int batch, bool processed) const
{
    return std::ranges::count_if(m_items, [&](const ProcessingQueueItemPtr& item) {
        return item->processed == processed && (batch == kAllBatches || item->batchNumber == batch);
    });
}

qint64 ProcessingQueueModel::countProcessedItems(int batch) const
{
    return countItems(batch, true);
}

qint64 ProcessingQueueModel::countUnprocessedItems(int batch) const
{
    return countItems(batch, false);
}

// Goes by the row's own records first, since the file's status may stem from another of its rows.
// The item must be in the queue.
ProcessingStatus ProcessingQueueModel::statusOf(const ProcessingQueueItem& item) const
{
    if (item.processed)
        return item.failed ? psFailed : psProcessed;
    if (item.inWork) {
        // After its first output or failure the row stays in processing until it is marked
        // processed, whatever status the file has in between. Before that it shows as queued until
        // the file itself is in processing.
        const bool hasAnswer = item.failed || !item.writtenOutputs.isEmpty();
        return hasAnswer || item.fileItem->processingStatus() == psProcessing ? psProcessing : psQueued;
    }
    // Only the batch of the head shows as queued: with the head in batch 2, the waiting rows of
    // batch 3 have no status. A head exists, as this item is itself unprocessed.
    return item.batchNumber == firstUnprocessedItem().first->batchNumber ? psQueued : psNone;
}

QVariant ProcessingQueueModel::data(const QModelIndex& index, int role) const
{
    // This role and the next concern the whole queue, so they are answered before the index is
    // checked and work with an invalid one.
    if (role == QueueStateRole)
        return QVariant::fromValue(m_state);
    if (role == CurrentBatchRole) {
        const ProcessingQueueItemPtr head = firstUnprocessedItem().first;
        return head && m_state != State::Cancelled ? QVariant(head->batchNumber) : QVariant();
    }

    const ProcessingQueueItem* const item = itemAt(index);
    if (!item)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case SourcePathRole:
        return item->fileItem->sourcePath();
    case ThumbnailRole:
        return m_provider ? m_provider(item->fileItem->key(), Qt::DecorationRole) : QVariant();
    case StatusRole:
        return int(statusOf(*item));
    case ProgressRole:
        return progressOf(*item);
    case OutputNamesRole:
        return outputsOf(*item);
    case WrittenOutputsRole:
        return QStringList(item->writtenOutputs.cbegin(), item->writtenOutputs.cend());
    case ProcessedRole:
        return item->processed;
    case ConfigRole:
        return QVariant::fromValue(item->config);
    case BatchNumberRole:
        return item->batchNumber;
    case ExpandedRole:
        return item->expanded;
    case PlaceholderRole:
        return QVariant::fromValue(item->placeholder);
    default:
        return {};
    }
}

bool ProcessingQueueModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // The index is ignored, and no dataChanged is emitted for the state.
    if (role == QueueStateRole)
        return value.canConvert<State>() && setState(value.value<State>());

    ProcessingQueueItem* const item = itemAt(index);
    if (!item)
        return false;
    bool changed = false;
    if (role == ProcessedRole) {
        changed = assign(item->processed, value.toBool());
        // A processed row is never in work. Taking the mark back does not put it in work again.
        item->inWork = item->inWork && !item->processed;
    } else if (role == ExpandedRole) {
        changed = assign(item->expanded, value.toBool());
    } else if (role == PlaceholderRole) {
        changed = assign(item->placeholder, value.value<ProcessingQueuePlaceholder>());
    }
    if (changed)
        emit dataChanged(index, index, {role});
    return changed;
}

Qt::ItemFlags ProcessingQueueModel::flags(const QModelIndex& index) const
{
    const Qt::ItemFlags flags = QAbstractListModel::flags(index);
    const ProcessingQueueItem* const item = itemAt(index);
    // An invalid index stands for the space outside the rows, where a drop is accepted. Rows in
    // work or processed can neither be dragged nor dropped on, which keeps them ahead of the
    // waiting ones.
    if (!item)
        return flags | Qt::ItemIsDropEnabled;
    return item->isWaiting() ? flags | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled : flags;
}

ProcessingQueueItemPtr ProcessingQueueModel::takeNextItem()
{
    // A head that is in work already is answered again, without a second signal.
    const ProcessingQueueItemPtr item = m_state == State::Cancelled ? nullptr : firstUnprocessedItem().first;
    if (item && assign(item->inWork, true))
        announceChange(item, {StatusRole});
    return item;
}

void ProcessingQueueModel::recordOutput(const ProcessingQueueItemPtr& item, const QString& path)
{
    // A set, so a path reported twice counts once in the progress.
    item->writtenOutputs.insert(path);
    announceChange(item, {WrittenOutputsRole, ProgressRole, StatusRole});
}

void ProcessingQueueModel::recordFailure(const ProcessingQueueItemPtr& item)
{
    // The row remains in work, and shows as failed only once it is marked processed.
    item->failed = true;
    announceChange(item, {StatusRole});
}

void ProcessingQueueModel::announceChange(const ProcessingQueueItemPtr& item, const QList<int>& roles)
{
    // The run may still hold an item whose row was removed. Its record is kept, but there is no
    // row to signal.
    if (const QModelIndex row = indexOf(item); row.isValid())
        emit dataChanged(row, row, roles);
}

void ProcessingQueueModel::onDataModelChanged(const QStringList& keys)
{
    const QSet<QString> changed(keys.cbegin(), keys.cend());
    for (int row = 0; row < m_items.size(); ++row) {
        // The search goes on after a match, as the same file may be in several rows.
        if (changed.contains(m_items.at(row)->fileItem->key()))
            emit dataChanged(index(row), index(row), {ThumbnailRole, StatusRole, ProgressRole});
    }
}
