#include "app/browser/GridRows.h"

#include "app/photos/FileDataModelRoles.h"

#include <QItemSelectionModel>
#include <QSignalBlocker>

#include <algorithm>

namespace {

QItemSelection toRanges(const QAbstractItemModel& model, const std::vector<bool>& rows)
{
    QItemSelection ranges;
    auto first = std::find(rows.begin(), rows.end(), true);
    while (first != rows.end()) {
        const auto end = std::find(first, rows.end(), false);
        ranges.select(model.index(int(first - rows.begin()), 0), model.index(int(end - rows.begin()) - 1, 0));
        first = std::find(end, rows.end(), true);
    }
    return ranges;
}

} // namespace

namespace GridRows {

bool isPhoto(const QModelIndex& index)
{
    return index.data(ItemKindRole).isValid();
}

std::vector<bool> selectedRows(const QItemSelectionModel& selection)
{
    std::vector<bool> rows(selection.model()->rowCount());
    for (const QItemSelectionRange& range : selection.selection()) {
        if (range.isValid())
            std::fill_n(rows.begin() + range.top(), range.height(), true);
    }
    return rows;
}

void setSelected(QItemSelectionModel& selection, const QModelIndexList& indexes, bool selected)
{
    if (indexes.isEmpty())
        return;
    const std::vector<bool> before = selectedRows(selection);
    std::vector<bool> rows = before;
    for (const QModelIndex& index : indexes) {
        if (index.isValid())
            rows[index.row()] = selected;
    }
    if (rows == before)
        return;

    // Qt never joins neighbouring ranges, and its comparison of the old ones with the new takes the square of their
    // number. So the joined ranges replace a selection that was emptied in silence. A view works out the place of
    // every row that a signal names, so the signal names none.
    const QItemSelection ranges = toRanges(*selection.model(), rows);
    {
        const QSignalBlocker silence(selection);
        selection.clearSelection();
        selection.select(ranges, QItemSelectionModel::Select);
        // Commits the ranges, which a shift-click would otherwise replace.
        selection.select(QItemSelection(), QItemSelectionModel::Select);
    }
    emit selection.selectionChanged({}, {});
}

void clear(QItemSelectionModel& selection)
{
    if (!selection.hasSelection())
        return;
    {
        const QSignalBlocker silence(selection);
        selection.clearSelection();
    }
    emit selection.selectionChanged({}, {});
}

int cellSide(int width)
{
    constexpr int minimumSide = 206;
    constexpr int maximumColumns = 10;
    constexpr int margin = 2;

    const int available = std::max(1, width - margin);
    const int columns = std::max(1, available / std::max(minimumSide, width / maximumColumns));
    return available / columns;
}

} // namespace GridRows
