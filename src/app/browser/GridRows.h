#pragma once

#include <QModelIndex>

#include <vector>

class QItemSelectionModel;

/// The rows of the grid and their selection, at a cost that stays linear for thousands of photos.
namespace GridRows {

/// False for a header row and for an invalid index.
bool isPhoto(const QModelIndex& index);

/// One flag for each row of the model. A header's means nothing.
std::vector<bool> selectedRows(const QItemSelectionModel& selection);

/// One change of the selection, whose signal names no rows: its listeners look at the whole selection, and the view
/// that shows it is repainted whole by them. Invalid indexes are passed over.
void setSelected(QItemSelectionModel& selection, const QModelIndexList& indexes, bool selected);

/// Empties the selection, with one signal as above when there was one.
void clear(QItemSelectionModel& selection);

/// The side of the square cells that fill a width: ten columns at most, and none narrower than 206 pixels unless the
/// width itself is.
int cellSide(int width);

} // namespace GridRows
