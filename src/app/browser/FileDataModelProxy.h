#pragma once

#include "app/browser/BrowserTypes.h"

#include <QAbstractProxyModel>
#include <QSet>
#include <QSize>

#include <vector>

/// The rows of the file model, sorted, with a header row in front of each day or ISO range. GUI thread only.
///
/// A header has no flags and answers neither ItemKindRole nor FileItemRole. Its Qt::CheckStateRole says whether the
/// group is unfolded; the items of a folded one have an invalid size. An item keeps its place until rebuild().
class CFileDataModelProxy : public QAbstractProxyModel
{
    Q_OBJECT

public:
    static constexpr int kHeaderHeight = 25;

    struct ListItem
    {
        /// The Julian day, or the lower bound of the ISO range.
        qint64 group = 0;
        /// Within the group: the millisecond of the day, or the ISO.
        int rank = 0;
        /// Negative for a header.
        int sourceRow = -1;
        /// The item's Qt::DisplayRole, which sorting asks for too often to fetch it each time.
        QString text;
        int checkState = Qt::Checked;
        bool groupSelected = false;

        bool isHeader() const { return sourceRow < 0; }
    };

    explicit CFileDataModelProxy(QObject* parent = nullptr);

    /// For every grouping proxy; each needs a rebuild() afterwards. Any mode but ISO groups by day.
    static void setSortParameters(Utils::ImageSortingMode mode, Qt::SortOrder order);
    /// Without grouping no item counts as folded.
    void setGroupingEnabled(bool enabled) { m_groupingEnabled = enabled; }
    void setSizeHints(int headerWidth, int itemSide);
    void clearEntries();
    /// One reset and one insertion of all rows. Every group is unfolded afterwards.
    void rebuild();
    /// Shows no rows and follows no change of the source until resumeFollowingSource(), which inserts all rows again
    /// and keeps the folded groups folded. For removing many rows at once: each that goes alone costs every model and
    /// view above a pass over all their rows.
    void suspendFollowingSource();
    void resumeFollowingSource();

    // -1 when there is none.
    int proxyRow(int sourceRow) const;
    int headerIndexForRow(int row) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex&) const override { return {}; }
    QModelIndex sibling(int row, int column, const QModelIndex&) const override { return index(row, column); }
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& = {}) const override { return 1; }
    bool hasChildren(const QModelIndex& parent = {}) const override { return rowCount(parent) > 0; }
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    bool canFetchMore(const QModelIndex&) const override { return false; }
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QModelIndex buddy(const QModelIndex&) const override { return {}; }
    void setSourceModel(QAbstractItemModel* source) override;
    QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex& sourceIndex) const override;

protected slots:
    void resetInternalData() override;

private:
    void onRowsInsertedToSourceModel(const QModelIndex& parent, int first, int last);
    void onRowsAboutToBeRemovedFromSourceModel(const QModelIndex& parent, int first, int last);
    void onRowsRemovedFromSourceModel(const QModelIndex& parent, int first, int last);
    void onSourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles);
    void onSourceModelReset();

    const ListItem* entryAt(const QModelIndex& index) const;
    ListItem entryForSourceRow(int sourceRow) const;
    QVariant dataForHeader(const ListItem& header, int role) const;
    bool isCollapsed(const QModelIndex& item) const;
    void insertAllRows();
    void insertEntry(const ListItem& item);
    void removeEntry(int row);
    void shiftSourceRows(int from, int distance);
    void announceChangedGroups(const QSet<qint64>& groups);

    QList<ListItem> m_entries;
    /// The proxy row of each source row. Emptied by every change of the entries and made again on demand.
    mutable std::vector<int> m_proxyRows;
    QSet<qint64> m_collapsedGroups;
    int m_headerWidth = 0;
    QSize m_itemSize;
    bool m_groupingEnabled = true;
    bool m_isSuspended = false;
};

Q_DECLARE_TYPEINFO(CFileDataModelProxy::ListItem, Q_RELOCATABLE_TYPE);
