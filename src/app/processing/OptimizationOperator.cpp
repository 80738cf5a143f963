#include "app/processing/OptimizationOperator.h"

#include "app/config/ProcessingEstimationManager.h"
#include "app/processing/ImageSaverClient.h"
#include "app/processing/SaveRequests.h"
#include "utils/core/Log.h"

#include <QTimer>

#include <algorithm>
#include <chrono>
#include <utility>

using namespace std::chrono_literals;

namespace {

/// The saver hears a cancel at once unless it has hung or was stopped. Until the operator ends, the run stays in
/// progress.
constexpr std::chrono::milliseconds kCancelHeardTimeout = 2s;
std::chrono::milliseconds g_cancelHeardTimeout = kCancelHeardTimeout;

SaveSource saveSourceOf(const CAbstractFileItem& item)
{
    return {.path = item.sourcePath(),
            .megapixels = item.megapixels(),
            .opticsModulePath = item.opticalModulePath().value_or(QString()),
            .hasEmbeddedDigitalZoom = item.hasEmbeddedDigitalZoom(),
            .hasDigitalZoomValue = item.attribute(faDigitalZoomWidth).canConvert<int>()};
}

void clearProcessingTimes(CAbstractFileItem& item)
{
    item.clearAttribute(faProcessingStartTime, false);
    item.clearAttribute(faProcessingEndTime, false);
}

bool hasProcessingTimes(const CAbstractFileItem& item)
{
    return item.attribute(faProcessingStartTime).isValid() && item.attribute(faProcessingEndTime).isValid();
}

} // namespace

COptimizationOperator::COptimizationOperator(std::shared_ptr<ImageSaverClient> saver, const FileItemList& items,
                                             const ProcessingConfig& config, const OutputNames& names, QObject* parent)
    : CFileItemOperator(collectUnprocessed(items), parent)
    , m_saver(std::move(saver))
    , m_config(config)
    , m_names(names)
{
    ASSERT(m_saver);
}

COptimizationOperator::~COptimizationOperator()
{
    // The owner may be half destroyed.
    blockSignals(true);
    stopAndWait();
}

std::chrono::milliseconds COptimizationOperator::setCancelHeardTimeout(std::chrono::milliseconds timeout)
{
    return std::exchange(g_cancelHeardTimeout, timeout);
}

FileItemList COptimizationOperator::collectUnprocessed(const FileItemList& items)
{
    FileItemList raws;
    for (const CAbstractFileItemPtr& item : items) {
        ASSERT_X(item && item->isRawSource(), "Invalid type for operator");
        if (item && item->isRawSource() && !item->sourcePath().isEmpty())
            raws.append(item);
    }
    return raws;
}

bool COptimizationOperator::doRun()
{
    ASSERT_X_RETURN_VALUE(state() == eIdle, false, "An operator runs only once");
    // Without a request there would be no reply to end it.
    if (items().isEmpty() || m_config.outputFormats.isEmpty()) {
        fail(ImageSaveResult::eGeneralProcessingError);
        return false;
    }
    // The saver would read the file that has taken the photo's name, and correct it with the photo's optics module and
    // zoom. Added again, the new file gets an item of its own.
    bool isReplaced = false;
    for (const CAbstractFileItemPtr& item : items()) {
        if (!item->isStillItsFile(QFileInfo(item->sourcePath()))) {
            LOG_ERROR("The file is no longer the one that was added: ", item->sourcePath());
            isReplaced = true;
        }
    }
    if (isReplaced) {
        fail(ImageSaveResult::eInputImageAccessError);
        return false;
    }

    setState(eRunning);
    using Client = ImageSaverClient;
    using Self = COptimizationOperator;
    connect(m_saver.get(), &Client::imageSaveStarted, this, &Self::onImageSaveStarted);
    connect(m_saver.get(), &Client::imageSaveComplete, this, &Self::onImageSaveComplete);
    connect(m_saver.get(), &Client::imageSaveError, this, &Self::onImageSaveError);
    connect(m_saver.get(), &Client::progressChanged, this, &Self::onProgressChanged);
    connect(m_saver.get(), &Client::backgroundProcessingFinished, this, &Self::onBackgroundProcessingFinished);

    for (const CAbstractFileItemPtr& item : items())
        startToProcess(*item);
    return true;
}

