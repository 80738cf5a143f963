/*
 * Paints a row either as a header or as a photo cell, and answers tool tip requests for the cell's
 * icons. What it shows is read from the index by role at paint time; the delegate itself keeps
 * just a font and icons made in the constructor. A photo cell is built up in layers: background,
 * picture with veil, progress or status and frame, then the name, then the enlarge button.
 * Painting and tips share the button's rectangle and the condition canBeEnlarged, so a change
 * there affects both.
 */
#include "app/browser/FileDataModelDelegate.h"

#include "app/photos/FileBrowserThumbnailPixmap.h"
#include "app/photos/FileDataModelUtils.h"
#include "resources/Palette.h"
#include "utils/core/Log.h"

#include <QAbstractItemView>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

namespace {

constexpr QColor kHeaderText(0x99, 0x99, 0x99);
constexpr QColor kNameText(0xbe, 0xbd, 0xbd);
constexpr QColor kVeil(0, 0, 0, 128);
constexpr QColor kProgressTrack(0x1b, 0x1b, 0x1b);

constexpr int kFontPixels = 13;
// Left free on each side of a cell. The name is written in the lower margin, so this has to exceed
// the text line and kNameMargin together: with 38 and 9, a line of up to 27 pixels keeps clear of
// the picture.
constexpr int kThumbnailMargin = 38;
constexpr int kNameWidth = 153;
constexpr int kNameMargin = 9;
constexpr int kProgressHeight = 6;
constexpr int kStatusIconSide = 16;
constexpr int kEnlargeButtonSide = 38;
constexpr int kEnlargeButtonMargin = 7;
constexpr QSize kFoldIconSize(8, 8);
constexpr QSize kUnavailableIconSize(46, 54);
constexpr int kUnavailableIconLift = 5;

QIcon makeIcon(std::initializer_list<std::pair<QString, QIcon::Mode>> files)
{
    QIcon icon;
    for (const auto& [path, mode] : files)
        icon.addFile(path, {}, mode, QIcon::On);
    return icon;
}

// QIcon has no mode for a pressed button, so that picture is filed under Selected, and
// drawFoldIndicator asks for it by that mode.
QIcon makeFoldIcon(const QString& name)
{
    const QString path = ":/icons/buttons/expand_collapse/" + name;
    return makeIcon({{path + "_idle.svg", QIcon::Normal},
                     {path + "_hover.svg", QIcon::Active},
                     {path + "_down.svg", QIcon::Selected}});
}

QRect centredIn(const QRect& area, const QSize& size)
{
    return {area.topLeft() + QPoint((area.width() - size.width()) / 2, (area.height() - size.height()) / 2), size};
}

QRect bottomRightSquare(const QRect& area, int side)
{
    QRect square(0, 0, side, side);
    // QRect counts its last pixel as part of itself: in an area from 0 to 199, a side of 16 covers
    // 184 to 199.
    square.moveBottomRight(area.bottomRight());
    return square;
}

QRect thumbnailRect(const QRect& area, const QPixmap& thumbnail)
{
    // Fitting rounds down. The second time gives the size that the picture will fill without a gap to its frame.
    const QSize fitted = thumbnail.size().scaled(area.size(), Qt::KeepAspectRatio);
    // A picture of 300 by 200 in an area of 100 by 100 first comes out as 100 by 66, then as 99 by
    // 66. The free 1 by 34 pixels put it 1 from the left and 17 from the top.
    const QSize size = thumbnail.size().scaled(fitted, Qt::KeepAspectRatio);
    const QSize free = area.size() - size;
    return {area.topLeft() + QPoint(qRound(free.width() * 0.5), qRound(free.height() * 0.5)), size};
}

QRectF scaledAboutCentre(const QRectF& rect, double factor)
{
    QRectF scaled({}, rect.size() * factor);
    scaled.moveCenter(rect.center());
    return scaled;
}

QPoint cursorIn(const QAbstractItemView& view)
{
    return view.viewport()->mapFromGlobal(QCursor::pos());
}

bool hasThumbnailFailed(const QModelIndex& index)
{
    return index.data(ThumbnailStateRole).toInt() == tsFailed;
}

bool hasOutput(const QModelIndex& index)
{
    return !index.data(ProcessedPathRole).toString().isEmpty();
}

// This looks at ExistingOutputPathRole, not at the ProcessedPathRole of hasOutput, so a photo can
// bear the processed icon and still offer no button.
bool canBeEnlarged(const QStyleOptionViewItem& option, const QModelIndex& index)
{
    return option.state & QStyle::State_Enabled && !hasThumbnailFailed(index)
           && !index.data(ExistingOutputPathRole).toString().isEmpty();
}

void drawProgressBar(QPainter* painter, const QRect& thumbnail, double progress)
{
    // QRect::bottom() is the last row inside, so the bar reaches one pixel below the picture: for
    // a picture from 0 to 99 it covers 95 to 100.
    QRectF bar(thumbnail.left(), thumbnail.bottom() + 2 - kProgressHeight, thumbnail.width(), kProgressHeight);
    painter->fillRect(bar, kProgressTrack);
    // Progress is a fraction of 1. Without the clamp, a value beyond that would draw past the
    // track. At 0.25, a track of 120 pixels is filled for 30.
    bar.setWidth(bar.width() * std::clamp(progress, 0.0, 1.0));
    painter->fillRect(bar, Palette::accent);
}

} // namespace

