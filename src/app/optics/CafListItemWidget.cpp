/*
 * Shows one CCafItem as a row and passes the user's choice back to it. The constructor builds the
 * child widgets through the create methods, connects the item's signals and fills the row with a
 * first updateFromItem(). From then on the item signals a change and the row reads it again, while
 * a click only calls setChecked(true) on the item. The row keeps no copy of the item's state, so
 * the item must stay valid for as long as the row can be updated or resized.
 */
#include "app/optics/CafListItemWidget.h"

#include "app/optics/CafItem.h"
#include "utils/widgets/Layouts.h"
#include "utils/widgets/WidgetUtils.h"

#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QRadioButton>

#include <optional>

using namespace ARVO_Brisav4;

namespace {

constexpr QSize kRowSize(465, 38);
constexpr QSize kStatusIconSize(13, 13);
// Multiplies the label's width when the caption is elided: a label 200 pixels wide gets text of up
// to 400 pixels, which word wrap then spreads over the lines.
constexpr int kCaptionLines = 2;

struct Status
{
    QString text;
    QString icon;
};

// No value means that the row has no status to show, and updateStatus() then hides the status
// widget. While downloading, the progress widget takes its place.
std::optional<Status> statusOf(const CCafItem& item)
{
    const QString alertIcon = QStringLiteral(":/icons/dialogs/alert-round-orange.svg");
    switch (item.state()) {
    case CCafItem::eDownloaded:
    case CCafItem::eOutdated:
        // An outdated item is still on the disk, so it reads like a downloaded one, and being in
        // use takes precedence in both states.
        if (item.isCurrentlyUsed())
            return Status{CafListItemWidget::tr("Currently used"), ":/icons/dialogs/check-round-green.svg"};
        return Status{CafListItemWidget::tr("Downloaded"), ":/icons/dialogs/check-round-grey.svg"};
    case CCafItem::eToBeDownloaded:
        return Status{CafListItemWidget::tr("To be downloaded"), ":/icons/dialogs/download-round-grey.svg"};
    case CCafItem::eNoInternet:
        return Status{CafListItemWidget::tr("No internet connection"), alertIcon};
    case CCafItem::eNotFound:
        return Status{CafListItemWidget::tr("CouldntDownloadCaf"), alertIcon};
    case CCafItem::eNoModule:
    case CCafItem::eDownloading:
        break;
    }
    return std::nullopt;
}

} // namespace

// The item must not be null: its description is read while the row is being built.
CafListItemWidget::CafListItemWidget(CCafItem* item, QWidget* parent)
    : QWidget(parent)
    , m_item(item)
{
    setObjectName("CafListItemWidget");
    // CafListWidget::fillList() reads the size right after construction, before any layout has
    // run, so it is set by hand here.
    resize(kRowSize);
    setFixedHeight(kRowSize.height());

    auto* background = createNamed<QWidget>("mBackgroundWidget", this);
    createRow(this)->addWidget(background);
    m_radioButton = createNamed<QRadioButton>("mRadioButton", background);
    m_radioButton->setFixedSize(16, 16);
    m_radioButton->setAccessibleName(item->description());

    QHBoxLayout* row = createRow(background, {9, 0, 12, 0}, 8);
    row->addWidget(m_radioButton);
    // The stretch of 1 gives the caption all the spare width; the status and the progress take
    // only what they need.
    row->addWidget(createCaption(background), 1);
    row->addSpacing(40);
    row->addWidget(createStatus(background));
    row->addWidget(createProgress(background));

    connect(item, &CCafItem::itemStateChanged, this, &CafListItemWidget::updateFromItem);
    connect(item, &CCafItem::itemProgressChanged, this, &CafListItemWidget::updateProgress);
    // QRadioButton emits clicked for the user's action but not for setChecked(), so
    // updateFromItem() can set the button without calling back into the item.
    connect(m_radioButton, &QRadioButton::clicked, this, &CafListItemWidget::setItemChecked);
    updateFromItem();
}

