/*
 * Gives one client its own view of the shared task pool: calls pass `this` along, by which the
 * pool tells this job's tasks from others.
 */
#include "utils/tasks/ProcessEngineJob.h"

#include "utils/core/Log.h"
#include "utils/tasks/BaseTask.h"
#include "utils/tasks/EngineTaskPool.h"

#include <utility>

CProcessEngineJob::CProcessEngineJob(IArvoAgentProvider* defaultAgentProvider, QObject* receiver, QObject* parent)
    : QObject(parent)
    , m_defaultAgentProvider(defaultAgentProvider)
    , m_receiver(receiver)
    , m_pool(CEngineTaskPool::shared())
{}

CProcessEngineJob::~CProcessEngineJob()
{
    // The running task is given a reference to this job, so the job must not go before that task
    // has ended.
    stopAll(true);
}

void CProcessEngineJob::addTask(std::unique_ptr<CBaseTask> task, const QVariant& storageId, TaskSchedulePolicy policy)
{
    ASSERT_X_RETURN(task, "Task is nullptr");
    // Must come before add(), after which the worker may already be running or deleting the task.
    task->connectSignalsToReceiver(m_receiver);
    // An object that lives on no thread may be deleted from any.
    task->moveToThread(nullptr);
    m_pool->add({this, std::move(task), storageId, policy == TaskSchedulePolicy::Deferred});
}

void CProcessEngineJob::clearPendingTasks(ITasksListPredicate* predicate)
{
    m_pool->dropWaiting(this, predicate);
}

void CProcessEngineJob::stop(ITasksListPredicate* predicate, bool wait)
{
    m_pool->stop(this, predicate, wait);
}

void CProcessEngineJob::stopAll(bool wait)
{
    stop(nullptr, wait);
}

bool CProcessEngineJob::hasActiveTask() const
{
    return m_pool->isRunningTaskOf(this);
}

bool CProcessEngineJob::hasPendingTasks() const
{
    return m_pool->hasWaitingTaskOf(this);
}
