/*
 * Draws the rows of the queue's list, either a batch header or a file card, from what the model
 * answers for the queue's roles. sizeHint() sets a row's height and paint() fills it, so their
 * pixel constants have to agree. The rectangle functions serve both drawing and hit testing, which
 * keeps a button's picture and its sensitive area in one place. Hover and press are not stored per
 * row but read from the mouse at the time of painting, apart from one flag shared by the remove
 * buttons.
 */
#include "app/queue/ProcessingQueueItemDelegate.h"

#include "app/processing/ProcessingQueueModel.h"
#include "app/queue/ProcessingQueueItemToolTip.h"
#include "resources/Palette.h"
#include "utils/core/Log.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QListView>
#include <QPainter>

#include <algorithm>

using namespace QueueRole;

namespace {

// Also stands for the view's spacing: a collapsed row's height of -2 * kMargin cancels that
// spacing only while the two are equal.
constexpr int kMargin = 5;
constexpr int kSideInset = 40;
constexpr int kTextLeft = 106;
constexpr int kHeaderIconLeft = 26;
constexpr int kOutputLineGap = 3;
// Goes with the 19 pixels in outputFileRect(): below the last output line remain 27 - 19 + 3 = 11
// pixels, the 3 being that line's unused gap.
constexpr int kCardPadding = 27;
constexpr int kSingleOutputHeight = 60;
constexpr int kExpandedHeaderHeight = kMargin + 27;
// The strip that drawHeader() puts under a collapsed header starts at 35 and is 10 high, so it
// ends exactly at these 45 pixels.
constexpr int kCollapsedHeaderHeight = kMargin + 40;
constexpr double kProcessedOpacity = 0.4;

constexpr QColor kSelectedFill(0x52, 0x52, 0x54);
constexpr QColor kTextColor(0xbe, 0xbd, 0xbd);
constexpr QColor kUnwrittenColor(0x83, 0x83, 0x83);
constexpr QColor kThumbnailFrame(0x97, 0x97, 0x97);
constexpr QColor kProgressRemainder(0x1b, 0x1b, 0x1b);
constexpr QColor kRemoveFill(0x56, 0x56, 0x56);
constexpr QColor kRemoveFillHovered(0x91, 0x91, 0x91);
constexpr QColor kRemoveFillPressed(0xd3, 0xd3, 0xd3);

QRect withoutSideMargins(const QRect& row)
{
    return row.adjusted(kSideInset, 0, -kSideInset, 0);
}

// The icon modes Active and Selected are used here for hovered and pressed. pointerMode() returns
// the same modes, so the two functions must change together.
QIcon buttonIcon(const QString& normal, const QString& hovered, const QString& pressed)
{
    const QString folder = ":/icons/buttons/";
    QIcon icon(folder + normal);
    icon.addFile(folder + hovered, {}, QIcon::Active);
    icon.addFile(folder + pressed, {}, QIcon::Selected);
    return icon;
}

// Takes the pointer's position now, not at the last event, so a button changes its look only when
// its row is painted again. The left button counts as pressed wherever it went down.
QIcon::Mode pointerMode(const QAbstractItemView& view, const QRect& button)
{
    if (!button.contains(view.viewport()->mapFromGlobal(QCursor::pos())))
        return QIcon::Normal;
    return QGuiApplication::mouseButtons() & Qt::LeftButton ? QIcon::Selected : QIcon::Active;
}

void drawButton(QPainter& painter, const QRect& button, const QColor& fill, const QIcon& icon, QIcon::Mode mode)
{
    // A one-pixel outline reaches one pixel past its rectangle at the right and bottom. Leaving
    // out the first column and row therefore makes the fill end just inside the outline on all
    // four sides.
    const QRect face = button.adjusted(1, 1, 0, 0);
    painter.fillRect(face, fill);
    painter.setPen(Palette::shadow);
    painter.drawRoundedRect(button, 2, 2);
    icon.paint(&painter, face, Qt::AlignCenter, mode);
}

void drawCard(QPainter& painter, const QRect& card, bool selected)
{
    // Filled rectangles keep their edges even at every scale, which a pen does not.
    const QColor border = selected ? Palette::accent : Palette::shadow;
    const QRect inside = card.adjusted(1, 1, -1, -1);
    for (const QRect& edge : QRegion(card).subtracted(inside))
        painter.fillRect(edge, border);
    painter.fillRect(inside, selected ? kSelectedFill : QColor(Palette::panel));
}

// A row's texts end short of its remove button, which comes up over them on the row under the pointer or selected.
void drawElided(QPainter& painter, const QRect& content, QRect rect, const QString& text)
{
    // The limit comes from the whole card, not from the text's own rectangle: with the button's
    // left edge at right - 42, the text ends at right - 47.
    rect.setRight(std::min(rect.right(), ProcessingQueueItemDelegate::removeButtonRect(content).left() - kMargin));
    painter.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     painter.fontMetrics().elidedText(text, Qt::ElideMiddle, rect.width()));
}

