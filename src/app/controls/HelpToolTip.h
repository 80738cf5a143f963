#pragma once

#include <QObject>
#include <QPointer>

class ToolTipAction;

namespace ARVO_Brisav4 {
class CBalloonMenu;
}

/// Shows an action's content in a balloon while the pointer rests on an anchor widget. At most one such balloon is
/// open in the process. It has no parent: its owner deletes it. GUI thread only.
class HelpToolTip : public QObject
{
    Q_OBJECT

public:
    static constexpr int kTextPixelSize = 13;

    /// The balloon opens only while `window` belongs to the active window. The action stays with its parent.
    /// An anchor that is a QSvgWidget shows the idle icon, and the active one while the balloon is open.
    HelpToolTip(QWidget* anchor, QWidget* window, ToolTipAction* action, const QString& idleIconPath = {},
                const QString& activeIconPath = {});
    ~HelpToolTip() override;

    // The parts of a balloon's text. Each takes markup and gives markup.
    static QString formatTitle(const QString& text);
    static QString formatHeading(const QString& text);
    static QString formatParagraph(const QString& text);
    static QString formatBullet(const QString& text);

    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void enableEventFilter(bool enable);

signals:
    void aboutToBeShown();
    void aboutToBeHide();

protected slots:
    /// Runs when the balloon has closed.
    virtual void hide();
    virtual void show();

private:
    bool isInBalloon(const QObject* watched) const;
    void onBalloonEvent(const QEvent* event);
    void showIcon(const QString& path);

    QPointer<QWidget> m_anchor;
    QPointer<QWidget> m_window;
    QPointer<ARVO_Brisav4::CBalloonMenu> m_balloon;
    QPointer<ToolTipAction> m_action;
    QString m_idleIconPath;
    QString m_activeIconPath;
};
