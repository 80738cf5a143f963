/*
 * Divides an area between two widgets with a one-pixel line that the user drags by a handle. A
 * press on the handle records where the drag began, each move turns the cursor's offset into a
 * line position and a width ratio, and a resize rebuilds the position from that ratio. Both ways
 * end in the same layout step, which places the widgets and the handle and announces the position.
 */
#include "app/preview/ProcessingPreviewSplitter.h"

#include "resources/Palette.h"
#include "utils/widgets/WidgetUtils.h"

#include <QMouseEvent>
#include <QPainter>
#include <QSvgWidget>

#include <algorithm>

namespace {

constexpr char kHandleIdle[] = ":/icons/FilePreview/handle_out.svg";
constexpr char kHandleHovered[] = ":/icons/FilePreview/handle_hover.svg";
constexpr char kHandlePressed[] = ":/icons/FilePreview/handle_down.svg";

} // namespace

ProcessingPreviewSplitter::ProcessingPreviewSplitter(QWidget* left, QWidget* right, QWidget* parent)
    : QWidget(parent)
    , m_left(left)
    , m_right(right)
    , m_handle(ARVO_Brisav4::createSvgWidget("handle", kHandleIdle, this))
{
    m_handle->installEventFilter(this);
}

void ProcessingPreviewSplitter::layoutLeftAndRightWidgets()
{
    const int lineX = m_handlePos - 1;
    m_left->setGeometry(0, 0, lineX, height());
    m_right->setGeometry(m_handlePos, 0, width() - lineX, height());
    m_handle->move(lineX - m_handle->width() / 2, (height() - m_handle->height()) / 2);
    update();
    emit splitterPosChanged(m_handlePos);
}

void ProcessingPreviewSplitter::updateHandle()
{
    // A drag outranks hovering, so the pressed picture stays when the cursor slips off the handle.
    m_handle->load(QString(m_drag ? kHandlePressed : m_hovered ? kHandleHovered : kHandleIdle));
}

bool ProcessingPreviewSplitter::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
        m_hovered = event->type() == QEvent::Enter;
        updateHandle();
    }
    return false;
}

void ProcessingPreviewSplitter::mousePressEvent(QMouseEvent* event)
{
    if (!m_handle->geometry().contains(event->pos())) {
        event->ignore();
        return;
    }
    m_drag = {event->pos().x(), m_handlePos};
    updateHandle();
}

void ProcessingPreviewSplitter::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_drag) {
        event->ignore();
        return;
    }
    // Counting from the press keeps the line from jumping to the cursor: pressed at 405 with the
    // line at 401, a move to 455 gives 451.
    const int wanted = m_drag->handlePosAtPress + event->pos().x() - m_drag->pressX;
    m_handlePos = std::max(std::min(wanted, rect().right()), rect().left());
    // The inverse of the sum in resizeEvent, so both must change together.
    m_ratio = double(m_handlePos - 1) / width();
    layoutLeftAndRightWidgets();
    emit splitterMoved(m_handlePos - m_drag->handlePosAtPress);
}

void ProcessingPreviewSplitter::mouseReleaseEvent(QMouseEvent* event)
{
    event->setAccepted(m_drag.has_value());
    m_drag.reset();
    updateHandle();
}

void ProcessingPreviewSplitter::resizeEvent(QResizeEvent*)
{
    m_handlePos = qRound(width() * m_ratio) + 1;
    layoutLeftAndRightWidgets();
}

void ProcessingPreviewSplitter::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(m_handlePos - 1, 0, 1, height(), Palette::textHover);
}