void drawArrow(QPainter& painter, const QRect& rect, bool expanded)
{
    constexpr double kFlattening = 2.25;
    // QRect::bottomRight() is the last pixel inside, so a 9 by 9 rectangle gives a box of 8 by 8.
    // From its corner, the down arrow runs (0, 2.25), (4, 5.75), (8, 2.25) and the right arrow (4,
    // 0), (8, 4), (4, 8).
    const QRectF box(rect.topLeft(), rect.bottomRight());
    const QPolygonF down{{box.left(), box.top() + kFlattening},
                         {box.center().x(), box.bottom() - kFlattening},
                         {box.right(), box.top() + kFlattening}};
    const QPolygonF right{
        {box.center().x(), box.top()}, {box.right(), box.center().y()}, {box.center().x(), box.bottom()}};

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kTextColor, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(expanded ? down : right);
    painter.restore();
}

void drawPlaceholder(QPainter& painter, const QRect& content, ProcessingQueuePlaceholder placeholder, int status)
{
    // The comparison relies on the numeric order of the statuses: a row past psQueued shows no
    // line above it, while one in work can still show a line below. A processed row shows none
    // below.
    const bool above = placeholder == ProcessingQueuePlaceholder::PlaceholderAbove && status <= psQueued;
    const bool below = placeholder == ProcessingQueuePlaceholder::PlaceholderBelow && status != psProcessed;
    if (!above && !below)
        return;
    // The line lies outside the card, in the gap to the neighbouring row.
    const int y = above ? content.top() - kMargin : content.bottom() + kMargin;
    painter.setPen(QPen(QColor(Palette::accent), 3));
    painter.drawLine(content.left(), y, content.right(), y);
}

void drawThumbnail(QPainter& painter, const QRect& content, const QPixmap& thumbnail)
{
    if (thumbnail.isNull())
        return;
    // A square picture takes the upright room. The picture is fitted into its room from the top
    // left corner: 600 by 400 becomes 60 by 40 in the room of 63 by 40. The wide room ends at 98,
    // short of the texts at kTextLeft.
    const QRect room = thumbnail.width() > thumbnail.height() ? QRect(35, 12, 63, 40) : QRect(49, 7, 36, 46);
    const QRect place(content.topLeft() + room.topLeft(), thumbnail.size().scaled(room.size(), Qt::KeepAspectRatio));
    // Scaling to device pixels keeps the picture sharp on a dense screen: at a ratio of 2, a place
    // of 60 by 40 gets 120 by 80 pixels. The proportions are already settled in the place, so the
    // aspect ratio can be ignored here.
    const QSize pixels = place.size() * painter.device()->devicePixelRatioF();
    painter.drawPixmap(place, thumbnail.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    painter.setPen(kThumbnailFrame);
    // Moves the outline one pixel out on every side, so that it frames the picture without
    // covering its edge.
    painter.drawRect(place.adjusted(-1, -1, 0, 0));
}

bool isPaused(const QModelIndex& index)
{
    using State = ProcessingQueueModel::State;
    return index.data(QueueStateRole).value<State>() == State::Paused;
}

void drawProgress(QPainter& painter, const QRect& content, const QModelIndex& index)
{
    const bool paused = isPaused(index);
    // Leaves the card's one-pixel border visible at the left, right and bottom.
    QRect bar(content.left() + 1, content.bottom() - 3, content.width() - 2, 3);
    painter.fillRect(bar, kProgressRemainder);
    // Clamping keeps the bar inside the card whatever the model reports. In a card 402 wide the
    // full bar is 400, and a progress of 0.25 fills 100.
    bar.setWidth(int(bar.width() * std::clamp(index.data(ProgressRole).toDouble(), 0.0, 1.0)));
    painter.fillRect(bar, paused ? Palette::divider : Palette::accent);
}

} // namespace

