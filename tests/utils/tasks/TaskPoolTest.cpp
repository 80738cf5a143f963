/*
 * Checks in which order tasks of several jobs run on the worker they share, and what replacing,
 * clearing, stopping and destroying do to them. Tests of order first park the worker in a gate
 * task, queue the rest while nothing can start, then call runAll(), which opens the gate and waits
 * for a final task. Two semaphores pass control between the test's thread and the worker, and
 * `ran` collects what was executed.
 */
#include "utils/tasks/BaseTask.h"
#include "utils/tasks/ProcessEngineJob.h"
#include "utils/tasks/TasksListPredicate.h"

#include <arvo/Progress.h>

#include <QSemaphore>
#include <QThread>

#include <functional>
#include <new>

using testing::ElementsAre;
using testing::UnorderedElementsAre;

namespace {

class FunctionTask : public CBaseTask
{
public:
    using Body = std::function<void(Arvo::Progress&)>;

    FunctionTask(const QString& name, int priority, Body body)
        : CBaseTask(name)
        , m_priority(priority)
        , m_body(std::move(body))
    {}

    // Nothing is caught here: what the body throws leaves run() and reaches the worker.
    void run(CProcessEngineJob&, Arvo::Progress& progress) override { m_body(progress); }
    int priority() const override { return m_priority; }

private:
    int m_priority;
    Body m_body;
};

// Judges a task by its storage id alone and notes each id it was asked about, so that a test can
// also see which tasks were never offered.
struct IdStartsWith : ITasksListPredicate
{
    explicit IdStartsWith(QString prefix)
        : prefix(std::move(prefix))
    {}

    bool test(const CBaseTask&, const QVariant& storageId) override
    {
        // `asked` has no lock, which holds only while the predicate is called on the application's
        // thread.
        EXPECT_EQ(QThread::currentThread(), qApp->thread());
        asked << storageId.toString();
        return storageId.toString().startsWith(prefix);
    }

    QString prefix;
    QStringList asked;
};

class TaskPool : public testing::Test
{
protected:
    /// Keeps the worker in a task of `job` until runAll().
    void occupyWorker()
    {
        const auto body = [this](Arvo::Progress& progress) {
            entered.release();
            gate.acquire();
            ran << (progress.IsCancelled() ? "gate cancelled" : "gate");
        };
        job.addTask(std::make_unique<FunctionTask>("gate", 0, body), "gate");
        // Returns only once the worker is inside the gate task, so whatever is added next is sure
        // to wait.
        entered.acquire();
    }

    // The name doubles as the storage id. The entry left in `ran` joins name and priority: "b"
    // with 900 gives "b900".
    void add(CProcessEngineJob& to, const QString& name, int priority,
             TaskSchedulePolicy policy = TaskSchedulePolicy::Immediate)
    {
        const auto body = [=, this](Arvo::Progress& progress) {
            EXPECT_FALSE(progress.IsCancelled());
            ran << name + QString::number(priority);
        };
        to.addTask(std::make_unique<FunctionTask>(name, priority, body), name, policy);
    }

    void runAll()
    {
        const auto body = [this](Arvo::Progress&) { entered.release(); };
        // Deferred and with a higher number than the other deferred tasks, so it runs after all of
        // them. It is queued before the gate opens; its release of `entered` then means that `ran`
        // is complete.
        otherJob.addTask(std::make_unique<FunctionTask>("last", 1000, body), {}, TaskSchedulePolicy::Deferred);
        gate.release();
        entered.acquire();
    }

