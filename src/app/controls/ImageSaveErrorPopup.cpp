#include "app/controls/ImageSaveErrorPopup.h"

#include "app/controls/ElidedWidgets.h"
#include "resources/Palette.h"
#include "utils/core/Log.h"
#include "utils/core/OperationCompletionWaiter.h"
#include "utils/widgets/BalloonMenu.h"
#include "utils/widgets/Layouts.h"
#include "utils/widgets/WidgetUtils.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QSvgWidget>
#include <QToolButton>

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
constexpr int kGapAboveAnchor = 3;
constexpr QMargins kMargins(30, 5, 10, 10 + kArrowHeight);
constexpr QColor kBorderColour(0xae, 0xae, 0xae);

QPointer<CImageSaveErrorPopup> openPopup;

QWidget* createFileRow(const ErrorFile& file, QWidget* parent)
{
    auto* row = new QWidget(parent);
    row->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* name = createNamed<ElidedTextWidget>("errorFileName", row);
    name->setText(file);

    auto* layout = createRow(row, {}, 10);
    layout->addWidget(createSvgWidget("errorIcon", ":/icons/photo_error_icon.svg", row, {18, 18}));
    layout->addWidget(name, 1);
    return row;
}

} // namespace

CImageSaveErrorPopup::CImageSaveErrorPopup(const ErrorCollection* errors, const QPoint& pointerPoint,
                                           const QWidget* anchor)
    : QWidget(nullptr, Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint)
    , m_pointerPoint(pointerPoint)
    , m_screen(widgetScreenGeometry(anchor))
    , m_header(createHeader())
    , m_scrollArea(createNamed<QScrollArea>("scrollArea", this))
{
    ASSERT(!errors->isEmpty());
    setObjectName("ErrorDialog");
    makeTranslucent(this);

    auto* contents = createNamed<QWidget>("scrollAreaWidgetContents", m_scrollArea);
    m_groupsLayout = createColumn(contents, {0, 0, 15, 0}, kRowSpacing);
    m_groupsLayout->addStretch();
    m_scrollArea->setWidget(contents);
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* column = createColumn(this, kMargins);
    column->addWidget(m_header);
    column->addWidget(m_scrollArea, 1);

    for (const auto [error, file] : errors->errors().asKeyValueRange())
        addError(error, file);

    m_relayoutTimer.setSingleShot(true);
    connect(&m_relayoutTimer, &QTimer::timeout, this, &CImageSaveErrorPopup::moveToPointerPoint);
    connect(errors, &ErrorCollection::errorWasAdded, this, &CImageSaveErrorPopup::addError);
    connect(errors, &QObject::destroyed, this, &QWidget::hide);
}

QWidget* CImageSaveErrorPopup::createHeader()
{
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
                      createColumn(nullptr, {0, 10, 0, 0}, kRowSpacing)};
    group.title->setWordWrap(true);
    group.rows->addWidget(group.title);
    m_groupsLayout->insertLayout(m_groupsLayout->count() - 1, group.rows);
    group.title->show();
    return group;
}

void CImageSaveErrorPopup::addError(ImageSaveResult error, const ErrorFile& file)
{
    Group& group = m_groups[error];
    if (!group.title)
        group = createGroup();
    ++group.fileCount;
    group.title->setText(getErrorTitleMessage(error));

    QWidget* row = createFileRow(file, m_scrollArea->widget());
    group.rows->addWidget(row);
    if (isVisible()) {
        row->show();
        m_relayoutTimer.start(0);
    }
}

QString CImageSaveErrorPopup::getErrorTitleMessage(ImageSaveResult error) const
{
    const int count = m_groups.value(error).fileCount;
    const QString start =
        count > 1 ? tr("%1 images couldn't be saved as ").arg(count) : tr("1 image couldn't be processed as ");
    return start + imageSaveResultErrorSrtring(error);
}

int CImageSaveErrorPopup::wantedHeight() const
{
    const int listHeight = m_groupsLayout->totalHeightForWidth(kWidth - kMargins.left() - kMargins.right());
    return kMargins.top() + m_header->sizeHint().height() + listHeight + kMargins.bottom() + kRowSpacing;
}

void CImageSaveErrorPopup::moveToPointerPoint()
{
    const int room = std::clamp(m_pointerPoint.y() - m_screen.top() + 1, kMinimumHeight, kMaximumHeight);
    setFixedSize(kWidth, std::min(wantedHeight(), room));
    const QRect above({m_pointerPoint.x() - kWidth / 2, m_pointerPoint.y() - height() + 1}, size());
    move(movedInside(above, m_screen).topLeft());
}

void CImageSaveErrorPopup::paintEvent(QPaintEvent*)
{
    constexpr int margin = kRadius + kArrowWidth / 2 + 1;
    const int tip = std::clamp(mapFromGlobal(m_pointerPoint).x(), margin, kWidth - margin);
    const QRectF body = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QRectF arrow(tip - kArrowWidth / 2.0, body.bottom() - kArrowHeight, kArrowWidth, kArrowHeight);

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(kBorderColour);
    painter.setBrush(Palette::dialog);
    painter.drawPath(CBalloonMenu::createShape(arrow, body, Qt::DownArrow, 0, kRadius));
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
    CImageSaveErrorPopup popup(errors, anchor->mapToGlobal(QPoint(anchor->width() / 2, -kGapAboveAnchor)), anchor);
    openPopup = &popup;
    popup.show();
    waitForImageSaveErrorPopup();
    return true;
}

void waitForImageSaveErrorPopup()
{
    if (openPopup && openPopup->isVisible())
        COperationCompletionWaiter(openPopup.data(), &CImageSaveErrorPopup::closed, false).startWaiting();
}
