#pragma once

#include <QAtomicInt>

#include <utility>

// Waits for a condition that another thread or a queued event makes true. None has a time-out.

struct ICustomWaitPredicate
{
    /// True when the wait is over.
    virtual bool check() const = 0;
    virtual ~ICustomWaitPredicate() = default;
};

/// Makes a predicate of a function: waitBlocking(WaitUntil([&] { return queue.isEmpty(); })).
template <typename Condition>
class WaitUntil final : public ICustomWaitPredicate
{
public:
    explicit WaitUntil(Condition condition)
        : m_condition(std::move(condition))
    {}

    bool check() const override { return m_condition(); }

private:
    Condition m_condition;
};

class CAtomicIntWaitPredicate final : public ICustomWaitPredicate
{
public:
    CAtomicIntWaitPredicate(const QAtomicInt& value, int expected)
        : m_value(value)
        , m_expected(expected)
    {}

    bool check() const override { return m_value.loadAcquire() == m_expected; }

private:
    const QAtomicInt& m_value;
    int m_expected;
};

/// Yields between tests and processes no events.
void waitBlocking(const ICustomWaitPredicate& predicate);

/// Processes events between tests, so the caller's objects may be re-entered.
void waitNonBlocking(const ICustomWaitPredicate& predicate, bool excludeUserInput);

void waitBlockingAtomicIntValue(const QAtomicInt& value, int expected);
void waitNonBlockingAtomicIntValue(const QAtomicInt& value, int expected, bool excludeUserInput);

/// Names the calling thread for debuggers. A null or empty name does nothing.
void setCurrentThreadName(const char* name);
