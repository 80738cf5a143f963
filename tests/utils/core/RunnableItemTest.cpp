/*
 * Checks the life of a runnable item: stopping, running, destruction from another thread or from
 * its own signal, and a body that throws. The item takes its body as a function, so each case can
 * decide what happens inside run(). Cases that use the global thread pool hold threads and items
 * in place with a latch or a stop flag, so that the order of events does not depend on timing.
 */
#include "utils/core/RunnableItem.h"

#include <QSignalSpy>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <functional>
#include <latch>

namespace {

// Counts the calls of doStopped and runs the function it was given, which receives the item itself
// so that it can query its state.
class Item : public CQRunnableItem
{
public:
    explicit Item(std::function<bool(Item&)> body, bool emitSignals = true)
        : CQRunnableItem(emitSignals)
        , m_body(std::move(body))
    {}

    // The wait has to be here and not in the base class: by the time a base destructor runs, the
    // body is destroyed and doRun no longer reaches this class.
    ~Item() override { stopAndWait(); }

    using CQRunnableItem::setStopFlag;
    int stops = 0;

private:
    bool doRun() override { return m_body(*this); }
    void doStopped() override { ++stops; }

    std::function<bool(Item&)> m_body;
};

// Keeps the calling thread in the body until somebody stops the item, so it must run on another
// thread than the one that stops it.
bool runUntilStopped(Item& item)
{
    waitBlocking(WaitUntil([&] { return item.stopRequired(); }));
    return true;
}

} // namespace

TEST(RunnableItem, AStoppedItemRunsOnlyAfterItsFlagIsCleared)
{
    for (const bool emitSignals : {true, false}) {
        int runs = 0;
        // The result is true only if the item already counts as started while its body runs.
        Item item([&](Item& self) { return self.isStarted() && ++runs; }, emitSignals);
        const QSignalSpy started(&item, &Item::started);
        const QSignalSpy finished(&item, &Item::finished);

        item.stop();
        // A second stop must not report again, so the count below stays at 1.
        item.stop();
        item.run();
        EXPECT_EQ(item.stops, 1);
        EXPECT_EQ(runs + started.size() + finished.size(), 0);

        item.setStopFlag(false);
        item.run();
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(started.size(), emitSignals);
        // The signal carries the body's result and whether the item was stopped. With signals off,
        // value(0) gives an empty list.
        EXPECT_EQ(finished.value(0), (emitSignals ? QVariantList{true, false} : QVariantList()));
    }
}

TEST(RunnableItem, DestructionWaitsUntilTheOtherThreadHasLeftRunAltogether)
{
    auto item = std::make_unique<Item>(runUntilStopped);
    std::atomic<bool> reportedStop = false;
    // Without a receiver object the handler runs directly on the pool's thread, inside run(),
    // which is why the flag is atomic.
    QObject::connect(item.get(), &Item::finished, [&](bool, bool stopped) {
        // Gives a destructor that waited only for the body every chance to get ahead.
        for (int i = 0; i < 200; ++i)
            QThread::yieldCurrentThread();
        reportedStop = stopped;
    });
    item->startOnPool();
    // Without this wait the item might be destroyed while still queued, and then it would never
    // send its signal.
    item->waitStartBlocking();
    item.reset();
    EXPECT_TRUE(reportedStop);
}

TEST(RunnableItem, MayBeDeletedWhileQueuedOrFromItsFinishedSignal)
{
    QThreadPool& pool = *QThreadPool::globalInstance();
    pool.setMaxThreadCount(1);
    std::latch busy(1);
    // Occupies the pool's only thread, so both items below stay queued until the latch opens.
    pool.start([&] { busy.wait(); });

    int runs = 0;
    const auto count = [&](Item&) { return ++runs > 0; };
    // The pointer is a temporary and deletes the item at the end of the statement, before it could
    // run. That is why only one run is counted.
    std::make_unique<Item>(count)->startOnPool();
    auto selfDeleting = std::make_unique<Item>(count);
    // Here the destructor runs on the very thread that is still inside run(), so its wait must not
    // wait for that thread.
    QObject::connect(selfDeleting.get(), &Item::finished, [&] { selfDeleting.reset(); });
    selfDeleting->startOnPool();

    busy.count_down();
    pool.waitForDone();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(selfDeleting);
}

TEST(RunnableItem, AThrowingBodyLeavesTheItemFinished)
{
    Item item([](Item&) -> bool { throw std::runtime_error("body"); });
    const QSignalSpy finished(&item, &Item::finished);
    // The exception passes through run() to the caller. The item must still count as finished,
    // since its destructor waits for that, but no signal is sent.
    EXPECT_THROW(item.run(), std::runtime_error);
    EXPECT_TRUE(item.isFinished());
    EXPECT_TRUE(finished.isEmpty());
}
