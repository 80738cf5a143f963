#pragma once

#include "utils/correction/PixelDataPtr.h"
#include "utils/tasks/BaseTask.h"

class IArvoAgentProvider;

namespace Arvo {
class Agent;
}

/// A task that works on one image through an agent. Its virtual functions run on the pool's worker thread.
class CBaseImageTask : public CBaseTask
{
    Q_OBJECT

public:
    using CBaseTask::CBaseTask;

    void run(CProcessEngineJob& job, Arvo::Progress& progress) override;

    /// While canNotifyAboutStartFinish() holds, the receiver needs the slots onProcessingStarted(QString),
    /// onProcessingError(QString, int) and onProcessingFinished(QString).
    void connectSignalsToReceiver(QObject* receiver) override;

signals:
    void processingStarted(const QString& taskName);
    void processingError(const QString& taskName, int code);
    void processingFinished(const QString& taskName);

protected:
    virtual void runOnAgent(Arvo::Agent& agent, Arvo::Progress& progress) = 0;

    /// The job's default provider, which may be null.
    virtual IArvoAgentProvider* selectAgentProvider(CProcessEngineJob& job);

    virtual PixelDataBitDepth pixelDataBitDepth() const { return PixelDataBitDepth::Argb32; }
    virtual bool canNotifyAboutError() const { return true; }
    virtual bool canNotifyAboutStartFinish() const { return true; }
};
