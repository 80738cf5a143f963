#pragma once

#include <QObject>
#include <QPointer>
#include <QVariant>

#include <memory>

class CBaseTask;
class CEngineTaskPool;
class IArvoAgentProvider;
class ITasksListPredicate;

enum class TaskSchedulePolicy {
    /// Queued at once.
    Immediate = 0,
    /// Held back until the pool has nothing else to run.
    Deferred = 3,
};

/// One client's share of the engine task pool. Use it from the thread it lives on. Where a predicate is null, every
/// task of the job matches.
class CProcessEngineJob : public QObject
{
    Q_OBJECT

public:
    /// The provider and the receiver are not owned and may be null.
    CProcessEngineJob(IArvoAgentProvider* defaultAgentProvider, QObject* receiver, QObject* parent = nullptr);
    /// Stops the job's tasks and waits for the running one.
    ~CProcessEngineJob() override;

    IArvoAgentProvider* defaultAgentProvider() const { return m_defaultAgentProvider; }

    /// The task replaces the first waiting task of the same name, of whichever job. Predicates get the storage id.
    void addTask(std::unique_ptr<CBaseTask> task, const QVariant& storageId,
                 TaskSchedulePolicy policy = TaskSchedulePolicy::Immediate);

    /// Drops the matching tasks that have not started. They emit nothing.
    void clearPendingTasks(ITasksListPredicate* predicate = nullptr);

    /// Also cancels the running task if it matches; with `wait`, returns only when that one has ended.
    void stop(ITasksListPredicate* predicate, bool wait);
    void stopAll(bool wait);

    bool hasActiveTask() const;
    /// Queued and deferred tasks both count.
    bool hasPendingTasks() const;

private:
    IArvoAgentProvider* const m_defaultAgentProvider;
    const QPointer<QObject> m_receiver;
    const std::shared_ptr<CEngineTaskPool> m_pool;
};
