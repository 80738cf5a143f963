/*
 * Tests a predicate again and again until it holds, either yielding the processor or running the
 * thread's Qt events between tests.
 */
#include "utils/core/Waits.h"

#include "utils/core/ExcludeUserInput.h"
#include "utils/platform/Process.h"

#include <QCoreApplication>
#include <QThread>

#include <optional>

void waitBlocking(const ICustomWaitPredicate& predicate)
{
    // If the condition depends on an event of this same thread, the loop never ends;
    // waitNonBlocking() serves that case.
    while (!predicate.check())
        QThread::yieldCurrentThread();
}

void waitNonBlocking(const ICustomWaitPredicate& predicate, bool excludeUserInput)
{
    // The optional keeps the filter for the length of the wait and destroys it even if check()
    // throws.
    std::optional<CExcludeUserInpuEventsFilter> filter;
    if (excludeUserInput)
        filter.emplace(QCoreApplication::instance());
    while (!predicate.check())
        QCoreApplication::processEvents(excludeUserInput ? QEventLoop::ExcludeUserInputEvents : QEventLoop::AllEvents);
}

void waitBlockingAtomicIntValue(const QAtomicInt& value, int expected)
{
    // The test is for equality, so a counter that passes the expected number between two tests is
    // missed.
    waitBlocking(CAtomicIntWaitPredicate(value, expected));
}

void waitNonBlockingAtomicIntValue(const QAtomicInt& value, int expected, bool excludeUserInput)
{
    waitNonBlocking(CAtomicIntWaitPredicate(value, expected), excludeUserInput);
}

void setCurrentThreadName(const char* name)
{
    if (name && *name)
        Platform::nameCurrentThread(name);
}
