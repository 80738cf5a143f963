/*
 * Paints a cell in layers: background, thumbnail or state icon, veils, frame and, on top so that
 * no veil covers it, the selection mark. The view from the option supplies the current index and
 * the pointer position; without an item view there, no cell counts as current and no hover mark
 * appears. The square of the mark comes from selectionSquare(), which the strip also uses to test
 * clicks, so the two agree.
 */
#include "app/viewer/FilmStripViewDelegate.h"

#include "app/photos/FileBrowserThumbnailPixmap.h"
#include "app/photos/FileDataModelRoles.h"
#include "app/viewer/InnerFrame.h"

#include <QAbstractItemView>
#include <QPainter>

namespace {

constexpr QSize kErrorIconSize(30, 28);
constexpr QSize kLoadingIconSize(18, 4);
constexpr QRect kSelectionSquareFromTopRight(-13, 4, 10, 10);

constexpr double kDimmedOpacity = 0.6;
constexpr double kDisabledVeilOpacity = 0.8;
constexpr double kCurrentVeilOpacity = 0.3;

void veil(QPainter* painter, const QRect& cell, QColor color, double opacity)
{
    color.setAlphaF(static_cast<float>(opacity));
    painter->fillRect(cell, color);
}

} // namespace

QRect CFilmStripViewDelegate::selectionSquare(const QRect& cell)
{
    // For a cell 60 wide at the origin, topRight() is (59, 0), as QRect counts its last pixel. The
    // square then covers x 46 to 55 and y 4 to 13, leaving 4 pixels free above and to the right.
    return kSelectionSquareFromTopRight.translated(cell.topRight());
}

void CFilmStripViewDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    if (!painter)
        return;
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    const bool current = view && view->currentIndex() == index;

    painter->fillRect(option.rect, backgroundBrush(option));
    paintThumbnail(painter, option, index, current);
    if (!option.state.testFlag(QStyle::State_Enabled))
        veil(painter, option.rect, backgroundBrush(option).color(), kDisabledVeilOpacity);
    if (current) {
        veil(painter, option.rect, Qt::white, kCurrentVeilOpacity);
        drawInnerFrame(*painter, option.rect, Qt::white, 1);
    }
    paintSelectionMark(painter, option, view);
}

void CFilmStripViewDelegate::paintThumbnail(QPainter* painter, const QStyleOptionViewItem& option,
                                            const QModelIndex& index, bool current) const
{
    const auto thumbnail = index.data(Qt::DecorationRole).value<QPixmap>();
    // Without a pixmap the state decides: a failed thumbnail gets the error icon, and any other
    // state counts as still loading.
    if (thumbnail.isNull()) {
        const bool failed = index.data(ThumbnailStateRole).toInt() == tsFailed;
        const QSize size = failed ? kErrorIconSize : kLoadingIconSize;
        (failed ? m_errorIcon : m_loadingIcon)
            .paint(painter, QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, option.rect));
        return;
    }

    painter->save();
    // A disabled cell is not dimmed here, since paint() lays a veil over it instead. Saving and
    // restoring the painter keeps the opacity from affecting the layers that follow.
    if (!current && option.state.testFlag(QStyle::State_Enabled) && !option.state.testFlag(QStyle::State_MouseOver))
        painter->setOpacity(kDimmedOpacity);
    fitPixmapToRect(painter, option.rect, thumbnail, Qt::KeepAspectRatioByExpanding);
    painter->restore();
}

void CFilmStripViewDelegate::paintSelectionMark(QPainter* painter, const QStyleOptionViewItem& option,
                                                const QAbstractItemView* view) const
{
    const QRect square = selectionSquare(option.rect);
    if (option.state.testFlag(QStyle::State_Selected)) {
        m_selectedIcon.paint(painter, square);
    } else if (view && option.state.testFlag(QStyle::State_MouseOver)) {
        // The style option says that the cell is hovered but not where, so the cursor is mapped
        // into the viewport, whose coordinates the cell's rectangle uses.
        const bool onSquare = square.contains(view->viewport()->mapFromGlobal(QCursor::pos()));
        (onSquare ? m_selectHoverIcon : m_focusedHoverIcon).paint(painter, square);
    }
}