// The heights are measured from the fonts, and members are initialized in the order of their
// declaration, so the fonts must stay declared before the heights.
ProcessingQueueItemDelegate::ProcessingQueueItemDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
    , m_fileNameHeight(QFontMetrics(m_fileNameFont).height())
    , m_outputHeight(QFontMetrics(m_outputFont).height())
    , m_stopIcon(buttonIcon("progress_stop_button_idle.svg", "progress_stop_button_hover.svg",
                            "progress_stop_button_down.svg"))
    , m_removeIcon(buttonIcon("cancel_normal.svg", "cancel_hovered.svg", "cancel_pressed.svg"))
{}

QRect ProcessingQueueItemDelegate::contentRect(const QListView& view, const QModelIndex& index)
{
    // A list view paints a row no wider than this, whatever its visual rectangle says.
    QRect row = view.visualRect(index);
    // With a viewport of 500 and a spacing of 5, the row is at most 490 wide and its content 410.
    // Without the limit, the buttons at the right would be looked for where they are not painted.
    row.setWidth(std::min(row.width(), view.viewport()->width() - 2 * view.spacing()));
    return withoutSideMargins(row);
}

QRect ProcessingQueueItemDelegate::stopButtonRect(const QRect& content)
{
    // The outline drawn by drawButton() goes one pixel past this rectangle and so falls on the
    // content's last column.
    return {content.right() - 22, content.top() + 8, 22, 22};
}

QRect ProcessingQueueItemDelegate::removeButtonRect(const QRect& content)
{
    return {content.right() - 42, content.center().y() - 9, 18, 18};
}

QRect ProcessingQueueItemDelegate::arrowRect(const QRect& content)
{
    return {content.left() + 3, content.top() + 15, 9, 9};
}

QRect ProcessingQueueItemDelegate::outputFileRect(const QRect& content, int line) const
{
    // Lines count from 0. The file name starts at 14, which leaves 5 pixels between it and the
    // first output; with an output height of 12, the lines follow each other every 15 pixels.
    const int top = content.top() + 19 + m_fileNameHeight + line * (m_outputHeight + kOutputLineGap);
    return {content.left() + kTextLeft, top, content.width() - kTextLeft, m_outputHeight};
}

QRect ProcessingQueueItemDelegate::settingsIconRect(const QRect& content, const QModelIndex& header) const
{
    // Measures the text as cut, not the full one, so the icon follows what is painted. The text
    // starts at 18, which leaves 8 pixels before the icon.
    const int textWidth = QFontMetrics(m_headerFont).horizontalAdvance(shownHeaderText(content, header));
    return {content.topLeft() + QPoint(textWidth + kHeaderIconLeft, 12), m_settingsIcon.actualSize({17, 17})};
}

// In a narrow row, as at twice the size, a header's text and its settings icon ran under the stop button: the text is
// cut in its middle so that the icon ends short of the button.
QString ProcessingQueueItemDelegate::shownHeaderText(const QRect& content, const QModelIndex& header) const
{
    // For a content 410 wide starting at 0, the button begins at 387. With an icon 17 wide the
    // text gets 387 - 5 - 17 - 26 = 339, and the icon then spans 365 to 382, 5 short of the
    // button.
    const int room = stopButtonRect(content).left() - kMargin - m_settingsIcon.actualSize({17, 17}).width()
                     - kHeaderIconLeft - content.left();
    return QFontMetrics(m_headerFont).elidedText(headerText(header), Qt::ElideMiddle, std::max(room, 0));
}

QSize ProcessingQueueItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int width = option.rect.width();
    if (index.data(IsHeaderRole).toBool())
        return {width, index.data(BatchExpandedRole).toBool() ? kExpandedHeaderHeight : kCollapsedHeaderHeight};
    // This takes back the view's spacing above and below.
    if (!index.data(ExpandedRole).toBool())
        return {width, -2 * kMargin};

    const int outputs = int(index.data(OutputNamesRole).toStringList().size());
    ASSERT_X(outputs > 0, "Bug");
    if (outputs < 2)
        return {width, kSingleOutputHeight};
    // From two outputs on, the height follows the fonts. It must grow by the same step per output
    // as outputFileRect(), or the last lines would leave the card.
    return {width, m_fileNameHeight + outputs * (m_outputHeight + kOutputLineGap) + kCardPadding};
}

void ProcessingQueueItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const
{
    // A height of -10, as sizeHint() gives a collapsed row, makes a rectangle invalid, so such a
    // row ends here.
    if (!index.isValid() || !option.rect.isValid())
        return;
    // The drawing functions leave fonts, pens and a lowered opacity behind. Without the restore at
    // the end, these would carry over to whatever the view paints next.
    painter->save();
    // Outlines are drawn after what they surround, and a brush would fill them and cover the
    // button's face or the thumbnail.
    painter->setBrush(Qt::NoBrush);
    if (index.data(IsHeaderRole).toBool())
        drawHeader(*painter, withoutSideMargins(option.rect), option, index);
    else if (index.data(ExpandedRole).toBool())
        drawItem(*painter, withoutSideMargins(option.rect), option, index);
    painter->restore();
}

