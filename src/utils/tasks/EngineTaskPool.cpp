/*
 * Runs queued tasks one by one on a single worker thread. Callers change the shared queue under
 * m_mutex and work() takes the next entry from it; m_changed wakes the worker for new entries or
 * closing, and a waiting stop() when a task has ended. The mutex is not held while a task runs or
 * is destroyed.
 */
#include "utils/tasks/EngineTaskPool.h"

#include "utils/core/Log.h"
#include "utils/tasks/BaseTask.h"
#include "utils/tasks/TasksListPredicate.h"

#include <arvo/Progress.h>

#include <QThread>

#include <algorithm>
#include <exception>
#include <utility>

namespace {

bool matches(const CEngineTaskPool::Entry& entry, const CProcessEngineJob* job, ITasksListPredicate* predicate)
{
    if (entry.job != job)
        return false;
    return !predicate || (entry.task && predicate->test(*entry.task, entry.storageId));
}

} // namespace

std::shared_ptr<CEngineTaskPool> CEngineTaskPool::shared()
{
    static std::mutex mutex;
    // The weak pointer keeps nothing alive: the pool ends with its last holder, and the next call
    // starts a new one.
    static std::weak_ptr<CEngineTaskPool> current;

    const std::lock_guard lock(mutex);
    std::shared_ptr<CEngineTaskPool> pool = current.lock();
    if (!pool) {
        pool.reset(new CEngineTaskPool);
        current = pool;
    }
    return pool;
}

CEngineTaskPool::CEngineTaskPool()
    : m_worker(QThread::create(&CEngineTaskPool::work, this))
{
    m_worker->setObjectName(QStringLiteral("EngineTaskPool"));
    m_worker->start();
}

CEngineTaskPool::~CEngineTaskPool()
{
    {
        const std::lock_guard lock(m_mutex);
        m_closing = true;
    }
    m_changed.notify_all();
    m_worker->wait();
}

void CEngineTaskPool::add(Entry entry)
{
    // Declared before the lock, so the replaced task is destroyed after the mutex is released. The
    // new task joins the end of the queue instead of taking the old place.
    Entries replaced;
    const std::lock_guard lock(m_mutex);
    const auto namesake =
        std::ranges::find_if(m_waiting, [&](const Entry& other) { return entry.task->hasSameName(*other.task); });
    if (namesake != m_waiting.end())
        replaced.splice(replaced.end(), m_waiting, namesake);
    m_waiting.push_back(std::move(entry));
    m_changed.notify_all();
}

void CEngineTaskPool::dropWaiting(const CProcessEngineJob* job, ITasksListPredicate* predicate)
{
    Entries dropped;
    const std::lock_guard lock(m_mutex);
    dropped = takeWaiting(job, predicate);
}

void CEngineTaskPool::stop(const CProcessEngineJob* job, ITasksListPredicate* predicate, bool wait)
{
    Entries dropped;
    std::unique_lock lock(m_mutex);
    dropped = takeWaiting(job, predicate);
    if (!matches(m_running, job, predicate))
        return;

    m_cancelRunning.set();
    // A task that stops its own job must not wait, as the worker would be waiting for itself.
    const bool stopsItself = QThread::currentThread() == m_worker.get();
    // The count shows that this task ended even if the worker has already begun another: with 7
    // before, 8 ends the wait.
    if (wait && !stopsItself)
        m_changed.wait(lock, [this, before = m_endedCount] { return m_endedCount != before; });
}

bool CEngineTaskPool::isRunningTaskOf(const CProcessEngineJob* job) const
{
    const std::lock_guard lock(m_mutex);
    return m_running.job == job;
}

bool CEngineTaskPool::hasWaitingTaskOf(const CProcessEngineJob* job) const
{
    const std::lock_guard lock(m_mutex);
    return std::ranges::find(m_waiting, job, &Entry::job) != m_waiting.end();
}

void CEngineTaskPool::work()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_closing || !m_waiting.empty(); });
        if (m_closing)
            return;
        m_running = takeNext();
        // Cleared under the same lock that sets m_running, so a stop() aimed at this task comes
        // afterwards and is not lost.
        m_cancelRunning.set(false);

        lock.unlock();
        runGuarded(m_running);
        lock.lock();

        // Freeing a decoded image takes a moment, for which no caller should be locked out.
        std::unique_ptr<CBaseTask> ended = std::move(m_running.task);
        lock.unlock();
        ended.reset();
        lock.lock();

        // The job stays set until the task is deleted, so stopAll(true) returns only after the
        // deletion.
        m_running = {};
        ++m_endedCount;
        m_changed.notify_all();
    }
}

void CEngineTaskPool::runGuarded(const Entry& entry)
{
    Arvo::Progress progress(&m_cancelRunning);
    try {
        entry.task->run(*entry.job, progress);
    } catch (const std::exception& error) {
        LOG_ERROR("Task ", entry.task->name(), " failed: ", error.what());
    }
}

CEngineTaskPool::Entries CEngineTaskPool::takeWaiting(const CProcessEngineJob* job, ITasksListPredicate* predicate)
{
    Entries taken;
    for (auto next = m_waiting.begin(); next != m_waiting.end();) {
        // Advances first, because splice() moves the node to the other list and its successor
        // changes with it.
        const auto entry = next++;
        if (matches(*entry, job, predicate))
            taken.splice(taken.end(), m_waiting, entry);
    }
    return taken;
}

CEngineTaskPool::Entry CEngineTaskPool::takeNext()
{
    if (std::ranges::all_of(m_waiting, &Entry::deferred)) {
        for (Entry& entry : m_waiting)
            entry.deferred = false;
    }
    // Deferred entries sort last: (false, 5) comes before (true, 1). Among equals min_element()
    // gives the first, which keeps the order of arrival. The queue must not be empty, which the
    // wait in work() ensures.
    const auto next = std::ranges::min_element(
        m_waiting, {}, [](const Entry& entry) { return std::pair(entry.deferred, entry.task->priority()); });
    Entry entry = std::move(*next);
    m_waiting.erase(next);
    return entry;
}
