/*
 * Paints what the lightbox shows when it has no rows: a panel with two clickable blocks, or a
 * notice that the filter hides everything. Painting a block also stores the area it covers, and
 * the hover and click handlers test the cursor against that area, so a block reacts only after it
 * has been painted once. isPanelShown() decides for painting, hovering and clicking alike, which
 * keeps them in agreement. The mouse handlers record the left button, from which onHoverAt() tells
 * a pressed block from a hovered one.
 */
#include "app/browser/LocalDriveView.h"

#include "app/browser/QueueBrowserUtils.h"
#include "app/common/Product.h"
#include "resources/Palette.h"
#include "utils/core/LanguageManager.h"
#include "utils/core/RedirectionLinks.h"
#include "utils/widgets/WebPages.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr QColor kHint(0x6e, 0x6e, 0x6e);
constexpr QColor kHoveredHint(0x95, 0x95, 0x95);
constexpr QColor kSamplesTitle(0xbe, 0xbd, 0xbd);
constexpr QColor kSeparator(0x6b, 0x6b, 0x6c);

constexpr int kTitlePoints = 16;
constexpr int kHintPoints = 14;
constexpr int kTitleGap = 9;
constexpr int kHintGap = 4;
constexpr QSize kAddIconSize(48, 48);
constexpr QSize kSamplesIconSize(48, 61);
/// How far the first block's icon starts above the middle, beyond the height of its texts.
constexpr int kPanelLift = 101;
constexpr int kSeparatorGap = 40;
constexpr int kSeparatorReach = 202;
constexpr int kSeparatorWidth = 2;
constexpr int kTextFlags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;

// Measures with the painter's current font and wraps at the width of the viewport, so the font
// must be set before the call.
QSize textSize(const QPainter& painter, const QString& text)
{
    return painter.fontMetrics().boundingRect(painter.viewport(), kTextFlags, text).size();
}

QRect centredAt(int x, int top, const QSize& size)
{
    return {QPoint(x - size.width() / 2, top), size};
}

} // namespace

CLocalDriveView::Block::Block(const QString& iconName, const QColor& restingTitleColor)
    : titleColor(restingTitleColor)
{
    const QString path = ":/icons/localDiskView/" + iconName;
    icons[Resting] = QIcon(path + ".svg");
    icons[Hovered] = QIcon(path + "_hovered.svg");
    icons[Pressed] = QIcon(path + "_clicked.svg");
}

void CLocalDriveView::Block::paint(QPainter& painter, const QRect& iconRect, const QString& title, const QString& hint)
{
    // Gives back the x that centredAt() was called with: for x = 400 and a width of 48 the left
    // edge is 376, and 376 + 24 = 400. QRect::center() would give 399.
    const int centre = iconRect.left() + iconRect.width() / 2;
    // QRect::bottom() is the last row inside the rectangle. An icon at top 100, 48 high, ends at
    // 147, so the title starts at 156.
    const QRect titleRect = centredAt(centre, iconRect.bottom() + kTitleGap, textSize(painter, title));
    // Measured while the title's font is still set, though the hint is drawn in a smaller one.
    // paintEmptyPanel() measures it in the same way, so both must change together.
    const QRect hintRect = centredAt(centre, titleRect.bottom() + kHintGap, textSize(painter, hint));
    area = iconRect | titleRect | hintRect;

    // Restored at the end, because the next block measures its title with the font of the caller.
    painter.save();
    icons[state].paint(&painter, iconRect);
    // Hovered and pressed blocks share their text colours and differ only in the icon.
    painter.setPen(state == Resting ? titleColor : Palette::textBright);
    painter.drawText(titleRect, kTextFlags, title);

    QFont hintFont = painter.font();
    hintFont.setPointSize(kHintPoints);
    painter.setFont(hintFont);
    painter.setPen(state == Resting ? kHint : kHoveredHint);
    painter.drawText(hintRect, kTextFlags, hint);
    painter.restore();
}

CLocalDriveView::CLocalDriveView(QWidget* parent)
    : CFileDataModelView(parent)
    , m_font("RobotoLight", kTitlePoints)
    , m_addBlock("add_file", Palette::accent)
    , m_samplesBlock("download_file", kSamplesTitle)
    , m_noticeIcon(":/icons/backgrounds/no_photos_screen_icon.svg")
{}

