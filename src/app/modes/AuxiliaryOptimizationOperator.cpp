/*
 * Turns the photos of a batch into save requests and books what the save queue reports about them.
 * A start report restarts the clock, a result goes into the counts and the tally of its source
 * path, and a progress report with nothing left ends the batch. Outputs without a name never reach
 * the queue and are booked as failed while the batch is being built. The three ways to end, a
 * queue that has run empty, a stop and a batch with nothing to queue, meet in one function that
 * acts only the first time.
 */
#include "app/modes/AuxiliaryOptimizationOperator.h"

#include "app/config/FileRenamingTagConvertor.h"
#include "app/config/ProcessingEstimationManager.h"
#include "app/processing/SaveRequests.h"
#include "utils/core/Log.h"
#include "utils/correction/ArvoImageWrapper.h"
#include "utils/correction/CEConversions.h"
#include "utils/correction/CEImageInfo.h"
#include "utils/saving/IpcCommand.h"

#include <utility>

using Arvo::Metadata::TagId;
using BackgroundProcessing::ImageProcessingData;
using SaveQueue = BackgroundProcessing::CBaseBackgroundImageSaveTaskQueue;

namespace {

constexpr double kSecondsPerDay = 86400;

// Tags that are missing become 0 or the fallback text, so the record can always be filled. Without
// a shot date the age is 0 as well, since secsTo() gives 0 for an invalid time. The cast keeps
// fractions of a day: a photo shot 36 hours ago gives 129600 / 86400 = 1.5.
ImageProcessedStatistics describeShot(const CArvoImageWrapper& image, ProcessingOptions method)
{
    const Arvo::MetadataPtr metadata = image.metadata();
    const auto real = [&](TagId id) { return metadata->Get<double>(id).value_or(0); };
    const auto text = [&](TagId id, const std::string& fallback) {
        return QString::fromStdString(FileRenamingTagConvertor::getTagString(*metadata, id, fallback));
    };
    const auto date = metadata->Get<Arvo::Metadata::DateTime>(TagId::ShotDate);
    const QDateTime shot = date ? ARVO_Brisav4::metadataDateTimeToQDateTime(*date) : QDateTime();

    return {.daysSinceShot = static_cast<double>(shot.secsTo(QDateTime::currentDateTimeUtc())) / kSecondsPerDay,
            .iso = metadata->Get<int>(TagId::Iso).value_or(0),
            .shutterSpeed = real(TagId::ExposureTime),
            .aperture = real(TagId::FNumber),
            .exposureCompensation = real(TagId::ExposureBias),
            .meteringMode = text(TagId::MeteringMode, "Unknown"),
            .isRaw = image.isRaw(),
            .exposureProgram = text(TagId::ExposureProgram, {}),
            .processingType = method};
}

} // namespace

CAuxiliaryOptimizationOperator::CAuxiliaryOptimizationOperator(const ImageList& images, const ProcessingConfig& config,
                                                               const QMap<QString, QString>& modulePaths,
                                                               const OutputNames& names)
    : m_clientId(ClientInfoCommand::generateClientId())
    , m_imageCount(images.size())
{
    using Self = CAuxiliaryOptimizationOperator;
    // Connected before the first request is added, so that no report of the queue can be missed.
    connect(&m_queue, &SaveQueue::processingStarted, this, &Self::onProcessingStarted);
    connect(&m_queue, &SaveQueue::fileProcessed, this, &Self::onFileProcessed);
    connect(&m_queue, &SaveQueue::progressChanged, this, &Self::onProcessingProgressChanged);

    ASSERT_X(!images.isEmpty(), "Source images list is empty");
    LOG_INFO("Start processing: ", config);
    for (const auto& image : images)
        addImage(*image, config, modulePaths.value(image->sourcePath()), names.value(image->sourcePath()));

    // A queue that never had a request never reports that it has run empty.
    if (m_queue.isEmpty())
        QMetaObject::invokeMethod(this, &Self::finish, Qt::QueuedConnection);
}

void CAuxiliaryOptimizationOperator::addImage(const CArvoImageWrapper& image, const ProcessingConfig& config,
                                              const QString& modulePath, const OutputPaths& outputs)
{
    const QString path = image.sourcePath();
    m_outputDirs.insert(config.getOutputDirPath(QFileInfo(path)));

    // The record is filled before the address of its zoom field is handed out below; assigning it
    // later would wipe what was stored there. The reference holds because nothing else is inserted
    // into this hash meanwhile.
    CAuxiliaryOptimizationOperatorData& record = m_imageStatistics[path];
    record = {describeShot(image, config.processingType), BatchImages::megapixelsOf(image)};
    const SaveSource source{.path = path,
                            .megapixels = record.megapixels,
                            .opticsModulePath = modulePath,
                            .hasEmbeddedDigitalZoom =
                                CeUtils::hasEmbeddedDigitalZoom(image.metadata(), &record.image.zoom),
                            .hasDigitalZoomValue = image.metadata()->Get<int>(TagId::Width).has_value(),
                            .metadata = image.metadata()};

    QList<ImageProcessingData> requests = makeSaveRequests(source, config, outputs);
    // The full number of outputs must be known before the loop books a failure. If the first of
    // three outputs has no name, the tally stands at 1 of 3; counted one by one, it would read 1
    // of 1 and the photo would pass as handled too early.
    m_outputsBySource[path].outputs += requests.size();
    for (ImageProcessingData& request : requests) {
        // Unnamed outputs count too, so that written and failed outputs together can reach the
        // total.
        ++m_totalCount;
        if (request.outputPath.isEmpty()) {
            skipOutputOf(path);
            continue;
        }
        // Pausing and resuming address requests by this id, so it is set before the request is
        // moved into the queue.
        request.clientId = m_clientId;
        m_queue.addTask(QSharedPointer<ImageProcessingData>::create(std::move(request)));
    }
}

