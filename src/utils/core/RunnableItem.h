#pragma once

#include "utils/core/Waits.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QObject>
#include <QRunnable>
#include <QThread>

#include <atomic>
#include <memory>

/// Adds to a runnable a stop flag, a count of the threads inside its body, and waits for them. Any thread.
///
/// An item is "started" only while a thread is inside the body, and "finished" at all other times, also before it has
/// ever run. So the start waits suit only a body that is known to be about to run, and to last.
template <typename Base>
class CRunnableItem : public Base
{
public:
    /// Also true on a thread that was asked to interrupt, and while the application closes down.
    virtual bool stopRequired() const
    {
        return stopFlag() || QThread::currentThread()->isInterruptionRequested() || QCoreApplication::closingDown();
    }

    bool isStarted() const { return entriesCounter() > 0; }
    bool isFinished() const { return entriesCounter() == 0; }

    void waitStartBlocking() const { waitBlocking(untilStarted(true)); }
    void waitFinishBlocking() const { waitBlocking(untilStarted(false)); }
    void waitStartNonBlocking(bool excludeUserInput) const { waitNonBlocking(untilStarted(true), excludeUserInput); }
    void waitFinishNonBlocking(bool excludeUserInput) const { waitNonBlocking(untilStarted(false), excludeUserInput); }

    void waitExecuteBlocking() const
    {
        waitStartBlocking();
        waitFinishBlocking();
    }

    void waitExecuteNonBlocking(bool excludeUserInput) const
    {
        waitStartNonBlocking(excludeUserInput);
        waitFinishNonBlocking(excludeUserInput);
    }

    ~CRunnableItem() override { waitFinishBlocking(); }

protected:
    int entriesCounter() const { return m_entries.loadAcquire(); }
    void enterExcecutableSection() { m_entries.ref(); }
    void leaveExcecutableSection() { m_entries.deref(); }

    bool stopFlag() const { return m_stop; }
    /// Returns the earlier value. Clear the flag to run a stopped item again.
    bool setStopFlag(bool stop) { return m_stop.exchange(stop); }

private:
    auto untilStarted(bool started) const
    {
        return WaitUntil([this, started] { return isStarted() == started; });
    }

    QAtomicInt m_entries;
    std::atomic<bool> m_stop = false;
};

/// A unit of work that runs on a pool thread, or on the caller's through run(), and that any thread may stop.
///
/// Every subclass calls stopAndWait() first thing in its destructor: by the time this class's destructor runs, the
/// members that doRun() uses are gone. A slot connected to `finished` may delete the item; doRun() may not.
class CQRunnableItem : public QObject, public CRunnableItem<QRunnable>
{
    Q_OBJECT

public:
    ~CQRunnableItem() override;

    /// Queues one run on the global pool, for an item that has an owner: the pool never deletes it, and the owner
    /// may at any time, even while the run is still queued. QThreadPool::start is for items that the pool deletes.
    void startOnPool(int priority = 0);

public slots:
    /// Does nothing, and emits nothing, when a stop is required already.
    void run() override;
    /// Does not wait for the body.
    void stop();

signals:
    void started();
    void finished(bool bOk = true, bool bStopped = false);

protected:
    explicit CQRunnableItem(bool emitSignals = true, QObject* parent = nullptr);

    bool emitSignals() const { return m_emitSignals; }

    /// The work. Tests stopRequired() wherever it can give up, and returns whether it succeeded.
    virtual bool doRun() = 0;
    /// Called on the thread that stops the item, once each time the stop flag gets set.
    virtual void doStopped() {}

    /// Stops the item for good and returns once every other thread has left run() altogether.
    void stopAndWait();

private:
    class Gate;
    void runBody();

    const bool m_emitSignals;
    std::shared_ptr<Gate> m_gate;
};
