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

} // namespace

bool WarningWidget::isDismissed(const QString& dismissKey)
{
    return CSettings().value(dismissKey).toBool();
}

WarningWidget* WarningWidget::create(Kind kind, const QString& iconPath, const QString& summary,
                                     const QString& description, const QString& dismissKey, QWidget* parent)
{
    auto* banner = new WarningWidget(iconPath, summary, description, parent);

    QPushButton* dismiss = banner->addButton("dismissButton", tr("Dismiss"));
    dismiss->setProperty("isNotificationOnly", kind == Notification);
    connect(dismiss, &QPushButton::clicked, banner, [banner, dismissKey] { banner->onDismissClicked(dismissKey); });
    if (kind == Offer) {
        QPushButton* enable = banner->addButton("enableButton", tr("Enable"));
        connect(enable, &QPushButton::clicked, banner, &WarningWidget::onEnableClicked);
    }

    banner->ensurePolished();
    banner->resize(kSide, std::max(kSide, banner->heightForWidth(kSide)));
    return banner;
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

    auto* picture = createNamed<QLabel>("warningPopupIcon", card);
    picture->setPixmap(QIcon(iconPath).pixmap(kPictureSize));
    picture->setMaximumHeight(kPictureSize.height());

    auto* texts = createColumn(nullptr, {23, 0, 23, 0}, 10);
    for (const auto& [name, text] : {std::pair("summaryLabel", summary), std::pair("descriptionLabel", description)}) {
        auto* label = createNamed<QLabel>(name, card);
        label->setWordWrap(true);
        label->setText(text);
        texts->addWidget(label);
    }
    texts->addStretch();

    auto* column = createColumn(card, {}, 15);
    column->addWidget(picture);
    column->addLayout(texts, 1);
    column->addLayout(m_buttons);
}

QPushButton* WarningWidget::addButton(const QString& objectName, const QString& text)
{
    auto* button = createNamed<QPushButton>(objectName, this);
    button->setText(text);
    m_buttons->addWidget(button);
    return button;
}

void WarningWidget::onDismissClicked(const QString& dismissKey)
{
    CSettings().setValue(dismissKey, true);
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
    moveToCorner();
}

void WarningWidget::moveToCorner()
{
    const QWidget* host = parentWidget();
    if (host && host->inherits("ProcessingPreviewWidget"))
        move(host->width() - width() - kCornerMargin, host->height() - height() - kCornerMargin);
}
