/*
 * Turns a signal into a blocking call: the constructor connects it, startWaiting runs one of two
 * event loops, and the slot ends that loop.
 */
#include "utils/core/OperationCompletionWaiter.h"

#include "utils/core/Log.h"

namespace ARVO_Brisav4 {

COperationCompletionWaiter::COperationCompletionWaiter(bool blocked, QObject* parent)
    : QObject(parent)
    , m_blocked(blocked)
{}

COperationCompletionWaiter::COperationCompletionWaiter(QObject* sender, const char* signal, bool blocked,
                                                       QObject* parent)
    : COperationCompletionWaiter(blocked, parent)
{
    ASSERT(sender);
    ASSERT(signal);
    connect(sender, signal, this, SLOT(onOperationCompleted()));
}

void COperationCompletionWaiter::startWaiting()
{
    // A quit that comes before exec is forgotten, so without this check an early signal would
    // leave the loop running.
    if (m_completed)
        return;
    if (m_blocked)
        m_blockedLoop.exec();
    else
        m_loop.exec();
}

void COperationCompletionWaiter::onOperationCompleted()
{
    m_completed = true;
    m_blockedLoop.quit();
    m_loop.quit();
}

COperationCompletionWaiterWithResult::COperationCompletionWaiterWithResult(QObject* sender, const char* signal,
                                                                           bool blocked, QObject* parent)
    : COperationCompletionWaiter(blocked, parent)
{
    ASSERT(sender);
    ASSERT(signal);
    // Connected here and not through the base's public constructor, whose slot takes no argument
    // and would drop the result.
    connect(sender, signal, this, SLOT(onOperationCompleted(bool)));
}

bool COperationCompletionWaiterWithResult::isOperationSuccess() const
{
    // Asked too early, this logs and returns the initial false.
    ASSERT_X(isOperationCompleted(), "You can't be here");
    return m_success;
}

void COperationCompletionWaiterWithResult::onOperationCompleted(bool success)
{
    // Stored first, so that a completed wait has its result.
    m_success = success;
    COperationCompletionWaiter::onOperationCompleted();
}

} // namespace ARVO_Brisav4