CFileDataModelDelegate::CFileDataModelDelegate(QObject* parent)
    : CPebbloDelegate(parent)
    , m_font("Roboto-Regular")
    , m_enlargeIcon(makeIcon({{":/icons/FilePreview/preview_icon.svg", QIcon::Normal},
                              {":/icons/FilePreview/preview_icon_down.svg", QIcon::Active}}))
    , m_unavailableIcon(":/icons/FilePreview/image_not_available_thumbnail_icon.svg")
    , m_foldedIcon(makeFoldIcon("closed"))
    , m_unfoldedIcon(makeFoldIcon("open"))
    , m_processedIcon(":/icons/processingStatus/icon-status-processed.svg")
    , m_queuedIcon(":/icons/processingStatus/icon-status-queue.svg")
{
    m_font.setPixelSize(kFontPixels);
}

QRect CFileDataModelDelegate::enlargeButtonRect(const QRect& cell)
{
    return bottomRightSquare(cell, kEnlargeButtonSide).translated(-kEnlargeButtonMargin, -kEnlargeButtonMargin);
}

// The list view would add up the negative widths of a folded group, and pull the next header to the left by them.
QSize CFileDataModelDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const
{
    // The default QSize that CFileDataModelProxy gives for a folded photo is -1 by -1, and becomes
    // 0 by 0 here.
    return index.data(Qt::SizeHintRole).toSize().expandedTo({0, 0});
}

void CFileDataModelDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    if (!index.isValid() || option.rect.isEmpty())
        return;

    painter->save();
    painter->setFont(m_font);
    // The proxy answers nothing for this role on a header, which is how the two kinds of row are
    // told apart. A photo with an empty path would still count as a photo, as the value is valid.
    if (index.data(ImagePathRole).isValid()) {
        painter->setPen(Palette::shadow);
        painter->setBrush(backgroundBrush(option));
        painter->drawRect(option.rect);
        // The argument is evaluated first, so the picture is drawn before the name, and the name
        // can be checked against the place that the picture really took.
        drawImageName(painter, index, option.rect, drawThumbnail(painter, index, option));
        drawEnlargeIcon(painter, option, index);
    } else {
        drawHeader(painter, option, index);
    }
    painter->restore();
}

