/*
 * Shows failed saves in a balloon, grouped by cause, with a title and a painted file list for each
 * group. The constructor takes in the errors collected so far and then listens for new ones, and
 * both ways end in addErrors(). Placing happens in moveToPointerPoint(), at the show and again
 * through a timer when errors arrive while the balloon is visible. showImageSaveErrorPopup() keeps
 * the balloon on its stack and waits for closed(), which each hide emits, while openPopup keeps a
 * second one from opening.
 */
#include "app/controls/ImageSaveErrorPopup.h"

#include "resources/Palette.h"
#include "utils/core/Log.h"
#include "utils/core/OperationCompletionWaiter.h"
#include "utils/widgets/BalloonMenu.h"
#include "utils/widgets/Layouts.h"
#include "utils/widgets/WidgetUtils.h"

#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QToolTip>

#include <algorithm>

using namespace ARVO_Brisav4;

namespace {

constexpr int kWidth = 286;
constexpr int kMinimumHeight = 141;
constexpr int kMaximumHeight = 585;
constexpr int kArrowWidth = 24;
constexpr int kArrowHeight = 12;
constexpr int kRadius = 4;
constexpr int kRowSpacing = 8;
constexpr int kIconSize = 18;
constexpr int kIconGap = 10;
constexpr int kGapToAnchor = 3;
// The bottom margin is 10 + 12 = 22, which keeps the contents clear of the arrow while it points
// down.
constexpr QMargins kMargins(30, 5, 10, 10 + kArrowHeight);
constexpr QColor kBorderColour(0xae, 0xae, 0xae);

QPointer<CImageSaveErrorPopup> openPopup;

} // namespace

CErrorFileList::CErrorFileList(QWidget* parent)
    : QWidget(parent)
    , m_icon(QStringLiteral(":/icons/photo_error_icon.svg"))
{
    setObjectName("errorFileName");
    // With a fixed vertical policy the height is that of sizeHint(), so append() must call
    // updateGeometry() for the list to grow.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void CErrorFileList::append(const QStringList& files)
{
    m_files += files;
    updateGeometry();
    update();
}

int CErrorFileList::rowHeight() const
{
    return std::max(kIconSize, fontMetrics().height());
}

int CErrorFileList::rowAt(const QPoint& point) const
{
    // With rows 18 high the pitch is 26: y = 30 lies in row 1, as 30 % 26 = 4, and y = 20 lies in
    // the gap below row 0. Negative values are refused first, because -1 % 26 is -1 and would pass
    // as row 0.
    const int pitch = rowHeight() + kRowSpacing;
    if (point.y() < 0 || point.y() % pitch >= rowHeight())
        return -1;
    const qsizetype row = point.y() / pitch;
    return row < m_files.size() ? int(row) : -1;
}

QRect CErrorFileList::nameRect(int row) const
{
    const int left = kIconSize + kIconGap;
    return {left, row * (rowHeight() + kRowSpacing), width() - left, rowHeight()};
}

QSize CErrorFileList::sizeHint() const
{
    // A list past the tallest widget keeps its first rows.
    const qint64 height = m_files.size() * qint64(rowHeight() + kRowSpacing) - kRowSpacing;
    // Three rows of 18 give 3 * 26 - 8 = 70, as no gap follows the last. An empty list gives -8,
    // which becomes 0. The width asks for the icon alone, so long names do not widen the balloon.
    return {kIconSize, int(std::clamp<qint64>(height, 0, QWIDGETSIZE_MAX))};
}

bool CErrorFileList::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const int row = rowAt(help->pos());
    if (row >= 0 && nameRect(row).contains(help->pos())) {
        QToolTip::showText(help->globalPos(), literalToolTip(m_files[row]), this, nameRect(row));
    } else {
        QToolTip::hideText();
        // Returning true with the event ignored lets Qt offer the tool tip request to the parent
        // widget.
        event->ignore();
    }
    return true;
}

void CErrorFileList::paintEvent(QPaintEvent* event)
{
    if (m_files.isEmpty())
        return;
    const int pitch = rowHeight() + kRowSpacing;
    // Only the rows that touch the exposed area are drawn, so a long list stays cheap. At a pitch
    // of 26, an area from y = 100 to 200 covers rows 3 to 7.
    const int first = event->rect().top() / pitch;
    const int last = std::min<qsizetype>(event->rect().bottom() / pitch, m_files.size() - 1);

    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    for (int row = first; row <= last; ++row) {
        const QRect name = nameRect(row);
        m_icon.render(&painter, QRectF(0, name.top(), kIconSize, kIconSize));
        painter.drawText(name, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         painter.fontMetrics().elidedText(m_files[row], Qt::ElideMiddle, name.width()));
    }
}