void COptimizationOperator::startToProcess(CAbstractFileItem& item)
{
    item.setProcessingMethod(m_config.processingType);
    item.setProcessedInThisRun(false);
    item.clearProgress(true);
    clearProcessingTimes(item);
    savePreviousState(item);

    const SaveSource source = saveSourceOf(item);
    ASSERT_X(m_names.contains(source.path), "No filenames for item!");
    for (const auto& request : makeSaveRequests(source, m_config, m_names.value(source.path))) {
        m_saver->processFile(source.path, request.outputPath, request.parameters, request.customMetadata,
                             request.megapixels, request.jpegQuality, request.tiffQuality, request.opticsModulePath,
                             request.exportType, request.namingConfig);
        ++m_unanswered;
    }
}

void COptimizationOperator::fail(ImageSaveResult error)
{
    ASSERT_X_RETURN(state() == eIdle, "The operator has run");
    m_hasFailed = true;
    for (const CAbstractFileItemPtr& item : items())
        recordFailure(item, error);
    finish(eFinished);
}

bool COptimizationOperator::pauseProcessing()
{
    m_wasPaused = true;
    return m_saver->pauseProcessing();
}

bool COptimizationOperator::resumeProcessing()
{
    return m_saver->resumeProcessing();
}

void COptimizationOperator::doStopped()
{
    if (state() != eRunning)
        return finish(eStopped);
    m_saver->disconnect(this);
    // Until the saver has heard the cancel, it may still give an output its name. That output is the item's as any
    // other, lest the run say that a file was not written that is there.
    if (!m_saver->cancelProcessing())
        return finishStopped();
    using Client = ImageSaverClient;
    using Self = COptimizationOperator;
    connect(m_saver.get(), &Client::droppedInputWritten, this, &Self::onImageSaveComplete);
    connect(m_saver.get(), &Client::cancelSettled, this, &Self::finishStopped);
    // A saver that names an output once the run has ended would leave on disk what the run said it did not write. One
    // that has not heard the cancel by now is given up, and what it has named is known before the run ends.
    QTimer::singleShot(g_cancelHeardTimeout, this, [this] {
        if (!hasEnded())
            m_saver->endSaverDeafToCancel();
    });
}

void COptimizationOperator::finishStopped()
{
    // When every output has been answered after all, the stop has cut nothing short.
    finish(m_unanswered > 0 ? eStopped : eFinished);
}

void COptimizationOperator::onImageSaveStarted(const QFileInfo& inputPath)
{
    const CAbstractFileItemPtr item = itemByPath(inputPath);
    ASSERT_X_RETURN(item, "Bug");
    m_currentItem = item;

    // A cancel during a later output goes back to the outcome of the one before it.
    if (!hasPreviousState(*item))
        savePreviousState(*item);
    if (!item->attribute(faProcessingStartTime).isValid()) {
        item->setAttribute(faProcessingStartTime, QDateTime::currentDateTimeUtc(), false);
        Timing& timing = m_timings[item.get()] = {};
        timing.sinceStart.start();
    }
    item->clearAttribute(faProcessingEndTime, false);
    item->setAttribute(faProgress, 0.0, false);
    if (!m_failedItems.contains(item.get()))
        item->setLastError(ImageSaveResult::eNoError);
    item->setProcessingStatus(psProcessing, true);

    if (!std::exchange(m_hasStarted, true))
        emit started();
}

