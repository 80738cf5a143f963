#pragma once

#include "app/config/FileNaming.h"
#include "app/processing/IProcessManager.h"
#include "app/processing/ProcessingRunState.h"
#include "utils/core/Singleton.h"

#include <QPointer>
#include <QSharedPointer>

#include <memory>

class COptimizationOperator;
class ImageSaverClient;
class ISettingsManager;
class ProcessingQueueModel;
struct ProcessingQueueItem;

/// Works through the processing queue, one item at a time, with the saver process. GUI thread only.
///
///     Idle               startProcessing() leads to BetweenItems
///     BetweenItems       to LaunchingSaver, or to Idle when no row is left or the queue was cancelled
///     LaunchingSaver     to Saving when a saver is ready, to AwaitingEngine for a new one; without one the run ends
///     AwaitingEngine     to Saving or AwaitingCpuChoice; when the saver ends instead, the item fails and the run ends
///     AwaitingCpuChoice  to BetweenItems when the user agrees
///     Saving             to BetweenItems when the operator has finished
///     Closed             for good, once the program is about to quit
///
/// BetweenItems is left only from the event loop, never inside a command or a reply of the saver. A row is taken only
/// on entering Saving, so the queue may change freely during every wait. A cancel leads from any phase to Idle; from
/// Saving once the operator has ended, as it waits for the saver to hear the cancel.
class CProcessManager : public IProcessManager, public Singleton<CProcessManager>
{
    Q_OBJECT

public:
    /// Nothing can be queued or started without one.
    void setQueueModel(ProcessingQueueModel* model);

    /// Queues the raw files among the items. A run in progress takes them too, but for one that was cancelled and ends
    /// once it has heard what its saver wrote: the batch is the next run's. None is started.
    void appendItemsToQueue(const FileItemList& items, const ProcessingConfig& config, const OutputNames& names);
    /// Returns at once, with the run in progress. Takes a combination of StartOrigin values.
    void startProcessing(int actionFlags);

    /// The outputs of every row, started or not: the names that a new batch must not take.
    QStringList queuedOutputPaths() const;

    bool isProcessingInprogress() const override;
    /// The run in progress was cancelled, and ends soon.
    bool isEndingCancelledRun() const;
    bool isPaused() const override { return m_run.paused; }
    double currentProgress() const override { return m_run.progress; }
    qsizetype succeededCount() const override { return m_run.succeededCount; }
    qsizetype failedCount() const override { return m_run.failedCount; }
    qsizetype remainingItemsCount() const override;
    Outcome outcome() const override { return m_run.outcome; }
    bool isCurrentCancelled() const { return m_run.currentCancelled; }
    qsizetype totalCount() const { return m_run.totalCount; }
    const FileItemList& handledItems() const { return m_run.handledItems; }
    const QMap<QString, QStringList>& writtenOutputs() const { return m_run.writtenOutputs; }

    CDbManager* dbManager() const override { return m_dbManager; }
    QSharedPointer<ISettingsManager> settingsManager() const { return m_settingsManager; }
    ImageSaverClient& saverClient() const { return *m_saver; }

    /// The next item starts a new saver. An item in work fails.
    void stopImageSaver();
    /// Makes the saver crash. False when the command could not be sent.
    bool testStopImageSaver();

public slots:
    void cancelOptimizing() override;
    void pauseOptimizing() override;
    void resumeOptimizing() override;
    void cancelCurrentOptimizing() override;

private:
    friend class Singleton<CProcessManager>;

    enum class Phase { Idle, BetweenItems, LaunchingSaver, AwaitingEngine, AwaitingCpuChoice, Saving, Closed };

    CProcessManager();
    ~CProcessManager() override;

    void advanceLater();
    void advance();
    void processItem();
    void onImageSaverEngineInitialized(bool hasCpuFallback);
    bool takeNextItem();
    void runOptimizationOperator();
    void giveUp();
    void finishProcessing();
    void onAppAboutToBeQuit();

    void onProcessingStarted();
    void onOptimizingProgressChanged(qsizetype, qsizetype, double itemProgress);
    /// The run's progress with the row in work at that fraction.
    void reportProgress(double itemProgress);
    void onOptimizingSuccess(const CAbstractFileItemPtr& item, const ProcessingConfig& config, const QVariant& output);
    void onOptimizingError(const CAbstractFileItemPtr& item, ImageSaveResult error);
    void onProcessNext(bool, bool stopped);
    void count(const ProcessingQueueItem& row);
    void markHandled(const ProcessingQueueItem& row, const QModelIndex& index);

    const std::shared_ptr<ImageSaverClient> m_saver;
    const QSharedPointer<ISettingsManager> m_settingsManager;
    CDbManager* const m_dbManager;
    QPointer<ProcessingQueueModel> m_queue;

    Phase m_phase = Phase::Idle;
    ProcessingRunState m_run;
    // Set while Saving. The row may have left the queue.
    std::shared_ptr<ProcessingQueueItem> m_row;
    QPointer<COptimizationOperator> m_operator;
    /// The row whose start was logged last in this run.
    std::shared_ptr<ProcessingQueueItem> m_announced;
    /// The wait for a new saver is on the stack. It may outlast the run that began it.
    bool m_launching = false;
    /// An item's start crossed the pause command, and is announced on resuming.
    bool m_startWithheld = false;
};
