#pragma once

#include "utils/core/Singleton.h"

#include <QPointer>
#include <QTimer>

#include <memory>

class CPopupMessage;

/// Owns the one popup message that may be on screen. A click, or moving or resizing the window, removes it at once.
/// GUI thread only.
class CPopupAlerter : public QObject, public Singleton<CPopupAlerter>
{
    Q_OBJECT

public:
    /// The window that messages appear over. While it is hidden, none is shown.
    void setUIWidgetForPopupMessages(QWidget* widget);

    /// Replaces the current message. An empty text fades it out.
    void showMessage(const QString& text, int msec);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class Singleton<CPopupAlerter>;
    CPopupAlerter();
    ~CPopupAlerter() override;

    void hideMessage(bool animated);

    std::unique_ptr<CPopupMessage> m_message;
    QPointer<QWidget> m_uiWidget;
    QTimer m_hideTimer;
};
