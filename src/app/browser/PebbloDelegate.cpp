/*
 * Supplies the pens, brushes and drawing steps for thumbnail cells as static functions, so a view
 * can paint with them without a delegate object. Pictures are fitted to their place and, when much
 * too large for it, replaced by a reduced copy that QPixmapCache keeps between repaints. Only the
 * tool tip handling has state of its own, the index whose tip was requested last.
 */
#include "app/browser/PebbloDelegate.h"

#include "resources/Palette.h"
#include "utils/core/Log.h"
#include "utils/widgets/WidgetUtils.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QToolTip>

namespace {

constexpr QColor kFrame(0x97, 0x97, 0x97);
constexpr QColor kHoveredCell(0x3c, 0x3c, 0x3c);
constexpr QColor kSelectedCell(0x52, 0x52, 0x54);
constexpr int kSelectionWidth = 3;
// For a place 200 device pixels wide the limit is 280: a picture of 250 is left to the painter,
// one of 300 is reduced first.
constexpr double kLargestPaintedReduction = 1.4;

QPen sharpPen(const QColor& color, int width)
{
    // The miter join keeps the corners of a rectangle square; a pen's default join would bevel
    // them.
    return {color, qreal(width), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin};
}

/// A painter's smooth scaling reads only four pixels for each that it draws, which turns fine detail jagged when the
/// picture is much larger than its place.
QPixmap reducedFor(const QPainter& painter, const QPixmap& pixmap, const QSizeF& place)
{
    // The place is in logical units. At a device pixel ratio of 2, a place of 100x80 needs 200x160
    // pixels.
    const QSize size = (place * painter.device()->devicePixelRatio()).toSize();
    // A painter that is not fully opaque gets the original, so no copy is made before the picture
    // is painted at full opacity.
    const bool isFadingIn = painter.opacity() < 1;
    if (isFadingIn || pixmap.width() < size.width() * kLargestPaintedReduction)
        return pixmap;

    // A pixmap's cache key changes with its contents, so an altered thumbnail never finds an
    // outdated copy. Each target size has its own entry.
    const QString key =
        QStringLiteral("thumbnail %1 %2x%3").arg(pixmap.cacheKey()).arg(size.width()).arg(size.height());
    QPixmap reduced;
    // The cache may drop entries at any time, so a miss is normal and only costs the scaling
    // again.
    if (!QPixmapCache::find(key, &reduced)) {
        reduced = pixmap.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QPixmapCache::insert(key, reduced);
    }
    return reduced;
}

} // namespace

const QPen& CPebbloDelegate::selectionPen()
{
    // Built on first use and kept, so the returned reference stays valid.
    static const QPen pen = sharpPen(Palette::accent, kSelectionWidth);
    return pen;
}

const QPen& CPebbloDelegate::framePen(const QStyleOptionViewItem& option)
{
    static const QPen pen = sharpPen(kFrame, 1);
    return option.state & QStyle::State_Selected ? selectionPen() : pen;
}

const QBrush& CPebbloDelegate::backgroundBrush(const QStyleOptionViewItem& option)
{
    static const QBrush hovered(kHoveredCell);
    static const QBrush selected(kSelectedCell);
    static const QBrush plain(Palette::panel);
    // Both flags must be set, so a disabled cell does not light up under the mouse. Hovering takes
    // precedence over selection.
    if (option.state.testFlags(QStyle::State_MouseOver | QStyle::State_Enabled))
        return hovered;
    return option.state & QStyle::State_Selected ? selected : plain;
}

void CPebbloDelegate::drawFrame(QPainter* painter, const QRectF& rect, const QStyleOptionViewItem& option)
{
    if (!painter || rect.isEmpty())
        return;
    const QPen& pen = framePen(option);
    // Integer division: the selection pen of 3 moves the frame out by 1 pixel, the plain pen of 1
    // leaves it on the rectangle.
    const int half = pen.width() / 2;
    painter->save();
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(rect.adjusted(-half, -half, half, half));
    painter->restore();
}

void CPebbloDelegate::fitPixmapToRect(QPainter* painter, const QRectF& rect, const QPixmap& pixmap,
                                      Qt::AspectRatioMode mode)
{
    if (!painter || pixmap.isNull() || rect.isEmpty())
        return;
    ASSERT(mode != Qt::IgnoreAspectRatio);
    const bool fills = mode == Qt::KeepAspectRatioByExpanding;

    // In a 100x100 place, a 300x200 picture becomes 150x100 when it fills, with 25 pixels cut off
    // on either side, and 100x66 when it is shown whole.
    QRectF target({}, pixmap.size().scaled(rect.size().toSize(), mode));
    target.moveCenter(rect.center());
    // Rounding and centring could leave a strip at the right or bottom edge uncovered; the clip
    // below removes the surplus.
    if (fills)
        target.adjust(0, 0, 1, 1);
    // A very thin picture can shrink to nothing: 1000x1 in a 100x100 place has height 0.
    if (target.isEmpty())
        return;

    // Set before save(), so that restore() does not switch it off again.
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->save();
    // Intersecting keeps the clip that the caller has set.
    if (fills)
        painter->setClipRect(rect, Qt::IntersectClip);
    const QPixmap source = reducedFor(*painter, pixmap, target.size());
    painter->drawPixmap(target, source, source.rect());
    painter->restore();
}

bool CPebbloDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                const QModelIndex& index)
{
    const QVariant tip = index.data(Qt::ToolTipRole);
    if (!event || !view || event->type() != QEvent::ToolTip || !tip.canConvert<QString>())
        return QStyledItemDelegate::helpEvent(event, view, option, index);

    if (index != m_toolTipIndex) {
        // Being persistent, the index follows its cell when rows are inserted or removed, so the
        // comparison stays right.
        m_toolTipIndex = index;
        QToolTip::hideText();
    }
    // The standard handling would read markup in a file's name.
    QToolTip::showText(event->globalPos(), ARVO_Brisav4::literalToolTip(tip.toString()), view->viewport(), option.rect);
    return true;
}