QString ProcessingQueueItemDelegate::headerText(const QModelIndex& header)
{
    const int batch = header.data(BatchNumberRole).toInt();
    // The role is invalid once no row is unprocessed, and toInt() then makes it 0.
    const int currentBatch = header.data(CurrentBatchRole).toInt();
    const qint64 processed = header.data(ProcessedCountRole).toLongLong();
    const qint64 total = processed + header.data(UnprocessedCountRole).toLongLong();

    const QString number = QString::number(batch);
    const QString count = QString::number(total);
    const QString word = total < 2 ? tr("image") : tr("images");
    // During a pause nothing is in work, and the count is of the images done.
    if (batch == currentBatch && isPaused(header))
        return tr("Batch #%1 - %2 %3 (processing paused %4/%2)").arg(number, count, word, QString::number(processed));
    // The image in work counts as well: with 4 of 10 done this reads 5/10, while a pause reads
    // 4/10. The sum stays within the total, because the current batch has at least one unprocessed
    // row.
    if (batch == currentBatch)
        return tr("Batch #%1 - %2 %3 (currently processing %4/%2)")
            .arg(number, count, word, QString::number(processed + 1));
    if (processed < total)
        return tr("Batch #%1 - %2 %3 (pending process)").arg(number, count, word);
    return tr("Batch #%1 - %2 %3 (processed %2/%2)").arg(number, count, word);
}

void ProcessingQueueItemDelegate::drawHeader(QPainter& painter, const QRect& content,
                                             const QStyleOptionViewItem& option, const QModelIndex& header) const
{
    const bool isCurrent = header.data(BatchNumberRole) == header.data(CurrentBatchRole) && !isPaused(header);
    const bool expanded = header.data(BatchExpandedRole).toBool();

    painter.setFont(m_headerFont);
    painter.setPen(isCurrent ? QColor(Palette::accent) : kTextColor);
    // Has the same top and height as the stop button, so the text is centred on the button's
    // middle.
    painter.drawText(QRect(content.left() + 18, content.top() + 8, content.width() - 18, 22),
                     Qt::AlignLeft | Qt::AlignVCenter, shownHeaderText(content, header));
    m_settingsIcon.paint(&painter, settingsIconRect(content, header));
    drawArrow(painter, arrowRect(content), expanded);
    // The stop button needs the view to find the pointer; painted without one, the header goes
    // without the button.
    if (const auto* const view = qobject_cast<const QAbstractItemView*>(option.widget))
        drawStopButton(painter, content, *view);
    if (!expanded)
        drawCard(painter, QRect(content.left(), content.top() + 35, content.width(), 10), false);
}

void ProcessingQueueItemDelegate::drawStopButton(QPainter& painter, const QRect& content,
                                                 const QAbstractItemView& view) const
{
    const QRect button = stopButtonRect(content);
    const QIcon::Mode mode = pointerMode(view, button);
    // Hovered and pressed share one fill and differ only in the icon.
    drawButton(painter, button, mode == QIcon::Normal ? QColor(Palette::panel) : kSelectedFill, m_stopIcon, mode);
}

void ProcessingQueueItemDelegate::drawItem(QPainter& painter, QRect content, const QStyleOptionViewItem& option,
                                           const QModelIndex& index) const
{
    const bool selected = option.state & QStyle::State_Selected;
    const int status = index.data(StatusRole).toInt();

    // The view sets this state for the picture of several dragged rows.
    if (option.state & QStyle::State_Sibling) {
        // Both cards stay within the row: a content of 400 by 60 gives two cards of 395 by 55, the
        // front one 5 pixels further right and down. The content is passed by value so that
        // everything below follows the front card.
        drawCard(painter, content.adjusted(0, 0, -kMargin, -kMargin), selected);
        content.adjust(kMargin, kMargin, 0, 0);
    }
    // The opacity holds for the rest of the row, until paint() restores the painter;
    // drawOutputFiles() lifts it for its own lines.
    if (!(option.state & QStyle::State_Enabled) || index.data(ProcessedRole).toBool())
        painter.setOpacity(kProcessedOpacity);

    drawPlaceholder(painter, content, index.data(PlaceholderRole).value<ProcessingQueuePlaceholder>(), status);
    // Fills the whole inside, so it has to come before the thumbnail, the texts and the icons.
    drawCard(painter, content, selected);
    drawThumbnail(painter, content, index.data(ThumbnailRole).value<QPixmap>());
    drawFileName(painter, content, index.data(SourcePathRole).toString());
    drawOutputFiles(painter, content, index);
    drawStatusIcon(painter, content, status);
    if (status == psProcessing)
        drawProgress(painter, content, index);
    drawRemoveButton(painter, content, option);
}

