#pragma once

#include "app/browser/BrowserTypes.h"
#include "app/photos/FileItemTypes.h"

#include <QSet>
#include <QSortFilterProxyModel>

/// What a view shows of the grouping proxy: no output that is stacked under its raw, no hidden kind, only the wanted
/// statuses, and a header only while its group shows a photo. GUI thread only.
class CFileDataModelProxyFilter : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit CFileDataModelProxyFilter(bool headersPassed, QObject* parent = nullptr);

    /// The kind that a photo of this processing status is shown under.
    static QueueBrowser::FilterType filterTypeOf(int status);

    QueueBrowser::FilterTypes filterFlags() const { return m_filterFlags; }
    /// False when they are the same as before.
    bool setFilterFlags(QueueBrowser::FilterTypes flags);
    void hideItemKind(int kind);
    /// Whether the item gets a row when its status passes.
    bool isListed(const CAbstractFileItem& item) const;
    /// For changes that the source has not announced.
    void refilter() { invalidateRowsFilter(); }

    QModelIndex parent(const QModelIndex&) const override { return {}; }
    bool canFetchMore(const QModelIndex&) const override { return false; }
    QModelIndex buddy(const QModelIndex&) const override { return {}; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    bool acceptsItem(const QModelIndex& sourceIndex) const;
    bool applyFilter(const QModelIndex& sourceIndex) const;

    const bool m_headersPassed;
    QueueBrowser::FilterTypes m_filterFlags;
    QSet<int> m_hiddenKinds;
};

/// The same without headers, in cells of a fixed size.
class CFilmStripModelProxyFilter : public CFileDataModelProxyFilter
{
    Q_OBJECT

public:
    static constexpr int kCellSide = 72;

    explicit CFilmStripModelProxyFilter(QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};
