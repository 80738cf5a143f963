#pragma once

#include <QBrush>
#include <QMenu>
#include <QPainterPath>
#include <QPen>

namespace ARVO_Brisav4 {

/// A menu drawn as a balloon whose arrow points at a rectangle of the screen. It opens above the rectangle, or below
/// it when there is no room. Its content is a QWidgetAction; when that changes size, the balloon follows.
/// GUI thread only.
class CBalloonMenu : public QMenu
{
    Q_OBJECT

public:
    /// Where the balloon lies along the rectangle.
    enum Alignment { AlignLeft = 0, AlignCenter = 1, AlignRight = 2 };

    explicit CBalloonMenu(QWidget* parent = nullptr);

    /// A balloon in the look of a tool tip. The caller owns it.
    static CBalloonMenu* createToolTipBalloonMenu(QWidget* parent);

    /// Opens the menu against a rectangle in global coordinates and returns at once. The menu may be null.
    static void popupAligned(CBalloonMenu* menu, const QRect& rect, Alignment alignment);

    /// The outline of a rounded body and an arrow. The body's rectangle includes the arrow's.
    static QPainterPath createShape(const QRectF& arrowRect, const QRectF& bodyRect, Qt::ArrowType arrowType,
                                    double inset, int radius);

    void setBorderRadius(int radius);
    void setPaddings(const QMargins& paddings);
    void setBackgroundBrush(const QBrush& brush);

signals:
    void menuWasHide();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void setArrowType(Qt::ArrowType arrowType);
    void place();
    QPainterPath outline() const;

    QRect m_anchor;
    Alignment m_alignment = AlignCenter;
    Qt::ArrowType m_arrowType = Qt::DownArrow;
    QMargins m_paddings;
    int m_radius = 0;
    QPen m_borderPen = Qt::NoPen;
    QBrush m_background;
};

} // namespace ARVO_Brisav4
