/*
 * Lays out and paints a menu as one outline of body and arrow beside an anchor rectangle.
 * popupAligned() stores the anchor and the alignment and shows the menu; the show event runs
 * place(), which picks the side and sets the geometry, and painting takes the arrow's tip from the
 * same anchor. The chosen side lives in m_arrowType and also decides which contents margin makes
 * room for the arrow, so setArrowType() changes both together.
 */
#include "utils/widgets/BalloonMenu.h"

#include "resources/Palette.h"
#include "utils/widgets/WidgetUtils.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <algorithm>

namespace ARVO_Brisav4 {
namespace {

constexpr int kArrowWidth = 16;
constexpr int kArrowHeight = 8;
constexpr QMargins kToolTipPaddings(13, 17, 13, 0);
constexpr QColor kToolTipBorder(0x61, 0x61, 0x62);

/// The room that the arrow takes on its side of the balloon.
QMarginsF arrowMargins(const QSizeF& arrow, Qt::ArrowType type)
{
    return {type == Qt::LeftArrow ? arrow.width() : 0, type == Qt::UpArrow ? arrow.height() : 0,
            type == Qt::RightArrow ? arrow.width() : 0, type == Qt::DownArrow ? arrow.height() : 0};
}

/// The base is widened and reaches into the body, so that the two melt into one outline.
QPolygonF arrowTriangle(const QRectF& arrow, Qt::ArrowType type, double overlap)
{
    // The points run clockwise in each case, as the rounded rectangle of createShape() does: under
    // a winding fill, opposite directions would cancel out where the two overlap.
    const QRectF base = arrow.adjusted(-1, -1, 1, 1);
    const QPointF middle = arrow.center();
    switch (type) {
    case Qt::DownArrow:
        return QList<QPointF>{
            {base.left(), arrow.top() - overlap}, {base.right(), arrow.top() - overlap}, {middle.x(), arrow.bottom()}};
    case Qt::UpArrow:
        return QList<QPointF>{{base.right(), arrow.bottom() + overlap},
                              {base.left(), arrow.bottom() + overlap},
                              {middle.x(), arrow.top()}};
    case Qt::LeftArrow:
        return QList<QPointF>{{arrow.right() + overlap, base.top()},
                              {arrow.right() + overlap, base.bottom()},
                              {arrow.left(), middle.y()}};
    case Qt::RightArrow:
        return QList<QPointF>{
            {arrow.left() - overlap, base.bottom()}, {arrow.left() - overlap, base.top()}, {arrow.right(), middle.y()}};
    default:
        return {};
    }
}

} // namespace

CBalloonMenu::CBalloonMenu(QWidget* parent)
    : QMenu(parent)
    , m_background(Palette::popup)
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    makeTranslucent(this);
    setArrowType(Qt::DownArrow);
}

CBalloonMenu* CBalloonMenu::createToolTipBalloonMenu(QWidget* parent)
{
    auto* menu = new CBalloonMenu(parent);
    menu->m_borderPen = QPen(kToolTipBorder, 1);
    menu->setPaddings(kToolTipPaddings);
    return menu;
}

void CBalloonMenu::popupAligned(CBalloonMenu* menu, const QRect& rect, Alignment alignment)
{
    if (!menu)
        return;
    // Both must be stored before popup(), whose show event makes place() read them. The position
    // passed to popup() is provisional, as place() replaces it.
    menu->m_anchor = rect;
    menu->m_alignment = alignment;
    menu->popup(rect.topLeft());
}

QPainterPath CBalloonMenu::createShape(const QRectF& arrowRect, const QRectF& bodyRect, Qt::ArrowType arrowType,
                                       double inset, int radius)
{
    if (arrowRect.isEmpty() || bodyRect.isEmpty())
        return {};

    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    const QRectF body = bodyRect - arrowMargins(arrowRect.size(), arrowType);
    path.addRoundedRect(body.adjusted(0, 0, -inset, -inset), radius, radius);
    path.addPolygon(arrowTriangle(arrowRect, arrowType, inset));
    path.closeSubpath();
    // Merges body and arrow into a single contour, so that the pen draws no line between them.
    return path.simplified();
}

