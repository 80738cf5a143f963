/*
 * Helpers that ask an index for its roles and never for its model, so an index of a proxy serves
 * as well where the proxy answers those roles.
 */
#include "app/photos/FileDataModelUtils.h"

#include "utils/core/Log.h"

#include <QAbstractItemView>
#include <QDir>

QString isoLabel(int iso)
{
    return iso == 0 ? QString() : QStringLiteral("ISO %1").arg(iso);
}

namespace CFileDataModelUtils {

FileItemList fromIndices(const QModelIndexList& indexes)
{
    FileItemList items;
    items.reserve(indexes.size());
    for (const QModelIndex& index : indexes) {
        const CAbstractFileItemPtr item = itemFromIndex(index);
        ASSERT(item);
        // The list holds no null, so it can be shorter than the indexes given.
        if (item)
            items.append(item);
    }
    return items;
}

CAbstractFileItemPtr itemFromIndex(const QModelIndex& index)
{
    return index.data(FileItemRole).value<CAbstractFileItemPtr>();
}

bool isInProcessing(const QModelIndex& index)
{
    const int status = index.data(ProcessingStatusRole).toInt();
    return status == psQueued || status == psProcessing;
}

QRect headerToggleRect(const QAbstractItemView* view, const QModelIndex& index)
{
    constexpr int toggleWidth = 30;
    if (!view || !index.isValid())
        return {};
    QRect rect = view->visualRect(index);
    // Keeps the left edge and the height, in viewport coordinates.
    rect.setWidth(toggleWidth);
    return rect;
}

// Links are not resolved: "/a/./b/../c" gives "/a/c", whether or not it exists.
QString pathKey(const QString& path)
{
    // Items know their absolute paths, and a path that is absolute already needs no file info, which costs more.
    return QDir::cleanPath(path.startsWith(u'/') ? path : QFileInfo(path).absoluteFilePath());
}

QList<std::pair<int, int>> toRowRanges(const std::set<int>& rows)
{
    QList<std::pair<int, int>> ranges;
    for (const int row : rows) {
        // The set is sorted without duplicates, so comparing with the last range is enough: 2, 3,
        // 4, 7 give (2, 4) and (7, 7), both ends included.
        if (!ranges.isEmpty() && ranges.last().second == row - 1)
            ranges.last().second = row;
        else
            ranges.append({row, row});
    }
    return ranges;
}

} // namespace CFileDataModelUtils
