#include "utils/core/ExcludeUserInput.h"

#include <QEvent>
#include <QThread>
#include <QTimer>

#include <algorithm>

namespace {

constexpr QEvent::Type kUserInputEvents[] = {
    QEvent::MouseButtonPress,
    QEvent::MouseButtonRelease,
    QEvent::MouseButtonDblClick,
    QEvent::KeyPress,
    QEvent::KeyRelease,
    QEvent::FocusIn,
    QEvent::FocusOut,
    QEvent::Enter,
    QEvent::Close,
    QEvent::ShortcutOverride,
    QEvent::Shortcut,
    QEvent::DragEnter,
    QEvent::DragMove,
    QEvent::DragLeave,
    QEvent::Drop,
    QEvent::GraphicsSceneMouseMove,
    QEvent::GraphicsSceneMousePress,
    QEvent::GraphicsSceneMouseRelease,
    QEvent::GraphicsSceneMouseDoubleClick,
    QEvent::GraphicsSceneContextMenu,
    QEvent::GraphicsSceneDragEnter,
    QEvent::GraphicsSceneDragMove,
    QEvent::GraphicsSceneDragLeave,
    QEvent::GraphicsSceneDrop,
    QEvent::NonClientAreaMouseButtonPress,
    QEvent::NonClientAreaMouseButtonRelease,
    QEvent::NonClientAreaMouseButtonDblClick,
};

} // namespace

// Not the target's child: filters live on the stack, and Qt forgets a destroyed one by itself.
CExcludeUserInpuEventsFilter::CExcludeUserInpuEventsFilter(QObject* target)
{
    if (!target)
        return;
    if (target->thread() == QThread::currentThread())
        target->installEventFilter(this);
    else if (target != QCoreApplication::instance())
        qWarning("Logic error: can't install event filter in different thread");
}

bool CExcludeUserInpuEventsFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (!watched || !event || std::ranges::count(kUserInputEvents, event->type()) == 0)
        return false;
    event->ignore();
    return true;
}

CExcludeUserInpuEventLoop::CExcludeUserInpuEventLoop(QObject* inputTarget, QObject* parent)
    : QObject(parent)
    , m_inputTarget(inputTarget)
{}

int CExcludeUserInpuEventLoop::exec(int nQuitTimeout)
{
    if (isRunning())
        return -1;

    const CExcludeUserInpuEventsFilter filter(m_inputTarget);
    QTimer timeout;
    timeout.setSingleShot(true);
    connect(&timeout, &QTimer::timeout, this, &CExcludeUserInpuEventLoop::quit);
    if (nQuitTimeout > 0)
        timeout.start(nQuitTimeout);
    return m_loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void CExcludeUserInpuEventLoop::exit(int returnCode)
{
    if (isRunning())
        m_loop.exit(returnCode);
}
