#include "app/processing/ProcessManager.h"

#include "app/common/SettingsManager.h"
#include "app/photos/DbManager.h"
#include "app/processing/ImageSaverClient.h"
#include "app/processing/OptimizationOperator.h"
#include "app/processing/ProcessManagerStatisticSender.h"
#include "app/processing/ProcessingQueueModel.h"
#include "utils/core/Log.h"

#include <QCoreApplication>

#include <utility>

using Statistics = CProcessManagerStatisticSender;

CProcessManager::CProcessManager()
    : m_saver(std::make_shared<ImageSaverClient>())
    , m_settingsManager(QSharedPointer<CSettingsManager>::create())
    , m_dbManager(new CDbManager(this))
{
    connect(qApp, &QCoreApplication::aboutToQuit, this, &CProcessManager::onAppAboutToBeQuit);
    connect(m_saver.get(), &ImageSaverClient::saverTerminatedAbnormally, &Statistics::sendSaverAbnormalTermination);
    connect(m_saver.get(), &ImageSaverClient::engineInitialized, this, &CProcessManager::onImageSaverEngineInitialized);
    connect(m_saver.get(), &ImageSaverClient::engineInitializationFailed, this, [this] {
        if (m_phase == Phase::AwaitingEngine)
            giveUp();
    });
}

CProcessManager::~CProcessManager() = default;

void CProcessManager::setQueueModel(ProcessingQueueModel* model)
{
    m_queue = model;
}

bool CProcessManager::isProcessingInprogress() const
{
    return m_phase != Phase::Idle && m_phase != Phase::Closed;
}

qsizetype CProcessManager::remainingItemsCount() const
{
    return m_queue ? m_queue->countUnprocessedItems() : 0;
}

bool CProcessManager::isEndingCancelledRun() const
{
    return isProcessingInprogress() && m_queue && m_queue->state() == ProcessingQueueModel::State::Cancelled;
}

QStringList CProcessManager::queuedOutputPaths() const
{
    QStringList paths;
    if (m_queue) {
        for (const ProcessingQueueItemPtr& row : m_queue->items() + m_queue->nextRunItems())
            paths += row->outputNames.values();
    }
    return paths;
}

void CProcessManager::stopImageSaver()
{
    m_saver->forceQuit();
}

bool CProcessManager::testStopImageSaver()
{
    return m_saver->crashImageSaverProcess();
}

// Commands

void CProcessManager::appendItemsToQueue(const FileItemList& items, const ProcessingConfig& config,
                                         const OutputNames& names)
{
    ASSERT_X_RETURN(m_queue, "queue must be present before starting processing!");
    m_queue->appendItems(COptimizationOperator::collectUnprocessed(items), config, names);
}

void CProcessManager::startProcessing(int actionFlags)
{
    ASSERT_X_RETURN(m_queue, "queue must be initialized before starting processing!");
    ASSERT_X_RETURN(m_phase == Phase::Idle, "Processing is in progress");
    m_run = {};
    m_announced.reset();
    m_run.actionFlags = actionFlags;
    m_run.totalCount = m_queue->rowCount();
    const ProcessingQueueItemPtr first = m_queue->firstUnprocessedItem().first;
    ASSERT_X_RETURN(first, "Item is nullptr");

    m_queue->setState(ProcessingQueueModel::State::Running);
    advanceLater();

    FileItemList queuedItems;
    for (const ProcessingQueueItemPtr& row : m_queue->items())
        queuedItems.append(row->fileItem);
    Statistics::sendActionStarted(m_run, queuedItems, first->config);
}

void CProcessManager::pauseOptimizing()
{
    LOG_DEBUG("pause");
    m_run.paused = true;
    if (m_operator)
        m_operator->pauseProcessing();
    emit optimizingPaused();
}

void CProcessManager::resumeOptimizing()
{
    LOG_DEBUG("resume");
    m_run.paused = false;
    if (m_operator)
        m_operator->resumeProcessing();
    emit optimizingResumed();
    if (std::exchange(m_startWithheld, false))
        onProcessingStarted();
}

void CProcessManager::cancelCurrentOptimizing()
{
    LOG_DEBUG("current cancel");
    m_run.currentCancelled = true;
    if (m_operator)
        m_operator->stop();
}

void CProcessManager::cancelOptimizing()
{
    LOG_DEBUG("full cancel");
    if (m_phase == Phase::Closed)
        return;
    if (m_queue)
        m_queue->setState(ProcessingQueueModel::State::Cancelled);
    // A queue that was never started leaves the outcome of the run before.
    if (isProcessingInprogress())
        m_run.outcome.cancelled = true;
    cancelCurrentOptimizing();
    // An operator that waits to hear whether its save was written ends the run when it ends.
    if (!m_operator)
        finishProcessing();
}

