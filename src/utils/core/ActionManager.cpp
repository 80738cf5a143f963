#include "utils/core/ActionManager.h"

#include "utils/core/Log.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

#include <algorithm>
#include <chrono>
#include <utility>

namespace ARVO_Brisav4 {
namespace {

constexpr std::chrono::milliseconds kDelayAfterBlock(1000);

} // namespace

CBoolActionProxy::CBoolActionProxy(QAction* action)
    : CBoolActionAbstractProxy(action)
    , m_action(action)
{
    connect(action, &QAction::triggered, this, &CBoolActionProxy::triggered);
}

void CBoolActionProxy::setCheckedSilently(bool on)
{
    const QSignalBlocker blocker(m_action);
    m_action->setChecked(on);
}

bool CBoolActionProxy::isChecked() const
{
    return m_action->isChecked();
}

CConnectionHelper::CConnectionHelper(CBoolActionAbstractProxy* proxy)
    : QObject(proxy)
    , m_proxy(proxy)
{
    connect(proxy, &CBoolActionAbstractProxy::triggered, this, &CConnectionHelper::onAction);
}

CActionManager::CActionManager()
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &CActionManager::onTimer);
}

void CActionManager::registerAction(QAction* action, QObject* receiver, const char* method)
{
    ASSERT_X_RETURN(action && !m_actions.contains(action));
    m_actions.insert(action, {receiver, method});
    connect(action, &QAction::triggered, this, [this, action] { onAction(action); });
    connect(action, &QObject::destroyed, this, [this, action] { m_actions.remove(action); });
}

void CActionManager::registerBoolAction(CBoolActionAbstractProxy* action, QObject* receiver, const char* method)
{
    ASSERT_X_RETURN(action && !m_boolActions.contains(action));
    m_boolActions.insert(action, {receiver, method, action->isChecked()});
    connect(new CConnectionHelper(action), &CConnectionHelper::actionTriggered, this, &CActionManager::onBoolAction);
    connect(action, &QObject::destroyed, this, [this, action] { m_boolActions.remove(action); });
}

void CActionManager::blockActions()
{
    ++m_blockCount;
    for (auto [action, receiver] : m_boolActions.asKeyValueRange())
        receiver.rememberedState = action->isChecked();
    m_timer.stop();
}

void CActionManager::unBlockActions()
{
    m_blockCount = std::max(0, m_blockCount - 1);
    m_timer.start(kDelayAfterBlock);
}

void CActionManager::onAction(QAction* action)
{
    if (m_blockCount == 0) {
        execute(m_actions.value(action));
        return;
    }
    m_lastAction = action;
    m_lastBoolAction = nullptr;
}

void CActionManager::onBoolAction(CBoolActionAbstractProxy* action, bool toggled)
{
    if (m_blockCount == 0) {
        execute(m_boolActions.value(action), Q_ARG(bool, toggled));
        return;
    }
    m_lastAction = nullptr;
    m_lastBoolAction = action;
    m_lastBoolValue = toggled;
    action->setCheckedSilently(m_boolActions.value(action).rememberedState);
}

void CActionManager::onTimer()
{
    if (m_blockCount == 0)
        callLastAction();
}

void CActionManager::callLastAction()
{
    if (QAction* const action = std::exchange(m_lastAction, nullptr)) {
        onAction(action);
    } else if (CBoolActionAbstractProxy* const toggle = std::exchange(m_lastBoolAction, nullptr)) {
        toggle->setCheckedSilently(m_lastBoolValue);
        onBoolAction(toggle, m_lastBoolValue);
    }
}

void CActionManager::execute(Receiver receiver, QGenericArgument argument)
{
    // Restarts the delay of an action that still waits.
    blockActions();
    unBlockActions();

    if (auto* const menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
        menu->hide();
    ASSERT(QMetaObject::invokeMethod(receiver.object, receiver.method, argument));
}

} // namespace ARVO_Brisav4
