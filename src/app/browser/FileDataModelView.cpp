/*
 * Drives selection, folding and cursor movement in a list view whose rows mix headers and photos,
 * a group being the photos between one header and the next. A press records its position and
 * reports itself; a click takes effect on release, in handleClick(), unless a receiver, a drag or
 * a double click has claimed it. Whether a group is folded or selected is kept in the model and
 * written from here. Two single-shot timers delay the scroll back after a resize and the recount
 * of the headers.
 */
#include "app/browser/FileDataModelView.h"

#include "app/browser/GridRows.h"
#include "app/controls/CustomScrollBar.h"
#include "app/photos/FileDataModelUtils.h"

#include <QApplication>
#include <QMouseEvent>
#include <QShortcut>

#include <algorithm>

using GridRows::isPhoto;

namespace {

constexpr int kResizeSettleMs = 200;
constexpr int kScrollStep = 40;
// Pixels between two probes in photoInColumn(). A cell lower than this could be jumped over.
constexpr int kProbeStep = 10;

bool isEnabledRow(const QModelIndex& index)
{
    // An invalid index has no flags, so empty space counts as disabled, just as a header does.
    return index.flags() & Qt::ItemIsEnabled;
}

} // namespace

CFileDataModelView::CFileDataModelView(QWidget* parent)
    : CThumbnailsView(parent)
    , m_resizeTimer(this)
    , m_headerSelectionTimer(this)
{
    setSelectionRectVisible(false);
    setWrapping(true);
    setTextElideMode(Qt::ElideRight);
    setSelectionMode(ExtendedSelection);
    setEditTriggers(DoubleClicked);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(ScrollPerPixel);
    setVerticalScrollBar(new CustomScrollBar(this));
    // Left to itself the step is the height of the first row, which is a header's or a cell's depending on the sort.
    verticalScrollBar()->setSingleStep(kScrollStep);

    // The application context lets the shortcut work while another widget has the focus.
    new QShortcut(QKeySequence::SelectAll, this, this, &CFileDataModelView::selectAll, Qt::ApplicationShortcut);

    m_resizeTimer.setSingleShot(true);
    m_headerSelectionTimer.setSingleShot(true);
    connect(&m_resizeTimer, &QTimer::timeout, this, &CFileDataModelView::onResizeTimer);
    connect(&m_headerSelectionTimer, &QTimer::timeout, this, &CFileDataModelView::updateHeaderSelectionForAll);
}

void CFileDataModelView::resetStateWhenEmpty()
{
    if (rowCount() == 0)
        setViewState(vsIdle);
}

void CFileDataModelView::setFilterActive(bool active)
{
    m_filterActive = active;
    // The recount reads the rows the model has at this moment, so a changed filter has to reach
    // the model first.
    updateHeaderSelectionForAll();
    viewport()->update();
}

void CFileDataModelView::setHeaderRowsVisible(bool visible)
{
    for (int row = 0; row < rowCount(); ++row) {
        // Hiding applies to the rows present now; a header inserted later is shown until this is
        // called again.
        if (!isPhoto(model()->index(row, 0)))
            setRowHidden(row, !visible);
    }
}

void CFileDataModelView::paintEvent(QPaintEvent* event)
{
    CThumbnailsView::paintEvent(event);
    paintViewContent();
}

void CFileDataModelView::resizeEvent(QResizeEvent* event)
{
    // Has to precede the base class, which may lay the cells out anew and put another row at the
    // top left.
    holdAnchor();
    CThumbnailsView::resizeEvent(event);
}

// A list view only repaints when its rows change their sizes.
void CFileDataModelView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                     const QList<int>& roles)
{
    const bool isResized = roles.contains(Qt::SizeHintRole);
    if (isResized)
        holdAnchor();
    // A new check state means a group was folded or unfolded, which changes the sizes of its
    // items. The delayed call merges several changes into one layout.
    if (isResized || roles.contains(Qt::CheckStateRole))
        scheduleDelayedItemsLayout();
    CThumbnailsView::dataChanged(topLeft, bottomRight, roles);
}

void CFileDataModelView::holdAnchor()
{
    // Only the first event of a series picks the anchor, as later ones find the cells already
    // moved. With events at 0, 100 and 250 ms the row from 0 ms is scrolled back to at 450 ms. A
    // view at its very top needs no anchor and stays there.
    if (!m_resizeTimer.isActive())
        m_anchorIndex = verticalOffset() > 0 ? indexAt({0, 0}) : QModelIndex();
    m_resizeTimer.start(kResizeSettleMs);
}

