#pragma once

#include "app/processing/ProcessingQueueItem.h"

#include <QAbstractListModel>

#include <functional>
#include <utility>

/// The images of a run in the order of processing: the processed rows, at most one in work, then the waiting ones.
/// No move or drop breaks this order. Neighbours with equal configurations form a batch, and the batches are always
/// numbered from 1 without gaps. GUI thread only.
class ProcessingQueueModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum class State { Running = 0, Paused, Cancelled };
    Q_ENUM(State)

    enum class MoveTarget { Next = 0, Last };

    /// Answers what the file model holds in that role for the file item with that key.
    using DataProvider = std::function<QVariant(const QString& key, int role)>;

    static constexpr int kAllBatches = -1;

    explicit ProcessingQueueModel(DataProvider provider = {});

    /// While the queue is cancelled, the batch is the next run's: its rows join the queue once clear() has ended the
    /// cancelled run.
    void appendItems(const FileItemList& items, const ProcessingConfig& config, const OutputNames& outputNames);
    void removeItems(const QModelIndexList& indexes);
    /// The first unprocessed row is the head of the run: it stays, like those above it, and Next is directly after it.
    void moveItems(const QModelIndexList& indexes, MoveTarget where);
    /// Also sets the state to Running. The rows of batches appended while the queue was cancelled are the queue then.
    void clear();

    const QList<ProcessingQueueItemPtr>& items() const { return m_items; }
    /// Of the batches appended while the queue is cancelled.
    const QList<ProcessingQueueItemPtr>& nextRunItems() const { return m_nextRun; }
    /// Null for an index that names no row.
    ProcessingQueueItemPtr getItemAt(const QModelIndex& index) const;
    /// Invalid when the item has left the queue.
    QModelIndex indexOf(const ProcessingQueueItemPtr& item) const;
    /// With its row; null and -1 when there is none.
    std::pair<ProcessingQueueItemPtr, int> firstUnprocessedItem() const;
    qint64 countProcessedItems(int batch = kAllBatches) const;
    qint64 countUnprocessedItems(int batch = kAllBatches) const;

    /// The first unprocessed item, which is in work from now on until its ProcessedRole is set or it is removed.
    /// Null when there is none or the queue is cancelled.
    ProcessingQueueItemPtr takeNextItem();
    void recordOutput(const ProcessingQueueItemPtr& item, const QString& path);
    void recordFailure(const ProcessingQueueItemPtr& item);
    /// For a row that has left the queue: its file is queued still while another of its rows waits.
    void unqueueFile(const ProcessingQueueItem& row, bool notify = true) const;
    /// The file's status as it would be outside the queue: one that waits is given what it had before it was queued.
    ProcessingStatus statusOutsideQueue(const CAbstractFileItemPtr& file) const;

    State state() const { return m_state; }
    /// Answers whether that changed it.
    bool setState(State state) { return std::exchange(m_state, state) != state; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool removeRows(int row, int count, const QModelIndex& parent = {}) override;

    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    /// The rows land at the row that carries a placeholder, whatever `row` says.
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;

public slots:
    /// The file items with these keys have changed.
    void onDataModelChanged(const QStringList& keys);
    void onPauseTriggered() { setState(State::Paused); }
    void onResumeTriggered() { setState(State::Running); }

signals:
    /// The row in work was removed. Follows modelUpdated().
    void cancelCurrentProcessingItem();
    /// Rows were appended, removed or moved.
    void modelUpdated();

private:
    ProcessingQueueItem* itemAt(const QModelIndex& index) const;
    ProcessingStatus statusOf(const ProcessingQueueItem& item) const;
    const ProcessingQueueItem* rowWaitingFor(const CAbstractFileItemPtr& file,
                                             const ProcessingQueueItem* besides) const;
    qint64 countItems(int batch, bool processed) const;
    void announceChange(const ProcessingQueueItemPtr& item, const QList<int>& roles);
    void moveRowsTo(const QList<int>& rows, int target);
    int dropRow() const;
    void renumberBatches(qsizetype firstRow = 0);

    const DataProvider m_provider;
    QList<ProcessingQueueItemPtr> m_items;
    QList<ProcessingQueueItemPtr> m_nextRun;
    State m_state = State::Running;
};
