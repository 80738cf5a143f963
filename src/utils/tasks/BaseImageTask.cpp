/*
 * Wraps the work on an agent in start and finish signals and connects them to a receiver. A
 * failure inside runOnAgent() can be signalled in between, and processingFinished still follows
 * it, unless an exception leaves run().
 */
#include "utils/tasks/BaseImageTask.h"

#include "utils/core/Log.h"
#include "utils/tasks/ArvoAgentProvider.h"
#include "utils/tasks/ProcessEngineJob.h"

void CBaseImageTask::run(CProcessEngineJob& job, Arvo::Progress& progress)
{
    IArvoAgentProvider* provider = selectAgentProvider(job);
    // Without a provider the run ends before any signal is emitted.
    ASSERT_X_RETURN(provider, "No agent provider for task ", name());

    if (canNotifyAboutStartFinish())
        emit processingStarted(name());
    runOnAgent(provider->agent(), progress);
    if (canNotifyAboutStartFinish())
        emit processingFinished(name());
}

void CBaseImageTask::connectSignalsToReceiver(QObject* receiver)
{
    // The signals come from the worker thread, so a receiver living on another thread gets them
    // through its event loop.
    if (!receiver || !canNotifyAboutStartFinish())
        return;
    // By name, since this library does not know the receiver's class.
    connect(this, SIGNAL(processingStarted(QString)), receiver, SLOT(onProcessingStarted(QString)));
    connect(this, SIGNAL(processingError(QString, int)), receiver, SLOT(onProcessingError(QString, int)));
    connect(this, SIGNAL(processingFinished(QString)), receiver, SLOT(onProcessingFinished(QString)));
}

IArvoAgentProvider* CBaseImageTask::selectAgentProvider(CProcessEngineJob& job)
{
    return job.defaultAgentProvider();
}