// From phase to phase

void CProcessManager::advanceLater()
{
    m_phase = Phase::BetweenItems;
    QMetaObject::invokeMethod(this, &CProcessManager::advance, Qt::QueuedConnection);
}

void CProcessManager::advance()
{
    if (m_phase != Phase::BetweenItems)
        return;
    if (remainingItemsCount() == 0 || m_queue->state() == ProcessingQueueModel::State::Cancelled)
        return finishProcessing();

    m_phase = Phase::LaunchingSaver;
    if (!m_run.handledItems.isEmpty())
        emit nextItemIsProcessed();
    // A wait that a cancelled run has left behind serves this run too.
    if (m_phase == Phase::LaunchingSaver && !m_launching)
        processItem();
}

/// Launches the saver for the next row, which runs at once when the saver was already there.
void CProcessManager::processItem()
{
    // After a choice to go on without the graphics card, the saver is launched again for the same row.
    const ProcessingQueueItemPtr next = m_queue ? m_queue->firstUnprocessedItem().first : nullptr;
    if (next && next != m_announced) {
        m_announced = next;
        LOG_INFO("Start processing: ", next->config);
    }

    m_launching = true;
    const ImageSaverClient::StartResult result = m_saver->startImageSaver();
    m_launching = false;
    if (m_phase != Phase::LaunchingSaver)
        return;

    switch (result) {
    case ImageSaverClient::StartResult::AlreadyConnected:
        return runOptimizationOperator();
    case ImageSaverClient::StartResult::Connected:
        m_phase = Phase::AwaitingEngine;
        return;
    case ImageSaverClient::StartResult::Failed:
        LOG_ERROR("Cannot start image processing");
        return giveUp();
    case ImageSaverClient::StartResult::Interrupted:
        // The application's end follows, and ends the run as the user's quit.
        return;
    }
}

void CProcessManager::onImageSaverEngineInitialized(bool hasCpuFallback)
{
    if (m_phase != Phase::AwaitingEngine)
        return;
    if (!hasCpuFallback)
        return runOptimizationOperator();

    m_phase = Phase::AwaitingCpuChoice;
    emit cpuFallbackReceived([this] {
        // The saver may have gone while the user thought it over.
        if (m_phase == Phase::AwaitingCpuChoice)
            advanceLater();
    });
}

/// Enters Saving with an operator that has not run yet. When the queue has emptied meanwhile, leads to the run's end.
bool CProcessManager::takeNextItem()
{
    m_row = m_queue ? m_queue->takeNextItem() : nullptr;
    if (!m_row) {
        finishProcessing();
        return false;
    }
    m_phase = Phase::Saving;
    m_run.currentCancelled = false;

    const OutputNames names{{m_row->fileItem->sourcePath(), m_row->outputNames}};
    m_operator = new COptimizationOperator(m_saver, {m_row->fileItem}, m_row->config, names, this);
    connect(m_operator, &COptimizationOperator::started, this, &CProcessManager::onProcessingStarted);
    connect(m_operator, &COptimizationOperator::finished, this, &CProcessManager::onProcessNext);
    connect(m_operator, &COptimizationOperator::progressChanged, this, &CProcessManager::onOptimizingProgressChanged);
    connect(m_operator, &COptimizationOperator::operationError, this, &CProcessManager::onOptimizingError);
    connect(m_operator, &COptimizationOperator::operationSuccess, this, &CProcessManager::onOptimizingSuccess);
    return true;
}

void CProcessManager::runOptimizationOperator()
{
    if (!takeNextItem())
        return;
    // A pause that crossed the last answer for an earlier item is still in force in the saver.
    if (!m_run.paused)
        m_operator->resumeProcessing();
    m_operator->run();
    if (m_run.paused)
        pauseOptimizing();
}

/// Fails the next item and ends the run: the items after it would wait for a saver in vain.
void CProcessManager::giveUp()
{
    if (takeNextItem())
        m_operator->fail(ImageSaveResult::eGeneralProcessingError);
    if (m_phase == Phase::BetweenItems)
        finishProcessing();
}