void CFileDataModelView::onResizeTimer()
{
    // The persistent index follows its row through insertions and turns invalid if the row is
    // removed; then nothing scrolls.
    if (m_anchorIndex.isValid())
        scrollTo(m_anchorIndex, PositionAtTop);
}

void CFileDataModelView::mousePressEvent(QMouseEvent* event)
{
    m_clickWasProcessed = false;
    // The release of a double click is lost when that opened another page.
    if (event->type() == QEvent::MouseButtonPress)
        m_doubleClicked = false;

    if (event->buttons() & Qt::LeftButton) {
        onHoverAt(event->pos());
        m_pressPos = event->pos();
        // The flag goes out by reference, so what a directly connected slot sets here is still
        // there at the release. Headers and empty space emit nothing.
        if (const QModelIndex index = indexAt(m_pressPos); isEnabledRow(index))
            emit itemLeftClick(visualRect(index), m_pressPos, m_clickWasProcessed);
    } else if (event->buttons() & Qt::RightButton) {
        emit itemRightClick(event->pos());
    }
    viewport()->update();
}

void CFileDataModelView::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton
        && (event->pos() - m_pressPos).manhattanLength() > QApplication::startDragDistance())
        emit startDragAction();
    onHoverAt(event->pos());
    event->ignore();
    // The buttons within a cell light up under the pointer. The list view repaints the cell that it leaves.
    update(indexAt(event->pos()));
}

void CFileDataModelView::mouseReleaseEvent(QMouseEvent* event)
{
    onHoverAt(event->pos());
    const bool endsDoubleClick = std::exchange(m_doubleClicked, false);
    // Complements the drag test in mouseMoveEvent(). With a drag distance of 10, a travel of 9 is
    // a click, 11 starts a drag, and exactly 10 does neither.
    const bool isClick = event->button() == Qt::LeftButton
                         && (event->pos() - m_pressPos).manhattanLength() < QApplication::startDragDistance();
    if (isClick && !m_clickWasProcessed && !endsDoubleClick) {
        handleClick(event);
        m_clickWasProcessed = true;
    }
    viewport()->update();
}

void CFileDataModelView::handleClick(QMouseEvent* event)
{
    if (rowCount() == 0) {
        onEmptyAreaClicked(event->pos());
        return;
    }

    const QModelIndex index = indexAt(event->pos());
    if (!index.isValid()) {
        emit clearSelectionRequest();
        CThumbnailsView::mousePressEvent(event);
        return;
    }
    if (!isPhoto(index))
        handleHeaderClick(index, event->pos());

    // With Control the list view toggles the one photo, and Shift still extends from its anchor.
    QMouseEvent press(QEvent::MouseButtonPress, event->position(), event->scenePosition(), event->globalPosition(),
                      event->button(), event->buttons(), event->modifiers() | Qt::ControlModifier);
    CThumbnailsView::mousePressEvent(&press);
    // The list view has answered the local event, so its verdict is carried over to the real one.
    if (press.isAccepted())
        event->accept();
}

void CFileDataModelView::handleHeaderClick(const QModelIndex& header, const QPoint& position)
{
    if (!CFileDataModelUtils::headerToggleRect(this, header).contains(position)) {
        selectGroup(header);
        return;
    }
    const bool isUnfolded = header.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    model()->setData(header, int(isUnfolded ? Qt::Unchecked : Qt::Checked), Qt::CheckStateRole);
    emit headerToggled();
}

void CFileDataModelView::mouseDoubleClickEvent(QMouseEvent* event)
{
    m_doubleClicked = true;
    CThumbnailsView::mouseDoubleClickEvent(event);

    const QModelIndex index = indexAt(event->pos());
    if (!(event->buttons() & Qt::LeftButton) || !isEnabledRow(index))
        return;
    // Takes back what the first of the two clicks did.
    selectionModel()->select(index, selectionModel()->isSelected(index) ? QItemSelectionModel::Deselect
                                                                        : QItemSelectionModel::SelectCurrent);
    emit itemDoubleClick(event->pos());
}

QModelIndexList CFileDataModelView::groupItems(const QModelIndex& header) const
{
    QModelIndexList items;
    // Relies on isPhoto() being false for the invalid index behind the last row, as well as for
    // the next header.
    for (int row = header.row() + 1; isPhoto(model()->index(row, 0)); ++row)
        items.append(model()->index(row, 0));
    return items;
}

