#pragma once

#include "app/photos/AbstractFileItem.h"
#include "app/photos/FileDataModelRoles.h"

#include <QModelIndex>
#include <QRect>

#include <set>
#include <utility>

class QAbstractItemView;

/// "ISO 400"; empty for 0.
QString isoLabel(int iso);

/// These take indexes of the file model or of any proxy over it.
namespace CFileDataModelUtils {

/// An index without an item is logged and left out.
FileItemList fromIndices(const QModelIndexList& indexes);
/// Null for a header row or an invalid index.
CAbstractFileItemPtr itemFromIndex(const QModelIndex& index);

/// Queued or in work.
bool isInProcessing(const QModelIndex& index);

/// Where a click folds or unfolds the group of a header row.
QRect headerToggleRect(const QAbstractItemView* view, const QModelIndex& index);

/// What identifies a file: its cleaned absolute path. The letter case counts.
QString pathKey(const QString& path);

/// The first and last number of each run of consecutive ones, ascending.
QList<std::pair<int, int>> toRowRanges(const std::set<int>& rows);

} // namespace CFileDataModelUtils