QWidget* CafListItemWidget::createCaption(QWidget* parent)
{
    auto* caption = createNamed<QWidget>("mCaptionWidget", parent);
    m_captionLabel = createNamed<QLabel>("mCaptionLabel", caption);
    m_captionLabel->setTextFormat(Qt::PlainText);
    m_captionLabel->setWordWrap(true);
    // The text follows the label's width, so the width must not follow the text.
    m_captionLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_captionLabel->setToolTip(literalToolTip(m_item->description()));
    // The elided text depends on the width, which is known only once the layout has sized the
    // label, so each resize of the label sets the text anew.
    m_captionLabel->installEventFilter(this);
    createRow(caption)->addWidget(m_captionLabel);
    return caption;
}

QWidget* CafListItemWidget::createStatus(QWidget* parent)
{
    m_statusWidget = createNamed<QWidget>("mStatusWidget", parent);
    m_statusLabel = createNamed<QLabel>("mStatusLabel", m_statusWidget);
    m_statusLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_statusIcon = createNamed<QLabel>("mStatusIcon", m_statusWidget);
    m_statusIcon->setFixedSize(kStatusIconSize);

    QHBoxLayout* row = createRow(m_statusWidget, {}, 8);
    row->addWidget(m_statusLabel);
    row->addWidget(m_statusIcon);
    return m_statusWidget;
}

QWidget* CafListItemWidget::createProgress(QWidget* parent)
{
    m_progressWidget = createNamed<QWidget>("mProgressWidget", parent);
    m_progressWidget->setMaximumWidth(160);
    m_progressLabel = createNamed<QLabel>("mProgressLabel", m_progressWidget);
    m_progressLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_progressBar = createNamed<QProgressBar>("mProgressBar", m_progressWidget);
    m_progressBar->setFixedSize(96, 9);
    m_progressBar->setTextVisible(false);

    QVBoxLayout* column = createColumn(m_progressWidget, {0, 6, 0, 6}, 2);
    column->addWidget(m_progressLabel);
    column->addWidget(m_progressBar, 0, Qt::AlignRight);
    return m_progressWidget;
}

bool CafListItemWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_captionLabel || event->type() != QEvent::Resize)
        return QWidget::eventFilter(watched, event);
    updateCaptionLabel();
    return true;
}

// A label passes a mouse press on to its parent, so a left press on the caption or the status
// checks the item too, not only one on the radio button.
void CafListItemWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        setItemChecked();
}

void CafListItemWidget::updateFromItem()
{
    m_radioButton->setChecked(m_item->isChecked());
    updateStatus();
}

void CafListItemWidget::updateStatus()
{
    const std::optional<Status> status = statusOf(*m_item);
    if (status) {
        m_statusLabel->setText(status->text);
        // The icon is drawn for the screen's pixel ratio to stay sharp: at a ratio of 2, the 13 by
        // 13 icon gets up to 26 by 26 pixels.
        m_statusIcon->setPixmap(QIcon(status->icon).pixmap(kStatusIconSize, devicePixelRatio()));
    }
    m_statusWidget->setVisible(status.has_value());
    m_progressWidget->setVisible(m_item->state() == CCafItem::eDownloading);
    updateProgress();
}

void CafListItemWidget::updateProgress()
{
    const qint64 total = m_item->totalBytes();
    // Bytes have come but the size is unknown, so there is no percentage to work out, and the bar
    // and the text stay as they are. With no bytes yet the code goes on and sets the bar to 0.
    if (total <= 0 && m_item->downloadedBytes() > 0)
        return;
    // Multiplying first keeps the integer division exact to one percent: 3,000,000 of 8,000,000
    // bytes give 37.
    m_progressBar->setValue(total > 0 ? int(m_item->downloadedBytes() * 100 / total) : 0);
    m_progressLabel->setText(m_item->progressText());
}

void CafListItemWidget::updateCaptionLabel()
{
    m_captionLabel->setText(m_captionLabel->fontMetrics().elidedText(m_item->description(), Qt::ElideMiddle,
                                                                     kCaptionLines * m_captionLabel->width()));
}

void CafListItemWidget::setItemChecked()
{
    m_item->setChecked(true);
}