void ProcessingQueueItemDelegate::drawFileName(QPainter& painter, const QRect& content, const QString& path) const
{
    ASSERT_X_RETURN(!path.isEmpty(), "Bug");
    painter.setFont(m_fileNameFont);
    painter.setPen(kTextColor);
    drawElided(painter, content,
               {content.left() + kTextLeft, content.top() + 14, content.width() - kTextLeft, m_fileNameHeight},
               QFileInfo(path).fileName().toUpper());
}

void ProcessingQueueItemDelegate::drawOutputFiles(QPainter& painter, const QRect& content,
                                                  const QModelIndex& index) const
{
    const QStringList outputs = index.data(OutputNamesRole).toStringList();
    const QStringList written = index.data(WrittenOutputsRole).toStringList();
    ASSERT_X_RETURN(!outputs.isEmpty(), "Bug");

    painter.save();
    // The output names keep their full strength on a dimmed row, so it stays readable which of
    // them were written.
    painter.setOpacity(1);
    painter.setFont(m_outputFont);
    for (int line = 0; line < outputs.size(); ++line) {
        // Compares whole strings, so a name turns bright only if both roles spell it alike.
        painter.setPen(written.contains(outputs[line]) ? QColor(Palette::textBright) : kUnwrittenColor);
        drawElided(painter, content, outputFileRect(content, line), outputs[line]);
    }
    painter.restore();
}

void ProcessingQueueItemDelegate::drawStatusIcon(QPainter& painter, const QRect& content, int status) const
{
    constexpr int kSize = 13;
    if (status == psFailed)
        return;
    // A status other than processed or processing gets the pending icon; a failed row has already
    // returned without one.
    const QIcon& icon = status == psProcessed    ? m_processedIcon
                        : status == psProcessing ? m_processingIcon
                                                 : m_pendingIcon;
    icon.paint(&painter, {content.left() + 11, content.center().y() - kSize / 2, kSize, kSize});
}

void ProcessingQueueItemDelegate::drawRemoveButton(QPainter& painter, const QRect& content,
                                                   const QStyleOptionViewItem& option) const
{
    const auto* const view = qobject_cast<const QAbstractItemView*>(option.widget);
    // While anything is selected, the button shows on the selected rows and not on an unselected
    // one under the pointer. With no selection, it shows on the row under the pointer.
    if (!view
        || !(option.state
             & (view->selectionModel()->hasSelection() ? QStyle::State_Selected : QStyle::State_MouseOver)))
        return;

    const QRect button = removeButtonRect(content);
    // The shared flag goes before the row's own pointer test, so it gives the hovered look even
    // while the mouse button is down.
    const QIcon::Mode mode = m_removeButtonHovered ? QIcon::Active : pointerMode(*view, button);
    const QColor fill = mode == QIcon::Normal   ? kRemoveFill
                        : mode == QIcon::Active ? kRemoveFillHovered
                                                : kRemoveFillPressed;
    drawButton(painter, button, fill, m_removeIcon, mode);
}

bool ProcessingQueueItemDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem&,
                                            const QModelIndex& index)
{
    ASSERT_X_RETURN_VALUE(event, false, "Event is nullptr");
    if (event->type() != QEvent::ToolTip)
        return event->isAccepted();
    const auto* const list = qobject_cast<QListView*>(view);
    if (!list || !index.data(IsHeaderRole).toBool())
        return false;

    // Uses the same rectangles as the painting, in the viewport's coordinates like the event's
    // position, so the tip opens only over the icon as drawn.
    const QRect icon = settingsIconRect(contentRect(*list, index), index);
    if (!icon.contains(event->pos()))
        return false;
    ProcessingQueueItemToolTip::showTip(view->viewport(), event->globalPos(), icon, index.data(BatchNumberRole).toInt(),
                                        index.data(ConfigRole).value<ProcessingConfig>(),
                                        index.data(ExportDataRole).value<ExportToApplication::ExportData>());
    event->accept();
    return true;
}
