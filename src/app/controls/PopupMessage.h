#pragma once

#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

class QLabel;

/// The dark, half-transparent box of a popup message.
class CPopupMessageWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CPopupMessageWidget(const QString& text);

    /// Of the background, 1 to 255; other values are ignored. The text is opaque from 200 up.
    int alpha() const { return m_alpha; }
    void setAlpha(int alpha);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_label;
    int m_alpha = 255;
};

class CPopupMessageWidgetWithAnimation : public CPopupMessageWidget
{
    Q_OBJECT

public:
    explicit CPopupMessageWidgetWithAnimation(const QString& text);
};

/// A short text shown over the middle of the main window. It owns its box. GUI thread only.
class CPopupMessage : public QObject
{
    Q_OBJECT

public:
    /// The window that all messages appear over.
    static void setParentWidgetForMessages(QWidget* parent);

    explicit CPopupMessage(const QString& text);
    ~CPopupMessage() override;

    void show();
    /// An animated hide returns after the fade, and runs an event loop meanwhile, in which the message must stay alive.
    void hide(bool animated);

protected:
    const QString& text() const { return m_text; }
    virtual CPopupMessageWidget* createWidget();

private slots:
    void onAnimationValueChanged(const QVariant& value);

private:
    void fadeOut();

    QString m_text;
    /// Guarded, since a box that lies inside the window goes with the window.
    QPointer<CPopupMessageWidget> m_widget;
    QVariantAnimation m_fade;
};

class CPopupMessageWithAnimatedDots : public CPopupMessage
{
    Q_OBJECT

public:
    using CPopupMessage::CPopupMessage;

protected:
    CPopupMessageWidget* createWidget() override;
};
