/*
 * Shows a card with picture, summary, description and buttons, and remembers its dismissal in the
 * settings. create() is the way in: it builds the card, adds the buttons its kind calls for, then
 * polishes and sizes it. Showing the banner moves it to the corner of a fitting host, and the
 * signal that follows lets the host correct the place or drop the picture. isDismissed() is for
 * the caller to ask beforehand, as create() does not check it.
 */
#include "app/controls/WarningWidget.h"

#include "utils/core/Settings.h"
#include "utils/widgets/Layouts.h"
#include "utils/widgets/WidgetUtils.h"

#include <QIcon>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

using namespace ARVO_Brisav4;

namespace {

constexpr int kSide = 336;
constexpr QSize kPictureSize(kSide, 164);
constexpr int kCornerMargin = 10;
/// Between the picture and the texts below it.
constexpr int kPictureGap = 15;
constexpr QMargins kTextMargins(23, 0, 23, 0);

} // namespace

bool WarningWidget::isDismissed(const QString& dismissKey)
{
    // An empty QVariant converts to false, so a banner without a stored answer counts as not
    // dismissed.
    return CSettings().value(dismissKey).toBool();
}

WarningWidget* WarningWidget::create(Kind kind, const QString& iconPath, const QString& summary,
                                     const QString& description, const QString& dismissKey, QWidget* parent)
{
    auto* banner = new WarningWidget(iconPath, summary, description, parent);

    QPushButton* dismiss = banner->addButton("dismissButton", tr("Dismiss"));
    // Set before the polishing below, since that is when style sheet rules that select by a
    // property are matched.
    dismiss->setProperty("isNotificationOnly", kind == Notification);
    // The key is captured by value because the reference ends with this call, long before the
    // click. With the banner as context, the connection ends when the banner is destroyed.
    connect(dismiss, &QPushButton::clicked, banner, [banner, dismissKey] { banner->onDismissClicked(dismissKey); });
    if (kind == Offer) {
        QPushButton* enable = banner->addButton("enableButton", tr("Enable"));
        connect(enable, &QPushButton::clicked, banner, &WarningWidget::onEnableClicked);
    }

    // Fonts and paddings from the style must be in place before setCompact() measures the height.
    banner->ensurePolished();
    banner->setCompact(false);
    return banner;
}

void WarningWidget::setCompact(bool compact)
{
    m_picture->setHidden(compact);
    // Without the picture above them, the texts keep the card's edge as far away as at their sides.
    m_texts->setContentsMargins(kTextMargins + QMargins(0, compact ? kTextMargins.left() : 0, 0, 0));
    // The card's layout item keeps the card's height for a width until the card's geometry changes.
    QWidget* card = m_picture->parentWidget();
    card->layout()->invalidate();
    card->updateGeometry();
    layout()->invalidate();
    // The whole banner is at least square: texts needing 300 give 336 by 336, texts needing 410
    // give 336 by 410. A compact one takes just the height it needs.
    resize(kSide, std::max(compact ? 0 : kSide, heightForWidth(kSide)));
}

WarningWidget::WarningWidget(const QString& iconPath, const QString& summary, const QString& description,
                             QWidget* parent)
    : QWidget(parent)
    , m_buttons(createRow())
{
    setObjectName("warningWidget");
    // Clicks on the banner are not meant for the photograph below it.
    setAttribute(Qt::WA_NoMousePropagation);
    setCursor(Qt::ArrowCursor);
    auto* card = createNamed<QFrame>("centralWidget", this);
    createColumn(this)->addWidget(card);

    auto* picture = m_picture = createNamed<QLabel>("warningPopupIcon", card);
    picture->setPixmap(QIcon(iconPath).pixmap(kPictureSize));
    picture->setMaximumHeight(kPictureSize.height());

    auto* texts = m_texts = createColumn(nullptr, kTextMargins, 10);
    for (const auto& [name, text] : {std::pair("summaryLabel", summary), std::pair("descriptionLabel", description)}) {
        auto* label = createNamed<QLabel>(name, card);
        label->setWordWrap(true);
        label->setText(text);
        texts->addWidget(label);
    }
    // Takes up the height that the square shape adds, so the texts stay together at the top.
    texts->addStretch();

    auto* column = createColumn(card, {}, kPictureGap);
    column->addWidget(picture);
    column->addLayout(texts, 1);
    // The row is still empty here; create() fills it through addButton().
    column->addLayout(m_buttons);
}

QPushButton* WarningWidget::addButton(const QString& objectName, const QString& text)
{
    auto* button = createNamed<QPushButton>(objectName, this);
    button->setText(text);
    // The row already belongs to the card's layout, so adding the button also makes the card its
    // parent.
    m_buttons->addWidget(button);
    return button;
}

void WarningWidget::onDismissClicked(const QString& dismissKey)
{
    CSettings().setValue(dismissKey, true);
    // Closing only hides the banner, as nothing here sets it to be deleted on close; it lives on
    // as a child of its parent.
    close();
}

void WarningWidget::onEnableClicked()
{
    emit enableClicked();
    close();
}

void WarningWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Placed at showing, because the host's size may have changed since the banner was created.
    moveToCorner();
}

void WarningWidget::moveToCorner()
{
    const QWidget* host = parentWidget();
    // The host is known by its class name as text, so renaming that class must change this string
    // too. On another host the banner stays where it was put.
    if (!host || !host->inherits("ProcessingPreviewWidget"))
        return;
    // The full size must be restored before it is used for the place. On a host of 1000 by 700, a
    // banner of 336 by 336 goes to 654, 354.
    setCompact(false);
    move(host->width() - width() - kCornerMargin, host->height() - height() - kCornerMargin);
    emit movedToCorner();
}
