#pragma once

#include "utils/core/Singleton.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTimer>

class QAction;

namespace ARVO_Brisav4 {

/// An on/off action, whatever shows it.
class CBoolActionAbstractProxy : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    /// Sets the state without any signal.
    virtual void setCheckedSilently(bool on) = 0;
    virtual bool isChecked() const = 0;

signals:
    void triggered(bool checked);
};

/// Presents a checkable QAction, whose child it becomes.
class CBoolActionProxy : public CBoolActionAbstractProxy
{
    Q_OBJECT

public:
    explicit CBoolActionProxy(QAction* action);

    void setCheckedSilently(bool on) override;
    bool isChecked() const override;

private:
    QAction* m_action;
};

/// Passes a proxy's `triggered` on together with the proxy, whose child it becomes.
class CConnectionHelper : public QObject
{
    Q_OBJECT

public:
    explicit CConnectionHelper(CBoolActionAbstractProxy* proxy);

public slots:
    void onAction(bool checked) { emit actionTriggered(m_proxy, checked); }

signals:
    void actionTriggered(ARVO_Brisav4::CBoolActionAbstractProxy* action, bool checked);

private:
    CBoolActionAbstractProxy* m_proxy;
};

/// Routes actions to their receivers and holds them back while the program is busy. Of those triggered during a block
/// only the last one runs, a second after the block has ended. GUI thread only.
class CActionManager : public QObject, public Singleton<CActionManager>
{
    Q_OBJECT

public:
    /// `method` is the bare name of a slot. An action is registered once, and forgotten when it is destroyed.
    void registerAction(QAction* action, QObject* receiver, const char* method);
    /// The slot takes one bool.
    void registerBoolAction(CBoolActionAbstractProxy* action, QObject* receiver, const char* method);

public slots:
    /// Blocks nest.
    void blockActions();
    void unBlockActions();

private:
    friend class Singleton<CActionManager>;
    CActionManager();

    struct Receiver
    {
        QPointer<QObject> object;
        QByteArray method;
        /// The state of an on/off action when the last block began.
        bool rememberedState = false;
    };

    void onAction(QAction* action);
    void onBoolAction(CBoolActionAbstractProxy* action, bool toggled);
    void onTimer();
    void callLastAction();
    void execute(Receiver receiver, QGenericArgument argument = {});

    QHash<QAction*, Receiver> m_actions;
    QHash<CBoolActionAbstractProxy*, Receiver> m_boolActions;
    int m_blockCount = 0;
    QPointer<QAction> m_lastAction;
    QPointer<CBoolActionAbstractProxy> m_lastBoolAction;
    bool m_lastBoolValue = false;
    QTimer m_timer;
};

} // namespace ARVO_Brisav4