void CFileDataModelView::selectGroup(const QModelIndex& header)
{
    QModelIndexList items = groupItems(header);
    const bool select = !header.data(GroupSelectedRole).toBool();
    if (!select) {
        // Photos in processing stay selected. If nothing else is left, an unfolded header keeps
        // its state, while a folded one is still switched off.
        items.removeIf(CFileDataModelUtils::isInProcessing);
        if (items.isEmpty() && header.data(Qt::CheckStateRole).toInt() != Qt::Unchecked)
            return;
    }
    model()->setData(header, select, GroupSelectedRole);
    GridRows::setSelected(*selectionModel(), items, select);
}

void CFileDataModelView::updateHeaderSelectionForAll()
{
    // This run does what a pending timeout would do.
    m_headerSelectionTimer.stop();
    if (rowCount() == 0)
        return;

    const std::vector<bool> selected = GridRows::selectedRows(*selectionModel());
    int groupEnd = rowCount();
    // Walking upwards makes each header the end of the group above it. With 7 rows and headers at
    // 0 and 4, row 4 checks rows 5 and 6, then row 0 checks rows 1 to 3.
    for (int row = groupEnd - 1; row >= 0; --row) {
        const QModelIndex index = model()->index(row, 0);
        if (isPhoto(index))
            continue;
        const auto first = selected.begin() + row + 1;
        const auto end = selected.begin() + std::exchange(groupEnd, row);
        // Without the first test a header with no photos would count as selected, since the search
        // finds no unselected one.
        model()->setData(index, first != end && std::find(first, end, false) == end, GroupSelectedRole);
    }
}

QModelIndex CFileDataModelView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex current = currentIndex();
    const QModelIndex next = CThumbnailsView::moveCursor(action, modifiers);
    if (!current.isValid())
        return next;

    const bool isStuck = next == current || !canHoldCursor(next);
    // Left and right continue in model order where the list view gives up. From photo 3 with a
    // header at row 4, right leads to photo 5.
    if ((action == MoveLeft || action == MoveRight) && isStuck)
        return photoBeside(current, action == MoveLeft ? -1 : 1);

    if ((action == MoveUp || action == MoveDown) && next != current) {
        const int direction = action == MoveUp ? -1 : 1;
        // A different left edge means the list view strayed to another column. Its choice is kept
        // only if the column holds no photo in that direction.
        if (isStuck || visualRect(next).left() != visualRect(current).left()) {
            if (const QModelIndex straight = photoInColumn(current, direction); straight.isValid())
                return straight;
        }
        if (isStuck)
            return photoBeside(current, direction);
    }
    // The search turns back towards the current row. If Home lands on the header at row 0 while
    // row 8 is current, the step is 1 and photo 1 is taken.
    if (next.isValid() && !canHoldCursor(next))
        return photoBeside(next, next.row() < current.row() ? 1 : -1);
    return next;
}

/// Not a header, nor a photo of a folded group.
bool CFileDataModelView::canHoldCursor(const QModelIndex& index) const
{
    // Headers fail by their flags, folded photos by their empty rectangle. A cell scrolled out of
    // sight still has a rectangle and qualifies.
    return index.flags() & Qt::ItemIsSelectable && !visualRect(index).isEmpty();
}

/// The index itself when there is none.
QModelIndex CFileDataModelView::photoBeside(const QModelIndex& index, int step) const
{
    for (int row = index.row() + step; row >= 0 && row < rowCount(); row += step) {
        if (const QModelIndex candidate = model()->index(row, 0); canHoldCursor(candidate))
            return candidate;
    }
    return index;
}

/// Invalid when there is none.
QModelIndex CFileDataModelView::photoInColumn(const QModelIndex& index, int direction) const
{
    const QRect cell = visualRect(index);
    // The limits are those of the whole contents in viewport coordinates, so photos out of sight
    // are found too. Scrolled by 300 in contents 1000 high, they are -300 and 700.
    const int top = -verticalOffset();
    const int bottom = top + contentsSize().height();
    for (int y = direction < 0 ? cell.top() - 1 : cell.bottom() + 1; y > top && y < bottom;
         y += direction * kProbeStep) {
        if (const QModelIndex candidate = indexAt({cell.center().x(), y}); canHoldCursor(candidate))
            return candidate;
    }
    return {};
}
