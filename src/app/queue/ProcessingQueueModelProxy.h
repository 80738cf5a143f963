#pragma once

#include "app/hosts/ExportToApplication.h"

#include <QAbstractProxyModel>
#include <QHash>

class ProcessingQueueModel;

/// The queue as the view shows it, with a header row before each batch. A header answers only the roles that describe
/// a batch. Rows cannot be removed through it, since a view does that to the rows it has dragged. GUI thread only.
class ProcessingQueueModelProxy : public QAbstractProxyModel
{
    Q_OBJECT

public:
    /// The queue must outlive it.
    explicit ProcessingQueueModelProxy(ProcessingQueueModel& queue);

    /// The choice of the batch being queued, for its photos, given by their keys. It is also the latest choice.
    void setExportData(const ExportToApplication::ExportData& data, const QStringList& photoKeys);
    const ExportToApplication::ExportData& exportData() const { return m_exportData; }
    /// The choice of the batch that queued the photo last; the latest choice for a photo never queued with one.
    ExportToApplication::ExportData exportDataOf(const QString& photoKey) const;

    /// The header of the batch that the row belongs to.
    QModelIndex headerOf(const QModelIndex& index) const;
    /// The source indexes of the item rows from the one after this row up to the next header.
    QModelIndexList sourceIndexesAfter(const QModelIndex& index) const;
    /// Headers drop out.
    QModelIndexList mapIndexesToSource(const QModelIndexList& indexes) const;

    QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex& sourceIndex) const override;
    QModelIndex index(int row, int column = 0, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex&) const override { return {}; }
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& = {}) const override { return 1; }
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    struct ProxyRow
    {
        /// For a header, that of its first item.
        int sourceRow;
        bool isHeader;
    };

    const ProxyRow* rowAt(const QModelIndex& index) const;
    QList<ProxyRow> makeRows(int firstSourceRow) const;
    void onRowsInsertedToSourceModel(const QModelIndex&, int first);
    void onSourceModelReset();
    bool holdsForBatch(const QModelIndex& index, int role) const;
    bool setBatchExpanded(const QModelIndex& header, bool expanded);

    ProcessingQueueModel& m_queue;
    QList<ProxyRow> m_rows;
    ExportToApplication::ExportData m_exportData;
    // Kept after the rows are gone, since the export comes at the end of the run, once the queue is empty.
    QHash<QString, ExportToApplication::ExportData> m_exportDataByPhoto;
};
