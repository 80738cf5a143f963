#include "app/queue/ProcessingQueueView.h"

#include <QDrag>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace {

constexpr int kSpacing = 5;
constexpr int kScrollStep = 20;
/// How far from a row a drag still belongs to it.
constexpr int kDropReach = 15;
/// How far the card behind shows in the picture of several dragged rows.
constexpr int kStackOffset = 5;

} // namespace

ProcessingQueueView::ProcessingQueueView(QWidget* parent)
    : QListView(parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Scrolling by rows would spend steps on those of collapsed batches.
    setVerticalScrollMode(ScrollPerPixel);
    verticalScrollBar()->setSingleStep(kScrollStep);
    setResizeMode(Adjust);
    setEditTriggers(NoEditTriggers);
    setSelectionMode(ExtendedSelection);
    setSpacing(kSpacing);
    viewport()->setAttribute(Qt::WA_Hover);
}

QModelIndex ProcessingQueueView::indexAt(const QPoint& point) const
{
    const QModelIndex index = QListView::indexAt(point);
    return visualRect(index).isValid() ? index : QModelIndex();
}

void ProcessingQueueView::mousePressEvent(QMouseEvent* event)
{
    m_lastMousePosition = event->position().toPoint();
    const QPersistentModelIndex pressed = indexAt(m_lastMousePosition);
    if (pressed.isValid() && event->buttons() & Qt::LeftButton)
        emit leftClickOnItem(m_lastMousePosition, pressed);
    // The press may have removed its row, and would select whichever has taken its place.
    if (pressed == indexAt(m_lastMousePosition))
        QListView::mousePressEvent(event);
}

void ProcessingQueueView::mouseMoveEvent(QMouseEvent* event)
{
    m_lastMousePosition = event->position().toPoint();
    if (const QModelIndex index = indexAt(m_lastMousePosition); index.isValid())
        emit mouseMoveOnItem(m_lastMousePosition, index);
    QListView::mouseMoveEvent(event);
}

QModelIndex ProcessingQueueView::indexNear(const QPoint& position) const
{
    for (const int offset : {0, kDropReach, -kDropReach}) {
        if (const QModelIndex index = indexAt(position + QPoint(0, offset)); index.isValid())
            return index;
    }
    return {};
}

/// Leaves out the base class, whose drop indicator would double the placeholder line.
void ProcessingQueueView::dragMoveEvent(QDragMoveEvent* event)
{
    const QPoint position = event->position().toPoint();
    const QModelIndex index = indexNear(position);
    const QRect row = visualRect(index);
    if (!index.isValid() || row.adjusted(0, 0, 0, -row.height() / 2).contains(position))
        emit aboutToDropAbove(index);
    else if (row.contains(position))
        emit aboutToDropBelow(index);
    event->acceptProposedAction();
}

void ProcessingQueueView::dropEvent(QDropEvent* event)
{
    // The model reads the placeholder during the drop.
    QListView::dropEvent(event);
    emit aboutToDropAbove({});
}

void ProcessingQueueView::showEvent(QShowEvent* event)
{
    QListView::showEvent(event);
    emit queueShown();
}

void ProcessingQueueView::resizeEvent(QResizeEvent* event)
{
    QListView::resizeEvent(event);
    emit resized();
}

void ProcessingQueueView::startDrag(Qt::DropActions supportedActions)
{
    QModelIndexList indexes = selectedIndexes();
    indexes.removeIf([](const QModelIndex& index) { return !(index.flags() & Qt::ItemIsDragEnabled); });
    if (indexes.size() < 2)
        QListView::startDrag(supportedActions);
    else
        dragStack(indexes);
    // A drag that was given up, or dropped elsewhere, has left its placeholder.
    emit aboutToDropAbove({});
}

void ProcessingQueueView::dragStack(const QModelIndexList& indexes)
{
    const auto grabbed = std::ranges::find_if(
        indexes, [this](const QModelIndex& index) { return visualRect(index).contains(m_lastMousePosition); });
    if (grabbed == indexes.cend())
        return;
    const QRect area = visualRect(*grabbed).adjusted(-kStackOffset, -kStackOffset, 0, 0);

    QPixmap picture(area.size() * devicePixelRatioF());
    picture.setDevicePixelRatio(devicePixelRatioF());
    picture.fill(Qt::transparent);
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = QRect(QPoint(), area.size());
    option.state |= QStyle::State_Selected | QStyle::State_Sibling;
    {
        QPainter painter(&picture);
        itemDelegateForIndex(*grabbed)->paint(&painter, option, *grabbed);
    }

    auto* const drag = new QDrag(this);
    drag->setPixmap(picture);
    drag->setMimeData(model()->mimeData(indexes));
    drag->setHotSpot(m_lastMousePosition - area.topLeft());
    drag->exec(Qt::MoveAction, Qt::MoveAction);
}