void COptimizationOperator::onImageSaveComplete(const QFileInfo& inputPath, const QFileInfo& outputPath)
{
    const CAbstractFileItemPtr item = itemByPath(inputPath);
    ASSERT_X_RETURN(item, "Bug");
    m_currentItem.reset();
    --m_unanswered;

    clearPreviousState(*item);
    item->clearAttribute(faOutputIsBuddy, false);
    item->setAttribute(faProcessedPath, outputPath.absoluteFilePath(), false);
    item->setAttribute(faProgress, 1.0, false);
    item->setAttribute(faProcessingEndTime, QDateTime::currentDateTimeUtc(), false);
    if (Timing& timing = m_timings[item.get()]; timing.sinceStart.isValid())
        timing.seconds = timing.sinceStart.nsecsElapsed() / 1e9;
    if (m_failedItems.contains(item.get())) {
        item->setProcessingStatus(psFailed, true);
    } else {
        item->setProcessingStatus(psProcessed, true);
        item->setLastError(ImageSaveResult::eNoError);
    }
    item->setProcessedInThisRun(true);
    emit operationSuccess(item, m_config, outputPath.absoluteFilePath());
}

void COptimizationOperator::onImageSaveError(const QFileInfo& input, ImageSaveResult error)
{
    const CAbstractFileItemPtr item = itemByPath(input);
    ASSERT_X_RETURN(item, "Bug");
    m_currentItem.reset();
    --m_unanswered;
    recordFailure(item, error);
}

void COptimizationOperator::recordFailure(const CAbstractFileItemPtr& item, ImageSaveResult error)
{
    m_hasFailed = true;
    m_failedItems.insert(item.get());
    clearProcessingTimes(*item);
    m_timings.remove(item.get());
    clearPreviousState(*item);
    item->clearProgress(true);
    item->setLastError(error);
    item->setProcessingStatus(psFailed, true);
    LOG_ERROR("Image saving error ", imageSaveResultToStr(error), " for input file: ", item->sourcePath());
    emit operationError(item, error);
}

void COptimizationOperator::onProgressChanged(qsizetype processedCount, qsizetype totalCount, double currentProgress,
                                              double processedMpx, double totalMpx)
{
    // Any other report belongs to earlier requests: the saver tells of its empty queue only after its last answer.
    if (!m_currentItem)
        return;
    if (totalMpx == 0)
        return finish(eFinished);

    const double fraction = totalMpx > 0 ? std::clamp(processedMpx / totalMpx, 0.0, 1.0) : 0.0;
    if (std::exchange(m_lastProgress, fraction) == fraction)
        return;
    m_currentItem->setAttribute(faProgress, currentProgress / 100, true);
    emit progressChanged(processedCount, totalCount, fraction);
}

void COptimizationOperator::onBackgroundProcessingFinished()
{
    finish(eFinished);
}

void COptimizationOperator::finish(OperatorState endState)
{
    if (hasEnded())
        return;
    setState(endState);
    m_saver->disconnect(this);

    if (const CAbstractFileItemPtr unanswered = std::exchange(m_currentItem, {})) {
        unanswered->setAttribute(faProgress, 0.0, false);
        restorePreviousState(*unanswered);
    }
    // Only undisturbed work tells how long the whole combination of formats takes.
    if (endState == eFinished && !m_hasFailed && !m_wasPaused)
        storeProcessingTime();

    const auto isProcessed = [](const CAbstractFileItemPtr& item) { return item->processingStatus() == psProcessed; };
    emit progressChanged(std::ranges::count_if(items(), isProcessed), items().size(), 1.0);
    emit finished(!m_hasFailed, endState == eStopped);
    disconnect();
    deleteLater();
}

void COptimizationOperator::storeProcessingTime() const
{
    double megapixels = 0;
    double seconds = 0;
    for (const CAbstractFileItemPtr& item : items()) {
        const double itemSeconds = m_timings.value(item.get()).seconds;
        if (hasProcessingTimes(*item) && itemSeconds > 0) {
            megapixels += item->megapixels();
            seconds += itemSeconds;
        }
    }
    CProcessingEstimationManager::updateStoredMpxProcessingStatistic(megapixels, seconds, m_config.processingType,
                                                                     m_config.outputFormats);
}