void CLocalDriveView::setViewState(ViewState state)
{
    if (state == viewState())
        return;
    // The base class goes first, since onHoverAt() reads the new state through isPanelShown(). The
    // blocks may appear or vanish under a resting cursor, for which no mouse event comes.
    CFileDataModelView::setViewState(state);
    onHoverAt(viewport()->mapFromGlobal(QCursor::pos()));
    viewport()->update();
}

bool CLocalDriveView::isPanelShown() const
{
    // After a scan with an active filter the missing rows may be due to the filter, so the notice
    // is shown instead. In the idle state the filter does not matter.
    return rowCount() == 0 && (viewState() == vsIdle || (viewState() == vsScanFinished && !isFilterActive()));
}

void CLocalDriveView::onHoverAt(const QPoint& viewportPos)
{
    bool isOverBlock = false;
    for (Block* block : {&m_addBlock, &m_samplesBlock}) {
        Block::State state = Block::Resting;
        if (isPanelShown() && block->area.contains(viewportPos)) {
            state = m_leftPressed ? Block::Pressed : Block::Hovered;
            isOverBlock = true;
        }
        // Asks for a repaint only when the state of the block changes, and not on every move of
        // the mouse.
        if (std::exchange(block->state, state) != state)
            viewport()->update();
    }
    viewport()->setCursor(isOverBlock ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void CLocalDriveView::onEmptyAreaClicked(const QPoint& viewportPos)
{
    // The areas keep their last painted place after photos have arrived, so without this check a
    // click there would still open a dialog or a web page.
    if (!isPanelShown())
        return;
    if (m_addBlock.area.contains(viewportPos))
        emit openFolderRequest();
    else if (m_samplesBlock.area.contains(viewportPos))
        ARVO_Brisav4::openWebPage(
            this, QUrl(CRedirectionLinks::get(CRedirectionLinks::Samples, CLanguageManager::instance())));
}

void CLocalDriveView::mousePressEvent(QMouseEvent* event)
{
    // Set before the base class handles the event, so that a hover update made in there sees the
    // current button.
    m_leftPressed = event->buttons() & Qt::LeftButton;
    CFileDataModelView::mousePressEvent(event);
}

void CLocalDriveView::mouseReleaseEvent(QMouseEvent* event)
{
    // buttons() holds what is still down after the release: letting go of the right button while
    // the left one is held leaves the flag set.
    m_leftPressed = event->buttons() & Qt::LeftButton;
    CFileDataModelView::mouseReleaseEvent(event);
}

void CLocalDriveView::leaveEvent(QEvent* event)
{
    // A point outside the viewport lies in neither block, so both return to rest.
    onHoverAt({-1, -1});
    CFileDataModelView::leaveEvent(event);
}

void CLocalDriveView::paintViewContent()
{
    // During a scan nothing is painted here, as the controller lays its progress display over the
    // view.
    if (viewState() == vsScanning || rowCount() > 0)
        return;

    QPainter painter(viewport());
    painter.setFont(m_font);
    if (isPanelShown()) {
        paintEmptyPanel(painter);
    } else {
        painter.setPen(kHint);
        CQueueBrowserUtils::drawViewEmptyString(&painter, tr("No image meets your filtering criteria"), m_noticeIcon,
                                                rect());
    }
}

void CLocalDriveView::paintEmptyPanel(QPainter& painter)
{
    const int centre = width() / 2;
    const QString addTitle = tr("Add RAW files to Lightbox");
    // For a view 800 high with texts of 25 and 40, the top is 400 - 25 - 40 - 101 = 234. The icon
    // then ends at 281, the title spans 290 to 314, the hint 318 to 357, the separator lies at 397
    // and the second icon starts at 437.
    const QString addHint = tr("You can also drag & drop\nimages directly here");
    const int top =
        height() / 2 - textSize(painter, addTitle).height() - textSize(painter, addHint).height() - kPanelLift;
    m_addBlock.paint(painter, centredAt(centre, top, kAddIconSize), addTitle, addHint);

    // Relies on the area that the call above has just stored.
    const int separator = m_addBlock.area.bottom() + kSeparatorGap;
    painter.setPen(QPen(kSeparator, kSeparatorWidth));
    painter.drawLine(centre - kSeparatorReach, separator, centre + kSeparatorReach, separator);

    m_samplesBlock.paint(painter, centredAt(centre, separator + kSeparatorGap, kSamplesIconSize),
                         tr("New to %1?").arg(kProductFamilyName), tr("Click here to download sample files"));
}