    // The jobs are declared last and so destroyed first; their tasks use the semaphores and the
    // list, which must outlive them.
    QSemaphore entered;
    QSemaphore gate;
    // Filled on the worker without a lock. Read it only after runAll(), whose semaphore orders the
    // writes before the reads.
    QStringList ran;
    CProcessEngineJob job{nullptr, nullptr};
    CProcessEngineJob otherJob{nullptr, nullptr};
};

TEST_F(TaskPool, RunsByPriorityThenByArrivalAndDeferredTasksLast)
{
    occupyWorker();
    add(job, "deferred", 1, TaskSchedulePolicy::Deferred);
    add(job, "slow", 905);
    add(otherJob, "b", 900);
    add(job, "a", 900);
    EXPECT_TRUE(job.hasActiveTask());
    EXPECT_FALSE(otherJob.hasActiveTask());
    EXPECT_TRUE(otherJob.hasPendingTasks());

    runAll();
    // Lower numbers go first. "b" precedes "a" at 900 because it arrived earlier, though from
    // another job; "deferred" comes last in spite of its 1.
    EXPECT_THAT(ran, ElementsAre("gate", "b900", "a900", "slow905", "deferred1"));
    EXPECT_FALSE(job.hasActiveTask() || job.hasPendingTasks());
}

TEST_F(TaskPool, ATaskReplacesAWaitingNamesakeOfAnyJobButNotTheRunningOne)
{
    occupyWorker();
    add(otherJob, "photo", 905);
    add(job, "photo", 900);
    add(job, "gate", 901);

    runAll();
    // The later "photo" ousts the one waiting in the other job. "gate901" shares its id with the
    // running task, and both run.
    EXPECT_THAT(ran, ElementsAre("gate", "photo900", "gate901"));
}

TEST_F(TaskPool, ClearingDropsOnlyTheJobsOwnWaitingMatches)
{
    occupyWorker();
    add(job, "gone", 1);
    add(job, "gone deferred", 2, TaskSchedulePolicy::Deferred);
    add(job, "kept", 3);
    add(otherJob, "guest", 4);

    IdStartsWith predicate("g");
    job.clearPendingTasks(&predicate);
    // "gate" and "guest" also begin with "g" but are not offered: one is already running, the
    // other belongs to another job.
    EXPECT_THAT(predicate.asked, UnorderedElementsAre("gone", "gone deferred", "kept"));

    runAll();
    EXPECT_THAT(ran, ElementsAre("gate", "kept3", "guest4"));
}

TEST_F(TaskPool, AStopWithoutWaitReturnsWhileTheCancelledTaskStillRuns)
{
    occupyWorker();
    add(job, "gone", 1);
    add(job, "kept", 2);

    IdStartsWith nothing("x");
    // Neither this call nor the next has a task to stop, so both must return at once. Waiting for
    // the gate task would block for good, as only runAll() opens the gate.
    job.stop(&nothing, true);
    otherJob.stopAll(true);
    IdStartsWith predicate("g");
    // Drops "gone" and cancels the running "gate", which is still held at its semaphore when the
    // call returns.
    job.stop(&predicate, false);
    EXPECT_TRUE(job.hasActiveTask());

    runAll();
    EXPECT_THAT(ran, ElementsAre("gate cancelled", "kept2"));
}

TEST_F(TaskPool, DestroyingAJobCancelsItsTaskAndWaitsUntilItIsDeleted)
{
    auto doomed = std::make_unique<CProcessEngineJob>(nullptr, nullptr);
    auto task = std::make_unique<FunctionTask>("spin", 0, [this](Arvo::Progress& progress) {
        entered.release();
        while (!progress.IsCancelled())
            QThread::yieldCurrentThread();
    });
    // Becomes null when the task is deleted, which shows that the destructor waited for the
    // deletion and not just for the cancel.
    const QPointer<CBaseTask> watched = task.get();
    doomed->addTask(std::move(task), {});
    entered.acquire();
    // Waits behind the spinning task, which ends only by a cancel; it must be dropped with its
    // job, or "never1" would appear in `ran`.
    add(*doomed, "never", 1);

    doomed.reset();
    EXPECT_TRUE(watched.isNull());
    runAll();
    EXPECT_TRUE(ran.isEmpty());
}

TEST_F(TaskPool, TheWorkerSurvivesATaskThatThrows)
{
    job.addTask(std::make_unique<FunctionTask>("bad", 0, [](Arvo::Progress&) { throw std::bad_alloc(); }), {});
    add(job, "next", 1);
    // Returns only if the worker is still taking tasks after the exception.
    runAll();
    EXPECT_THAT(ran, ElementsAre("next1"));
}

} // namespace
