#pragma once

#include <QPersistentModelIndex>
#include <QStyledItemDelegate>

/// The look that all thumbnail views share. The drawing functions ignore a null painter and an empty rectangle.
class CPebbloDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static const QPen& selectionPen();
    static const QPen& framePen(const QStyleOptionViewItem& option);
    static const QBrush& backgroundBrush(const QStyleOptionViewItem& option);

    /// The thick frame of a selected cell lies around the rectangle.
    static void drawFrame(QPainter* painter, const QRectF& rect, const QStyleOptionViewItem& option);
    /// Centres the pixmap in the rectangle, either whole or filling it. Leaves smooth scaling switched on.
    static void fitPixmapToRect(QPainter* painter, const QRectF& rect, const QPixmap& pixmap, Qt::AspectRatioMode mode);

    /// Hides the tip of another cell first, so that an equal text does not stay in its old place.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

private:
    QPersistentModelIndex m_toolTipIndex;
};
