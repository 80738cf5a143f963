/*
 * Works out at each paint which rows cut the viewport and reports the difference from the last
 * paint to the model. A bisection finds the first row in view, a walk collects the rest, and
 * setVisibleIndexes() compares the new list with the kept one. Hiding the view or changing its
 * model reports an empty list, so rows marked visible are released.
 */
#include "app/controls/ThumbnailsView.h"

#include <QSignalBlocker>

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

QList<QPersistentModelIndex> difference(const QList<QPersistentModelIndex>& sorted,
                                        const QList<QPersistentModelIndex>& sortedOthers)
{
    QList<QPersistentModelIndex> result;
    // Both lists must be sorted by the index order, or set_difference gives wrong results.
    std::set_difference(sorted.begin(), sorted.end(), sortedOthers.begin(), sortedOthers.end(),
                        std::back_inserter(result));
    return result;
}

} // namespace

CThumbnailsView::CThumbnailsView(QWidget* parent)
    : QListView(parent)
{
    viewport()->setAttribute(Qt::WA_Hover);
    setMouseTracking(true);
    setFrameShape(QFrame::NoFrame);
    setViewMode(QListView::ListMode);
    setMovement(QListView::Static);
    setFlow(QListView::LeftToRight);
    setResizeMode(QListView::Fixed);
    setLayoutMode(QListView::SinglePass);
}

void CThumbnailsView::setModel(QAbstractItemModel* model)
{
    // This has to come before the base call, while model() is still the old model: its rows are
    // told there that they are out of view.
    setVisibleIndexes({});
    QListView::setModel(model);
}

void CThumbnailsView::paintEvent(QPaintEvent* event)
{
    // The model hears of new rows before the base class paints them.
    updateVisibleItems();
    QListView::paintEvent(event);
}

void CThumbnailsView::hideEvent(QHideEvent* event)
{
    // A hidden view gets no paint that would clear the list, so it is emptied here; the next paint
    // after showing reports the rows again.
    QListView::hideEvent(event);
    setVisibleIndexes({});
}

void CThumbnailsView::updateVisibleItems()
{
    setVisibleIndexes(visibleIndexes());
}

QModelIndex CThumbnailsView::indexOfRow(int row) const
{
    return model()->index(row, modelColumn(), rootIndex());
}

// Rows are laid out in order, so a bisection finds it. Hidden rows have no place and take that of the next one.
int CThumbnailsView::firstRowInView() const
{
    int first = 0;
    int last = model()->rowCount(rootIndex());
    while (first < last) {
        // Take ten rows with 0 to 3 above the view and 4 hidden. Middle 5 is in view, so last
        // becomes 5; middle 2 lies above, so first becomes 3; middle 4 finds no placed row before
        // 5, so last becomes 4; middle 3 moves first to 4. The walk in visibleIndexes() then
        // passes over the hidden row.
        const int middle = first + (last - first) / 2;
        int placed = middle;
        QRect cell;
        while (placed < last && (cell = visualRect(indexOfRow(placed))).isEmpty())
            ++placed;
        if (placed < last && (cell.bottom() < 0 || (!isWrapping() && cell.right() < 0)))
            first = placed + 1;
        else
            last = middle;
    }
    return first;
}

CThumbnailsView::Indexes CThumbnailsView::visibleIndexes() const
{
    if (!model())
        return {};

    Indexes indexes;
    const QRect view = viewport()->rect();
    for (int row = firstRowInView(); row < model()->rowCount(rootIndex()); ++row) {
        const QModelIndex index = indexOfRow(row);
        // A hidden row has an empty rectangle, which neither intersects the view nor lies beyond
        // it, so the walk goes on.
        const QRect cell = visualRect(index);
        if (cell.intersects(view))
            indexes.append(index);
        else if (cell.top() > view.bottom() || (!isWrapping() && cell.left() > view.right()))
            break;
    }
    return indexes;
}

void CThumbnailsView::setVisibleIndexes(Indexes indexes)
{
    // The model may have been sorted since the last paint.
    Indexes previous = std::exchange(m_visibleIndexes, indexes);
    std::stable_sort(previous.begin(), previous.end());
    // When the view moves from rows 3 to 8 to rows 5 to 10, rows 3 and 4 get false here and 9 and
    // 10 get true next. The rows that stay get no call.
    notifyAboutVisibilityChanges(difference(previous, indexes), false);
    notifyAboutVisibilityChanges(difference(indexes, previous), true);
}

void CThumbnailsView::notifyAboutVisibilityChanges(const Indexes& indexes, bool visible)
{
    if (indexes.isEmpty() || !model())
        return;
    // A dataChanged signal would make this view update again from within its own paint. Other
    // listeners of the model do not hear of these changes either.
    const QSignalBlocker blocker(model());
    for (const QPersistentModelIndex& index : indexes) {
        // A row removed since the last paint leaves an invalid persistent index behind.
        if (index.isValid())
            model()->setData(index, visible, VisibilityRole);
    }
}