void CBalloonMenu::setBorderRadius(int radius)
{
    m_radius = std::max(radius, 0);
    update();
}

void CBalloonMenu::setPaddings(const QMargins& paddings)
{
    m_paddings = paddings;
    // Computes the contents margins again from the new paddings and keeps the arrow's side.
    setArrowType(m_arrowType);
}

void CBalloonMenu::setBackgroundBrush(const QBrush& brush)
{
    m_background = brush;
    update();
}

void CBalloonMenu::setArrowType(Qt::ArrowType arrowType)
{
    m_arrowType = arrowType;
    // With the tool tip's paddings of 13, 17, 13, 0, a down arrow gives 13, 17, 13, 8 and an up
    // arrow 13, 25, 13, 0.
    setContentsMargins(m_paddings + arrowMargins(QSizeF(kArrowWidth, kArrowHeight), arrowType).toMargins());

    // QMenu has no call that lays out its actions again, but does so when its font changes.
    QEvent relayout(QEvent::FontChange);
    changeEvent(&relayout);
}

void CBalloonMenu::place()
{
    const QScreen* anchorScreen = QGuiApplication::screenAt(m_anchor.center());
    const QRect area = anchorScreen ? anchorScreen->availableGeometry() : widgetScreenGeometry(this);
    const int roomAbove = m_anchor.top() - area.top();
    const int roomBelow = area.bottom() - m_anchor.bottom();

    // The size hint includes the contents margins, so the arrow is set before measuring. Up and
    // down arrows add the same height, so the measured size still holds if the side changes
    // afterwards.
    setArrowType(Qt::DownArrow);
    QRect balloon({}, sizeHint());
    balloon.moveCenter(m_anchor.center());
    // Above wins if the balloon fits there, or if there is at least as much room as below. A
    // height of 150 with 100 above and 960 below goes under the anchor.
    if (balloon.height() <= roomAbove || roomAbove >= roomBelow) {
        balloon.moveBottom(m_anchor.top() - 1);
    } else {
        setArrowType(Qt::UpArrow);
        balloon.moveTop(m_anchor.bottom() + 1);
    }

    if (m_alignment == AlignLeft)
        balloon.moveLeft(m_anchor.left());
    else if (m_alignment == AlignRight)
        balloon.moveRight(m_anchor.right());
    setGeometry(movedInside(balloon, area));
}

QPainterPath CBalloonMenu::outline() const
{
    const QRectF body = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double margin = m_radius + kArrowWidth / 2.0 + 2;
    const double target = mapFromGlobal(QRectF(m_anchor).center()).x();
    // Keeps the arrow clear of the rounded corners: with a radius of 4 the margin is 14, so in a
    // width of 200 a target of 195 moves to 186. If the menu is narrower than two margins, the
    // left one wins.
    const double tip = std::max(margin, std::min(target, width() - margin));
    const double top = m_arrowType == Qt::UpArrow ? body.top() : body.bottom() - kArrowHeight;
    return createShape(QRectF(tip - kArrowWidth / 2.0, top, kArrowWidth, kArrowHeight), body, m_arrowType, 0, m_radius);
}

bool CBalloonMenu::event(QEvent* event)
{
    if (event->type() == QEvent::LayoutRequest && isVisible())
        place();
    return QMenu::event(event);
}

void CBalloonMenu::paintEvent(QPaintEvent*)
{
    // The base class is not called, so QMenu draws neither its panel nor its actions.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(m_borderPen);
    painter.setBrush(m_background);
    painter.drawPath(outline());
}

void CBalloonMenu::showEvent(QShowEvent* event)
{
    place();
    QMenu::showEvent(event);
}

void CBalloonMenu::hideEvent(QHideEvent* event)
{
    QMenu::hideEvent(event);
    emit menuWasHide();
}

} // namespace ARVO_Brisav4
