/*
 * Draws a rounded, translucent box with white text over the centre of a shared parent window and
 * fades it out on request. setParentWidgetForMessages() has to come before show(), which builds a
 * fresh box through the virtual createWidget(). An animated hide() lowers the box's alpha with a
 * member animation and waits in an event loop until that ends. The window can close meanwhile and
 * take the box with it, hence the guarded pointers.
 */
#include "app/controls/PopupMessage.h"

#include "app/controls/AnimatedLabel.h"
#include "resources/Palette.h"
#include "utils/core/Log.h"
#include "utils/core/OperationCompletionWaiter.h"
#include "utils/widgets/Layouts.h"
#include "utils/widgets/WidgetUtils.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>

#include <algorithm>

using namespace ARVO_Brisav4;

namespace {

constexpr int kShownAlpha = 200;
constexpr int kFadedAlpha = 10;
constexpr int kFadeMsecs = 500;
constexpr QColor kBorderColour(70, 70, 70);
constexpr int kRadius = 3;

QPointer<QWidget> parentForMessages;

QColor withAlpha(QColor colour, int alpha)
{
    colour.setAlpha(alpha);
    return colour;
}

} // namespace

CPopupMessageWidget::CPopupMessageWidget(const QString& text)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint | Qt::WindowDoesNotAcceptFocus)
    , m_label(createNamed<QLabel>("popupMessageLabel", this))
{
    ASSERT(!text.isEmpty());
    makeTranslucent(this);
    setAttribute(Qt::WA_ShowWithoutActivating);

    m_label->setTextFormat(Qt::PlainText);
    m_label->setText(text);
    m_label->setWordWrap(true);
    m_label->setAlignment(Qt::AlignCenter);
    createRow(this, {20, 25, 20, 25}, 10)->addWidget(m_label);
}

void CPopupMessageWidget::setAlpha(int alpha)
{
    // A new box starts at 255, so showing it at 200 passes this check and gives the label its
    // first colour.
    if (alpha < 1 || alpha > 255 || alpha == m_alpha)
        return;
    m_alpha = alpha;
    // The text reaches full strength when the background is at 200: alpha 200 gives 255, 105 gives
    // 133 and 10 gives 12. Above 200 the quotient would pass 255 and is capped.
    m_label->setStyleSheet(QString("color: rgba(255, 255, 255, %1);").arg(std::min(alpha * 255 / kShownAlpha, 255)));
    update();
}

void CPopupMessageWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(withAlpha(kBorderColour, m_alpha));
    painter.setBrush(withAlpha(Palette::overlay, m_alpha));
    // The half-pixel inset keeps the one-pixel outline on whole pixels and inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
}

CPopupMessageWidgetWithAnimation::CPopupMessageWidgetWithAnimation(const QString& text)
    : CPopupMessageWidget(text)
{
    layout()->addWidget(AnimatedLabel::createBusyDots(this));
}

void CPopupMessage::setParentWidgetForMessages(QWidget* parent)
{
    ASSERT(parent);
    parentForMessages = parent;
}

CPopupMessage::CPopupMessage(const QString& text)
    : m_text(text)
{
    ASSERT(!text.isEmpty());
    m_fade.setDuration(kFadeMsecs);
    m_fade.setEndValue(kFadedAlpha);
    connect(&m_fade, &QVariantAnimation::valueChanged, this, &CPopupMessage::onAnimationValueChanged);
}

CPopupMessage::~CPopupMessage()
{
    // Later, since a click on the box itself may be what ends the message.
    if (m_widget) {
        m_widget->hide();
        m_widget->deleteLater();
    }
}

CPopupMessageWidget* CPopupMessage::createWidget()
{
    return new CPopupMessageWidget(m_text);
}

void CPopupMessage::show()
{
    ASSERT_X_RETURN(parentForMessages, "use CPopupMessage::setParentWidgetForMessages to setup parent widget");
    delete m_widget;
    // Created here and not in the constructor, from where a derived createWidget() could not be
    // reached.
    m_widget = createWidget();

    // A window of its own would float over whichever other program is in front.
    const bool ownWindow = QGuiApplication::applicationState() == Qt::ApplicationActive;
    // Changing the parent hides a widget, so show() has to follow.
    m_widget->setParent(parentForMessages, ownWindow ? m_widget->windowFlags() : Qt::Widget);
    m_widget->setAlpha(kShownAlpha);
    m_widget->adjustSize();

    // Needs the final size, hence after adjustSize(). Over a window of 800 x 600, whose centre is
    // (399, 299), a box of 200 x 100 gets its corner at (299, 249). A child box is moved in the
    // parent's coordinates, a window of its own in global ones.
    const QPoint corner = parentForMessages->rect().center() - QPoint(m_widget->width() / 2, m_widget->height() / 2);
    m_widget->move(ownWindow ? parentForMessages->mapToGlobal(corner) : corner);
    m_widget->show();
}

void CPopupMessage::hide(bool animated)
{
    ASSERT(parentForMessages);
    ASSERT_M_RETURN(m_widget);
    if (animated && m_widget->alpha() != kFadedAlpha)
        fadeOut();
    // Tested again, since the box may have been deleted while the fade ran its event loop.
    if (m_widget)
        m_widget->hide();
}

// The box goes with the window it lies in, which may close while the box fades.
void CPopupMessage::onAnimationValueChanged(const QVariant& value)
{
    ASSERT_M_RETURN(m_widget);
    m_widget->setAlpha(value.toInt());
}

void CPopupMessage::fadeOut()
{
    m_fade.stop();
    m_fade.setStartValue(m_widget->alpha());
    COperationCompletionWaiter waiter(&m_fade, &QVariantAnimation::finished, false);
    m_fade.start();
    waiter.startWaiting();
}

CPopupMessageWidget* CPopupMessageWithAnimatedDots::createWidget()
{
    return new CPopupMessageWidgetWithAnimation(text());
}
