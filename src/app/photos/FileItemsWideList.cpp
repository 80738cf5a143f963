/*
 * Holds the items of a collection from their arrival to their removal, with hashes that find them
 * by key and by path. Items arrive in the temporary list, and merging moves them to the approved
 * list, where they get a row and a notify target. When two items claim one path, the later one
 * owns the path entry and the earlier waits among the superseded until it is removed. The approved
 * list and its stale mark are read without the mutex, which works only as long as one thread uses
 * them.
 */
#include "app/photos/FileItemsWideList.h"

#include "app/photos/FileDataModelUtils.h"
#include "utils/core/Log.h"

#include <utility>

using CFileDataModelUtils::pathKey;

CFileItemsWideList::CFileItemsWideList(QObject& owner)
    : m_owner(owner)
{}

CFileItemsWideList::~CFileItemsWideList()
{
    clear();
}

void CFileItemsWideList::appendToTemporary(const QList<CFileItemPtr>& items)
{
    const QMutexLocker lock(&m_mutex);
    for (const CFileItemPtr& item : items) {
        m_temporary.append(item);
        m_byKey.insert(item->key(), item);
        // A new path gives a null entry here, and so no earlier item. An earlier one stays in its
        // list and can still be found by key.
        if (const CFileItemPtr earlier = std::exchange(m_byPath[pathKey(item->sourcePath())], item))
            m_superseded.append(earlier);
    }
}

CFileItemPtr CFileItemsWideList::itemBySourcePath(const QFileInfo& file) const
{
    const QString key = pathKey(file.filePath());
    const QMutexLocker lock(&m_mutex);
    return m_byPath.value(key);
}

CFileItemPtr CFileItemsWideList::itemByKey(const QString& key) const
{
    const QMutexLocker lock(&m_mutex);
    return m_byKey.value(key);
}

int CFileItemsWideList::indexOf(const CAbstractFileItem* item) const
{
    if (!item)
        return -1;
    int row = item->attribute(faListIndex).toInt();
    // With ten rows, removing rows 3 and 4 sets the mark to 3. The item that was in row 7 still
    // says 7, which is not below 3, so renumbering corrects it to 5.
    if (row >= m_staleFrom) {
        renumber();
        row = item->attribute(faListIndex).toInt();
    }
    // The comparison rejects an item of another list that happens to have a valid row, and -1
    // yields null.
    return m_approved.value(row).data() == item ? row : -1;
}

void CFileItemsWideList::renumber() const
{
    for (qsizetype row = m_staleFrom; row < m_approved.size(); ++row)
        m_approved.at(row)->setListIndex(int(row));
    m_staleFrom = std::numeric_limits<qsizetype>::max();
}

int CFileItemsWideList::temporaryCount() const
{
    const QMutexLocker lock(&m_mutex);
    return int(m_temporary.size());
}

void CFileItemsWideList::mergeTemporary(int count)
{
    const QMutexLocker lock(&m_mutex);
    ASSERT_X_RETURN(count <= m_temporary.size());
    for (const CFileItemPtr& item : m_temporary.first(count)) {
        // Right even while earlier rows are stale, because it comes from the size of the list and
        // not from a neighbour.
        item->setListIndex(int(m_approved.size()));
        item->setNotifyTarget(&m_owner);
        m_approved.append(item);
    }
    m_temporary.remove(0, count);
}

QList<CFileItemPtr> CFileItemsWideList::takeSuperseded()
{
    const QMutexLocker lock(&m_mutex);
    return std::exchange(m_superseded, {});
}

void CFileItemsWideList::supersede(const CFileItemPtr& item)
{
    const QMutexLocker lock(&m_mutex);
    if (!m_superseded.contains(item))
        m_superseded.append(item);
}

void CFileItemsWideList::removeApproved(int row, int count)
{
    const QMutexLocker lock(&m_mutex);
    for (const CFileItemPtr& item : m_approved.sliced(row, count))
        forget(*item);
    m_approved.remove(row, count);
    // The lowest removed row counts: removing row 8 and then row 3 leaves the mark at 3.
    m_staleFrom = std::min<qsizetype>(m_staleFrom, row);
}

bool CFileItemsWideList::removeFromTemporary(const CFileItemPtr& item)
{
    const QMutexLocker lock(&m_mutex);
    if (!m_temporary.removeOne(item)) {
        LOG_ERROR("Can't remove from temporary. Invalid item: ", item->key());
        return false;
    }
    forget(*item);
    return true;
}

/// With the mutex held. Others may keep the item alive, but it reaches the owner no more.
void CFileItemsWideList::forget(CFileItem& item)
{
    item.setNotifyTarget(nullptr);
    item.setListIndex(-1);
    m_byKey.remove(item.key());
    m_superseded.removeOne(&item);
    // A later item may own the path by now, and its entry must survive the removal of the one it
    // superseded.
    if (const QString path = pathKey(item.sourcePath()); m_byPath.value(path) == &item)
        m_byPath.remove(path);
}

void CFileItemsWideList::updateItemKey(const QString& oldPath, const QString& newPath)
{
    const QMutexLocker lock(&m_mutex);
    // Only the path entry moves. forget() looks it up by the item's sourcePath(), so that
    // attribute has to agree with the new path.
    const CFileItemPtr item = m_byPath.take(pathKey(oldPath));
    ASSERT_X_RETURN(item, "Item not found by source path: ", oldPath);
    if (const CFileItemPtr earlier = std::exchange(m_byPath[pathKey(newPath)], item))
        m_superseded.append(earlier);
}

void CFileItemsWideList::clear()
{
    const QMutexLocker lock(&m_mutex);
    // Temporary items need no such reset, as they get a target and a row only when merged.
    for (const CFileItemPtr& item : std::as_const(m_approved)) {
        item->setNotifyTarget(nullptr);
        item->setListIndex(-1);
    }
    m_approved.clear();
    m_staleFrom = std::numeric_limits<qsizetype>::max();
    m_temporary.clear();
    m_superseded.clear();
    m_byKey.clear();
    m_byPath.clear();
}

void CFileItemsWideList::squeeze()
{
    const QMutexLocker lock(&m_mutex);
    m_byKey.squeeze();
    m_byPath.squeeze();
}
