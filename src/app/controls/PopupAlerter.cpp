/*
 * Shows one message at a time over the UI widget. It fades when its time runs out, and goes at
 * once on a mouse press or when that widget moves or is resized.
 */
#include "app/controls/PopupAlerter.h"

#include "app/controls/PopupMessage.h"

#include <QApplication>

CPopupAlerter::CPopupAlerter()
{
    m_hideTimer.setSingleShot(true);
    connect(&m_hideTimer, &QTimer::timeout, this, [this] { hideMessage(true); });
}

// Defaulted here, where CPopupMessage is complete, as the unique_ptr needs to delete it.
CPopupAlerter::~CPopupAlerter() = default;

void CPopupAlerter::setUIWidgetForPopupMessages(QWidget* widget)
{
    m_uiWidget = widget;
    CPopupMessage::setParentWidgetForMessages(widget);
}

void CPopupAlerter::showMessage(const QString& text, int msec)
{
    if (!m_uiWidget || !m_uiWidget->isVisible())
        return;
    // An empty text only fades the present message out; a new text replaces it without fading.
    hideMessage(text.isEmpty());
    if (text.isEmpty())
        return;

    m_message = std::make_unique<CPopupMessage>(text);
    m_message->show();
    qApp->installEventFilter(this);
    m_hideTimer.start(msec);
}

void CPopupAlerter::hideMessage(bool animated)
{
    // The filter sits on the application only while a message is up.
    qApp->removeEventFilter(this);
    m_hideTimer.stop();
    // Detached first, since the next message may be shown while this one fades.
    if (const std::unique_ptr<CPopupMessage> message = std::move(m_message))
        message->hide(animated);
}

bool CPopupAlerter::eventFilter(QObject* watched, QEvent* event)
{
    const bool windowChanged =
        watched == m_uiWidget && (event->type() == QEvent::Move || event->type() == QEvent::Resize);
    if (windowChanged || event->type() == QEvent::MouseButtonPress)
        hideMessage(false);
    return false;
}