void CAuxiliaryOptimizationOperator::skipOutputOf(const QString& sourcePath)
{
    LOG_ASSERTION("ASSERT_X_CONTINUE", "No output file name generated. Skipping file!");
    // The counts change at once, while the signal waits for the event loop. The path is captured
    // by value because the caller's string may be gone by then.
    ++m_failedCount;
    countOutput(sourcePath, false);
    // Nobody is connected yet.
    QMetaObject::invokeMethod(
        this, [this, sourcePath] { emit optimizationError(sourcePath, ImageSaveResult::eGeneralProcessingError); },
        Qt::QueuedConnection);
}

// A photo counts as written once all its outputs are, and as handled once none of them is left to do.
void CAuxiliaryOptimizationOperator::countOutput(const QString& sourcePath, bool written)
{
    OutputTally& tally = m_outputsBySource[sourcePath];
    ++(written ? tally.written : tally.failed);
    if (tally.written + tally.failed != tally.outputs)
        return;
    // Reached when the last output is booked. With three outputs, two written and one failed, the
    // photo is handled but not written.
    ++m_handledImages;
    if (tally.failed == 0)
        ++m_writtenImages;
}

void CAuxiliaryOptimizationOperator::storeProcessingTimeStatistics(ProcessingOptions method,
                                                                   const ExportTypes& formats) const
{
    // Sums only photos with a written output for every format. With two formats, a 24-megapixel
    // photo that got both in 6 seconds counts in full, while a 12-megapixel one that got a single
    // file adds neither its size nor its time.
    double megapixels = 0;
    double seconds = 0;
    for (const auto& [path, outputs] : m_processedFiles.asKeyValueRange()) {
        // The estimate is kept for the formats together.
        if (outputs.size() < formats.size())
            continue;
        const CAuxiliaryOptimizationOperatorData record = m_imageStatistics.value(path);
        megapixels += record.megapixels;
        seconds += record.processingTimeSec;
    }
    CProcessingEstimationManager::updateStoredMpxProcessingStatistic(megapixels, seconds, method, formats);
}

void CAuxiliaryOptimizationOperator::stop()
{
    // Set before finish(), so that whoever receives finished() can already tell a stop from a
    // normal end.
    m_stopped = true;
    m_queue.clear();
    // The queue answers only when it had a request in work.
    finish();
}

void CAuxiliaryOptimizationOperator::pause()
{
    m_queue.pause(m_clientId);
}

void CAuxiliaryOptimizationOperator::resume()
{
    m_queue.resume(m_clientId);
}

void CAuxiliaryOptimizationOperator::onProcessingStarted()
{
    m_sinceLastStart.start();
}

void CAuxiliaryOptimizationOperator::onFileProcessed(const QString&, const QString& inputFilePath,
                                                     const QString& outputFilePath, ImageSaveResult error)
{
    // A failed output adds no time and no path, which keeps it out of the time estimate.
    if (error != ImageSaveResult::eNoError) {
        ++m_failedCount;
        countOutput(inputFilePath, false);
        LOG_ERROR("Could not process file \"", inputFilePath, "\", error code: ", imageSaveResultToStr(error));
        emit optimizationError(inputFilePath, error);
        return;
    }

    ++m_succeededCount;
    countOutput(inputFilePath, true);
    m_processedFiles[inputFilePath].append(outputFilePath);
    CAuxiliaryOptimizationOperatorData& record = m_imageStatistics[inputFilePath];
    // Adds up over the outputs of a source: 2.5 and then 1.5 seconds make 4. The file size below
    // is replaced instead.
    record.processingTimeSec += static_cast<double>(m_sinceLastStart.nsecsElapsed()) / 1e9;
    record.image.outputFileSize = QFileInfo(outputFilePath).size();
    emit optimizationSucceed(record);
}

void CAuxiliaryOptimizationOperator::onProcessingProgressChanged(const QString&, qsizetype, qsizetype totalFilesCount,
                                                                 double currentFileProgress)
{
    // The queue's own counts take in the failed outputs, and leave out those that never had a name.
    if (totalFilesCount == 0)
        finish();
    else
        emit progressChanged(m_succeededCount, m_totalCount, currentFileProgress);
}

void CAuxiliaryOptimizationOperator::finish()
{
    // The flag is set before anything is emitted, so a slot that calls stop() in answer, or a late
    // report from the queue, changes nothing.
    if (std::exchange(m_finished, true))
        return;
    // Sent ahead of finished() so that listeners hold the final count. After failures it stays
    // below the total, such as 8 of 10.
    emit progressChanged(m_succeededCount, m_totalCount, 1.0);
    emit finished();
}
