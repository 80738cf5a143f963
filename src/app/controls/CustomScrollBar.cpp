/*
 * Paints a scroll bar by hand while QScrollBar keeps doing the scrolling. Pointer events and
 * changes of value or range all lead to one hover flag, which the painting reads to choose the
 * handle's colour.
 */
#include "app/controls/CustomScrollBar.h"

#include <QEvent>
#include <QPainter>
#include <QStyleOptionSlider>

namespace {

constexpr QColor kBackground(52, 52, 52);
constexpr QColor kHandle(85, 85, 85);
constexpr QColor kHoveredHandle(119, 119, 119);
constexpr int kRightMargin = 1;
constexpr int kRadius = 3;

} // namespace

CustomScrollBar::CustomScrollBar(QWidget* parent)
    : QScrollBar(Qt::Vertical, parent)
{
    // Hover events and moves without a pressed button are not delivered by default, and event()
    // needs both.
    setAttribute(Qt::WA_Hover);
    setMouseTracking(true);
    // Scrolling or new content can move the handle under a resting pointer, with no mouse event to
    // tell of it.
    connect(this, &QScrollBar::valueChanged, this, &CustomScrollBar::updateHoverState);
    connect(this, &QScrollBar::rangeChanged, this, &CustomScrollBar::updateHoverState);
}

QRect CustomScrollBar::handleRect() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    // Asking the style keeps the painted handle where the base class expects it to be grabbed.
    return style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
}

void CustomScrollBar::updateHoverState()
{
    setHovered(handleRect().contains(mapFromGlobal(QCursor::pos())));
}

void CustomScrollBar::setHovered(bool hovered)
{
    // Called on each mouse move, so it repaints only when the state changes.
    if (hovered != m_hovered) {
        m_hovered = hovered;
        update();
    }
}

bool CustomScrollBar::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::Enter:
    case QEvent::HoverEnter:
    case QEvent::WindowActivate:
        updateHoverState();
        break;
    case QEvent::Leave:
    case QEvent::HoverLeave:
        setHovered(false);
        break;
    default:
        break;
    }
    // The event is only observed above; the base class must still get it, or scrolling and
    // painting would stop.
    return QScrollBar::event(event);
}

void CustomScrollBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    // Leaves the last pixel column black, as an edge on the right.
    painter.fillRect(rect().adjusted(0, 0, -kRightMargin, 0), kBackground);

    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // A handle being dragged stays light even when the pointer strays off it.
    painter.setBrush(isSliderDown() || m_hovered ? kHoveredHandle : kHandle);
    const QRectF handle = handleRect().adjusted(0, 0, -kRightMargin, -1);
    painter.drawRoundedRect(handle.translated(0.5, 0.5), kRadius, kRadius);
}