void CProcessManager::onProcessNext(bool, bool stopped)
{
    const ProcessingQueueItemPtr row = std::exchange(m_row, {});
    m_operator.clear();
    m_run.handledItems.append(row->fileItem);
    QStringList written(row->writtenOutputs.cbegin(), row->writtenOutputs.cend());
    written.sort();
    m_run.writtenOutputs[row->fileItem->sourcePath()] += written;
    if (m_phase != Phase::Saving)
        return;
    advanceLater();

    // A cancel between its formats leaves the photo with the outcome of those done, as its item shows it: the run's
    // counts take it among the photos written, or among those that could not be, and tell of the formats left out.
    const bool hasOutcome = row->failed || !row->writtenOutputs.isEmpty();
    const QModelIndex index = m_queue ? m_queue->indexOf(row) : QModelIndex();
    if (!index.isValid()) {
        // The row was taken out of the queue in its work. The operator has given the file back the status it had in
        // the queue, or that of the formats done.
        if (hasOutcome)
            count(*row);
        m_queue ? m_queue->unqueueFile(*row) : row->unqueueFile(true);
        // The run no longer counts the photo among those to do, though no photo may follow to say so.
        return reportProgress(0);
    }
    if (!stopped) {
        markHandled(*row, index);
        // Until now the item was counted as in work, and the last would never be counted as written.
        reportProgress(0);
    } else if (m_queue->state() != ProcessingQueueModel::State::Cancelled) {
        m_queue->removeItems({index});
    } else if (hasOutcome) {
        markHandled(*row, index);
        ++m_run.outcome.cutBetweenFormats;
        // The bar's count stays in view beside the done box, which counts the photo.
        reportProgress(0);
    }
}

void CProcessManager::count(const ProcessingQueueItem& row)
{
    ++(row.failed ? m_run.outcome.failed : m_run.outcome.written);
}

// The run counts the photo itself: the user may take its row out of the queue from now on.
void CProcessManager::markHandled(const ProcessingQueueItem& row, const QModelIndex& index)
{
    count(row);
    m_queue->setData(index, true, QueueRole::ProcessedRole);
}

void CProcessManager::finishProcessing()
{
    const bool wasStarted = std::exchange(m_phase, Phase::Idle) != Phase::Idle;
    const qsizetype remainingItems = remainingItemsCount();
    m_run.paused = false;
    m_startWithheld = false;
    if (wasStarted)
        m_run.outcome.total = m_run.outcome.written + m_run.outcome.failed + remainingItems;
    // First, so that what is queued in answer to the signals stays.
    if (m_queue)
        m_queue->clear();

    // Without a start, m_run still describes an earlier run.
    ProcessingRunState unstarted;
    unstarted.currentCancelled = true;
    Statistics::sendActionEnded(wasStarted ? m_run : unstarted, remainingItems);
    emit optimizingFinished();
    if (wasStarted)
        emit resultsReady();
    emit processingFinished();
}

void CProcessManager::onAppAboutToBeQuit()
{
    const bool wasInProgress = isProcessingInprogress();
    m_phase = Phase::Closed;
    m_run.appQuitting = true;
    if (m_operator) {
        disconnect(m_operator, &COptimizationOperator::progressChanged, this, nullptr);
        m_operator->stop();
    }
    m_saver->forceQuit();
    if (wasInProgress)
        Statistics::sendActionEnded(m_run, remainingItemsCount());
}

// Reports of the operator

void CProcessManager::onProcessingStarted()
{
    // Listeners take these signals for "running", and would offer no way to resume.
    m_startWithheld = m_run.paused;
    if (m_startWithheld)
        return;
    emit processingStarted();
    if (isProcessingInprogress())
        emit optimizingStarted();
}

void CProcessManager::onOptimizingProgressChanged(qsizetype, qsizetype, double itemProgress)
{
    if (m_run.currentCancelled)
        return;
    ASSERT_X_RETURN(m_queue, "queue must be present before progress changing!");
    if (!m_queue->indexOf(m_row).isValid())
        return;
    reportProgress(itemProgress);
}

void CProcessManager::reportProgress(double itemProgress)
{
    const IProcessingRun::Outcome& done = m_run.outcome;
    const qsizetype handled = done.written + done.failed;
    const qsizetype total = handled + m_queue->countUnprocessedItems();
    if (total == 0)
        return;
    m_run.progress = (handled + itemProgress) / total;
    emit optimizingProgressChanged(done.written, total, m_run.progress, done.failed);
}

void CProcessManager::onOptimizingSuccess(const CAbstractFileItemPtr& item, const ProcessingConfig& config,
                                          const QVariant& output)
{
    if (m_queue)
        m_queue->recordOutput(m_row, output.toString());
    ++m_run.succeededCount;
    Statistics::sendImageProcessingStatistics(item, config);
    emit itemOptimizingSucceeded(item);
}

void CProcessManager::onOptimizingError(const CAbstractFileItemPtr& item, ImageSaveResult error)
{
    if (m_queue)
        m_queue->recordFailure(m_row);
    ++m_run.failedCount;
    emit optimizingError(item->sourcePath(), error);
}