void CFileDataModelDelegate::drawHeader(QPainter* painter, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const
{
    const QRect& row = option.rect;
    painter->fillRect(row, backgroundBrush(option));
    // The fold box and the cursor can be worked out only with a view. For any other widget a
    // header is a plain band.
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    if (!view)
        return;

    const QRect foldBox = CFileDataModelUtils::headerToggleRect(view, index);
    drawFoldIndicator(painter, foldBox, cursorIn(*view), index);

    painter->setPen(index.data(GroupSelectedRole).toBool() ? selectionPen().color() : kHeaderText);
    painter->drawText(row.adjusted(foldBox.width(), 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                      index.data().toString());

    painter->setPen(Palette::shadow);
    painter->drawLine(row.topLeft(), row.topRight());
    painter->drawLine(row.bottomLeft(), row.bottomRight());
}

void CFileDataModelDelegate::drawFoldIndicator(QPainter* painter, const QRect& box, const QPoint& cursor,
                                               const QModelIndex& index) const
{
    const QIcon& icon = index.data(Qt::CheckStateRole).toInt() == Qt::Unchecked ? m_foldedIcon : m_unfoldedIcon;
    const QList<QSize> sizes = icon.availableSizes();

    QIcon::Mode mode = QIcon::Normal;
    // The mouse is looked at while painting and not remembered, so the look changes only when the
    // header is painted again.
    if (box.contains(cursor))
        mode = QGuiApplication::mouseButtons() & Qt::LeftButton ? QIcon::Selected : QIcon::Active;
    icon.paint(painter, centredIn(box, sizes.size() == 1 ? sizes.first() : kFoldIconSize), Qt::AlignCenter, mode,
               QIcon::On);
}

QRect CFileDataModelDelegate::drawThumbnail(QPainter* painter, const QModelIndex& index,
                                            const QStyleOptionViewItem& option) const
{
    // Takes the margin off all four sides: a cell of 200 by 200 leaves 124 by 124, and one of 76
    // or less leaves nothing to draw in.
    const QRect area = option.rect - (QMargins() + kThumbnailMargin);
    if (hasThumbnailFailed(index)) {
        drawUnavailableIcon(painter, area, option);
        return {};
    }
    const auto thumbnail = index.data(Qt::DecorationRole).value<QPixmap>();
    if (thumbnail.isNull() || area.isEmpty())
        return {};

    // One value drives both size and opacity: at 0.5 the picture is half as wide and high about
    // the same centre, and half transparent. The returned frame follows the shrunken picture.
    const double fade = index.data(ThumbnailAnimationValueRole).toDouble();
    const QRectF picture = scaledAboutCentre(thumbnailRect(area, thumbnail), fade);
    const QRect frame = picture.toRect();

    painter->save();
    painter->setOpacity(fade);
    fitPixmapToRect(painter, picture, thumbnail, Qt::KeepAspectRatio);
    // The veil goes on before the bar, the status icon and the frame, so it does not dim them.
    if (!(option.state & QStyle::State_Enabled) || index.data(LastErrorRole).toInt() != 0)
        painter->fillRect(picture, kVeil);

    const bool isInWork = index.data(ProcessingStatusRole).toInt() == psProcessing;
    // Bar and status icon exclude each other. Progress counts only while the photo is in work, so
    // a value left from before does not bring the bar back.
    if (const double progress = isInWork ? index.data(ProgressRole).toDouble() : 0; progress != 0)
        drawProgressBar(painter, frame, progress);
    else
        drawStatusIcon(painter, frame, index);
    drawFrame(painter, frame, option);
    painter->restore();
    return frame;
}

void CFileDataModelDelegate::drawUnavailableIcon(QPainter* painter, const QRect& area,
                                                 const QStyleOptionViewItem& option) const
{
    const QRect rect = centredIn(area, kUnavailableIconSize).translated(0, -kUnavailableIconLift);
    m_unavailableIcon.paint(painter, rect);
    if (option.state & QStyle::State_Selected)
        drawFrame(painter, rect, option);
}

void CFileDataModelDelegate::drawStatusIcon(QPainter* painter, const QRect& rect, const QModelIndex& index) const
{
    processingStatusIcon(index.data(ProcessingStatusRole).toInt(), hasOutput(index))
        .paint(painter, bottomRightSquare(rect, kStatusIconSide));
}

void CFileDataModelDelegate::drawImageName(QPainter* painter, const QModelIndex& index, const QRect& cell,
                                           const QRect& thumbnail) const
{
    const QFontMetrics metrics = painter->fontMetrics();
    QRect line = centredIn(cell, {kNameWidth, metrics.height()});
    line.moveTop(cell.bottom() - metrics.height() - kNameMargin);
    ASSERT_X(thumbnail.isEmpty() || thumbnail.bottom() + 1 < line.top(), "Text is wrong placed!");

    const QString name = QFileInfo(index.data(ImagePathRole).toString()).fileName();
    painter->setPen(kNameText);
    painter->drawText(line, Qt::AlignCenter | Qt::TextSingleLine,
                      metrics.elidedText(name, Qt::ElideMiddle, line.width()));
}

void CFileDataModelDelegate::drawEnlargeIcon(QPainter* painter, const QStyleOptionViewItem& option,
                                             const QModelIndex& index) const
{
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    if (!view || !(option.state & QStyle::State_MouseOver) || !canBeEnlarged(option, index))
        return;
    const QRect button = enlargeButtonRect(option.rect);
    m_enlargeIcon.paint(painter, button, Qt::AlignCenter,
                        button.contains(cursorIn(*view)) ? QIcon::Active : QIcon::Normal, QIcon::On);
}

QIcon CFileDataModelDelegate::processingStatusIcon(int status, bool hasOutput) const
{
    // Output counts before the status: a photo queued once more keeps the icon of its earlier
    // result.
    if (hasOutput || status == psProcessed)
        return m_processedIcon;
    return status == psQueued ? m_queuedIcon : QIcon();
}

QString CFileDataModelDelegate::toolTip(const QModelIndex& index) const
{
    const int status = index.data(ProcessingStatusRole).toInt();
    // When the text is empty, helpEvent leaves the request to the base class.
    return status == psProcessed || (status == psQueued && hasOutput(index)) ? tr("Processed") : QString();
}

bool CFileDataModelDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                       const QModelIndex& index)
{
    if (!event || !view)
        return false;

    const QRect cell = view->visualRect(index);
    const QRect statusCorner = bottomRightSquare(cell, kStatusIconSide);
    // The corner is tried first, as it overlaps the button: in a cell from 0 to 199 it covers 184
    // to 199 and the button 155 to 192.
    if (statusCorner.contains(event->pos())) {
        if (const QString text = toolTip(index); !text.isEmpty()) {
            QToolTip::showText(event->globalPos(), text, view->viewport(), statusCorner);
            return true;
        }
    } else if (enlargeButtonRect(cell).contains(event->pos()) && canBeEnlarged(option, index)
               && !CFileDataModelUtils::isInProcessing(index)) {
        QToolTip::showText(event->globalPos(), tr("Enlarge"), view);
        return true;
    }
    return CPebbloDelegate::helpEvent(event, view, option, index);
}