CImageSaveErrorPopup::CImageSaveErrorPopup(const ErrorCollection* errors, const QRect& anchorArea,
                                           const QWidget* anchor)
    : QWidget(nullptr, Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint)
    , m_tipAbove(anchorArea.left() + anchorArea.width() / 2, anchorArea.top() - kGapToAnchor)
    , m_tipBelow(anchorArea.left() + anchorArea.width() / 2, anchorArea.bottom() + kGapToAnchor)
    , m_screen(widgetScreenGeometry(anchor))
    , m_header(createHeader())
    , m_scrollArea(createNamed<QScrollArea>("scrollArea", this))
{
    ASSERT(!errors->isEmpty());
    setObjectName("ErrorDialog");
    makeTranslucent(this);

    auto* contents = createNamed<QWidget>("scrollAreaWidgetContents", m_scrollArea);
    m_groupsLayout = createColumn(contents, {0, 0, 15, 0}, kRowSpacing);
    // The stretch stays last, and createGroup() inserts before it, so the groups keep to the top.
    m_groupsLayout->addStretch();
    m_scrollArea->setWidget(contents);
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* column = createColumn(this, kMargins);
    column->addWidget(m_header);
    column->addWidget(m_scrollArea, 1);

    const auto& all = errors->errors();
    for (const ImageSaveResult error : all.uniqueKeys())
        addErrors(error, all.values(error));

    m_relayoutTimer.setSingleShot(true);
    // A zero timeout that each new error restarts, so a burst of errors leads to one new placing.
    connect(&m_relayoutTimer, &QTimer::timeout, this, &CImageSaveErrorPopup::moveToPointerPoint);
    connect(errors, &ErrorCollection::errorWasAdded, this, &CImageSaveErrorPopup::addError);
    // Hiding emits closed(), so a caller that waits is released when the collection goes away.
    connect(errors, &QObject::destroyed, this, &QWidget::hide);
}

QWidget* CImageSaveErrorPopup::createHeader()
{
    // Runs from the constructor's initialiser list, so it must not touch members declared after
    // m_header.
    auto* header = createNamed<QWidget>("headerWidget", this);
    auto* closeButton = createNamed<QToolButton>("closeButton", header);
    closeButton->setFixedSize(16, 16);
    connect(closeButton, &QToolButton::clicked, this, &QWidget::hide);
    auto* title = createNamed<QLabel>("headerLabel", header);
    title->setText(QCoreApplication::translate("ErrorDialog", "What went wrong?"));

    auto* column = createColumn(header);
    column->addWidget(closeButton, 0, Qt::AlignRight);
    column->addWidget(title);
    return header;
}

CImageSaveErrorPopup::Group CImageSaveErrorPopup::createGroup()
{
    const Group group{createNamed<QLabel>("errorTitle", m_scrollArea->widget()),
                      new CErrorFileList(m_scrollArea->widget())};
    group.title->setWordWrap(true);
    auto* column = createColumn(nullptr, {0, 10, 0, 0}, kRowSpacing);
    column->addWidget(group.title);
    column->addWidget(group.files);
    m_groupsLayout->insertLayout(m_groupsLayout->count() - 1, column);
    // Widgets created under a parent that is already visible start hidden, and a layout gives
    // hidden widgets no room.
    group.title->show();
    group.files->show();
    return group;
}

void CImageSaveErrorPopup::addErrors(ImageSaveResult error, const QStringList& files)
{
    Group& group = m_groups[error];
    // The map's operator[] has just inserted an empty group if this cause is new, which the null
    // title tells.
    if (!group.title)
        group = createGroup();
    // Appended before the title is set, since the title counts the files in the list.
    group.files->append(files);
    group.title->setText(getErrorTitleMessage(error));
}

void CImageSaveErrorPopup::addError(ImageSaveResult error, const ErrorFile& file)
{
    addErrors(error, {file});
    // Before the balloon is visible no placing is needed, as showEvent() does it.
    if (isVisible())
        m_relayoutTimer.start(0);
}

