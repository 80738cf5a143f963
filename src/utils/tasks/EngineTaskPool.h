#pragma once

#include "utils/tasks/CancelFlag.h"

#include <QVariant>

#include <condition_variable>
#include <list>
#include <memory>
#include <mutex>

class CBaseTask;
class CProcessEngineJob;
class ITasksListPredicate;
class QThread;

/// Runs the tasks of all jobs one at a time, by priority, on one worker thread. Safe from any thread; clients reach it
/// through CProcessEngineJob.
class CEngineTaskPool
{
public:
    struct Entry
    {
        CProcessEngineJob* job = nullptr;
        std::unique_ptr<CBaseTask> task;
        QVariant storageId;
        bool deferred = false;
    };

    /// The process's pool. It lives as long as a job holds it, so its thread is gone before the engine is released.
    static std::shared_ptr<CEngineTaskPool> shared();
    ~CEngineTaskPool();

    void add(Entry entry);
    void dropWaiting(const CProcessEngineJob* job, ITasksListPredicate* predicate);
    void stop(const CProcessEngineJob* job, ITasksListPredicate* predicate, bool wait);
    bool isRunningTaskOf(const CProcessEngineJob* job) const;
    bool hasWaitingTaskOf(const CProcessEngineJob* job) const;

private:
    using Entries = std::list<Entry>;

    CEngineTaskPool();

    void work();
    void runGuarded(const Entry& entry);

    // These two need the mutex held. What they return is deleted after it has been released.
    Entries takeWaiting(const CProcessEngineJob* job, ITasksListPredicate* predicate);
    Entry takeNext();

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    Entries m_waiting;
    /// Its task is null while it is being deleted, its job when the worker is idle.
    Entry m_running;
    quint64 m_endedCount = 0;
    bool m_closing = false;
    CancelFlag m_cancelRunning;
    std::unique_ptr<QThread> m_worker;
};
