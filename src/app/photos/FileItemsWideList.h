#pragma once

#include "app/photos/FileItem.h"

#include <QHash>
#include <QMutex>

#include <limits>

/// The containers of a file collection. An item is temporary first, and approved once it has a row.
///
/// Any thread may append temporary items and look items up by key or path; all else is for the GUI thread.
class CFileItemsWideList
{
public:
    /// Approved items notify the owner.
    explicit CFileItemsWideList(QObject& owner);
    ~CFileItemsWideList();

    /// An item takes over the path of an earlier one, which is then among takeSuperseded().
    void appendToTemporary(const QList<CFileItemPtr>& items);
    CFileItemPtr itemBySourcePath(const QFileInfo& file) const;
    CFileItemPtr itemByKey(const QString& key) const;

    const QList<CFileItemPtr>& approved() const { return m_approved; }
    /// -1 unless the item is approved here.
    int indexOf(const CAbstractFileItem* item) const;

    int temporaryCount() const;
    /// Approves the first `count` temporary items.
    void mergeTemporary(int count);
    /// Items that are still in one of the lists although another has their path.
    QList<CFileItemPtr> takeSuperseded();
    /// Counts the item among them: another file has replaced its own, and makes no item.
    void supersede(const CFileItemPtr& item);

    void removeApproved(int row, int count);
    bool removeFromTemporary(const CFileItemPtr& item);
    void updateItemKey(const QString& oldPath, const QString& newPath);
    void clear();
    void squeeze();

private:
    void forget(CFileItem& item);
    /// Gives the approved items from the first stale row on their rows again.
    void renumber() const;

    QObject& m_owner;
    QList<CFileItemPtr> m_approved;
    /// Removing rows leaves those after them with rows too high, from here on, until one is asked for. So removing
    /// many rows from the last up renumbers once, not once for each.
    mutable qsizetype m_staleFrom = std::numeric_limits<qsizetype>::max();

    mutable QMutex m_mutex; ///< Guards all that follows.
    QList<CFileItemPtr> m_temporary;
    QList<CFileItemPtr> m_superseded;
    QHash<QString, CFileItemPtr> m_byKey;
    QHash<QString, CFileItemPtr> m_byPath;
};