QString CImageSaveErrorPopup::getErrorTitleMessage(ImageSaveResult error) const
{
    const Group group = m_groups.value(error);
    const qsizetype count = group.files ? group.files->files().size() : 0;
    const QString start =
        count > 1 ? tr("%1 images couldn't be saved as ").arg(count) : tr("1 image couldn't be processed as ");
    return start + imageSaveResultErrorSrtring(error);
}

int CImageSaveErrorPopup::wantedHeight() const
{
    // Titles wrap, so the height depends on the width: 286 - 30 - 10 = 246.
    const int listHeight = m_groupsLayout->totalHeightForWidth(kWidth - kMargins.left() - kMargins.right());
    return kMargins.top() + m_header->sizeHint().height() + listHeight + kMargins.bottom() + kRowSpacing;
}

// Above a link near the top of the screen, as that of the batch modes' progress window at twice the size, the list
// had room for one of its rows.
void CImageSaveErrorPopup::moveToPointerPoint()
{
    const int wanted = wantedHeight();
    const int roomAbove = m_tipAbove.y() - m_screen.top() + 1;
    const int roomBelow = m_screen.bottom() - m_tipBelow.y() + 1;
    if (!m_opensBelow) {
        // Decided once. With a room of 198 above, 858 below and a wanted height of 400, the
        // balloon opens below; had it wanted 150, it would open above.
        m_opensBelow = roomAbove < wanted && roomBelow > roomAbove;
        // Moves the arrow's 12 pixels from the bottom margin to the top: 5 and 22 become 17 and
        // 10. The sum stays the same, so wantedHeight() holds for both directions.
        if (*m_opensBelow)
            layout()->setContentsMargins(kMargins + QMargins(0, kArrowHeight, 0, -kArrowHeight));
    }
    // The minimum bounds the room, not the balloon: a list that wants 120 still gets 120. One that
    // wants more than the room scrolls.
    const int room = std::clamp(*m_opensBelow ? roomBelow : roomAbove, kMinimumHeight, kMaximumHeight);
    setFixedSize(kWidth, std::min(wanted, room));
    const QPoint tip = *m_opensBelow ? m_tipBelow : m_tipAbove;
    // Above the anchor the balloon's last pixel row is the tip: a tip at y = 597 and a height of
    // 400 give a top of 198.
    const QRect placed({tip.x() - kWidth / 2, *m_opensBelow ? tip.y() : tip.y() - height() + 1}, size());
    move(movedInside(placed, m_screen).topLeft());
}

void CImageSaveErrorPopup::paintEvent(QPaintEvent*)
{
    constexpr int margin = kRadius + kArrowWidth / 2 + 1;
    // Both tips share one x, so m_tipAbove serves either direction. The arrow follows the anchor
    // when the balloon was shifted to fit the screen, but stays between 17 and 269, clear of the
    // rounded corners.
    const int tip = std::clamp(mapFromGlobal(m_tipAbove).x(), margin, kWidth - margin);
    // The half pixel inset puts the one pixel border on whole pixels.
    const QRectF body = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const bool below = m_opensBelow.value_or(false);
    const QRectF arrow(tip - kArrowWidth / 2.0, below ? body.top() : body.bottom() - kArrowHeight, kArrowWidth,
                       kArrowHeight);

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(kBorderColour);
    painter.setBrush(Palette::dialog);
    painter.drawPath(CBalloonMenu::createShape(arrow, body, below ? Qt::UpArrow : Qt::DownArrow, 0, kRadius));
}

void CImageSaveErrorPopup::showEvent(QShowEvent* event)
{
    moveToPointerPoint();
    QWidget::showEvent(event);
}

void CImageSaveErrorPopup::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    emit closed();
}

void CImageSaveErrorPopup::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    m_scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void CImageSaveErrorPopup::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    m_scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

bool showImageSaveErrorPopup(QWidget* anchor, const ErrorCollection* errors)
{
    if (!anchor || openPopup)
        return false;
    CImageSaveErrorPopup popup(errors, QRect(anchor->mapToGlobal(QPoint()), anchor->size()), anchor);
    openPopup = &popup;
    popup.show();
    waitForImageSaveErrorPopup();
    return true;
}

void waitForImageSaveErrorPopup()
{
    // A balloon already hidden has emitted closed(), so waiting for it then would not end.
    if (openPopup && openPopup->isVisible())
        COperationCompletionWaiter(openPopup.data(), &CImageSaveErrorPopup::closed, false).startWaiting();
}
