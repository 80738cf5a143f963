#pragma once

#include "app/config/FileNaming.h"
#include "app/modes/BatchImages.h"
#include "app/online/UsageRecords.h"
#include "utils/saving/BaseBackgroundImageSaveTaskQueue.h"

#include <QElapsedTimer>
#include <QHash>
#include <QMap>
#include <QObject>
#include <QSet>

/// What is known of one source and of the output that it got last.
struct CAuxiliaryOptimizationOperatorData
{
    ImageProcessedStatistics image;
    double megapixels = 0;
    /// Of all its outputs so far.
    double processingTimeSec = 0;
};

/// The outputs of each source path, in the order they were written.
using ProcessedFiles = QMap<QString, QStringList>;

/// Processes one batch inside this process. Everything is queued on construction, where the first request begins, on a
/// thread of the queue's; signals come only from the event loop. However the batch ends, finished() comes exactly once.
/// Counts are of outputs, but for those of photos. GUI thread only.
class CAuxiliaryOptimizationOperator : public QObject
{
    Q_OBJECT

public:
    /// `modulePaths` gives the optics-module file by source path. An output that `names` lacks counts as failed.
    CAuxiliaryOptimizationOperator(const ImageList& images, const ProcessingConfig& config,
                                   const QMap<QString, QString>& modulePaths, const OutputNames& names);

    qsizetype totalCount() const { return m_totalCount; }
    qsizetype succeededCount() const { return m_succeededCount; }
    qsizetype failedCount() const { return m_failedCount; }
    /// The outputs that are over, written or failed.
    qsizetype handledCount() const { return m_succeededCount + m_failedCount; }
    /// Of photos: those given, those whose every output is over, and those whose every output was written.
    qsizetype imageCount() const { return m_imageCount; }
    qsizetype handledImageCount() const { return m_handledImages; }
    qsizetype writtenImageCount() const { return m_writtenImages; }
    bool stopped() const { return m_stopped; }
    const ProcessedFiles& processedFiles() const { return m_processedFiles; }
    const QSet<QString>& outputDirs() const { return m_outputDirs; }

    /// Teaches the time estimate what the written outputs took.
    void storeProcessingTimeStatistics(ProcessingOptions method, const ExportTypes& formats) const;

public slots:
    /// Ends the batch before it returns. Nothing is written afterwards.
    void stop();
    void pause();
    void resume();

signals:
    /// The count is of the outputs written; those that failed come by optimizationError() instead. `currentProgress`
    /// is the percentage of the output in work.
    void progressChanged(qsizetype writtenCount, qsizetype totalCount, double currentProgress);
    void optimizationSucceed(const CAuxiliaryOptimizationOperatorData& data);
    void optimizationError(const QString& strSourceFile, ImageSaveResult error);
    void finished();

private:
    void addImage(const CArvoImageWrapper& image, const ProcessingConfig& config, const QString& modulePath,
                  const OutputPaths& outputs);
    void skipOutputOf(const QString& sourcePath);
    void countOutput(const QString& sourcePath, bool written);
    void onProcessingStarted();
    void onFileProcessed(const QString&, const QString& inputFilePath, const QString& outputFilePath,
                         ImageSaveResult error);
    void onProcessingProgressChanged(const QString&, qsizetype, qsizetype totalFilesCount, double currentFileProgress);
    void finish();

    const QString m_clientId;
    ProcessedFiles m_processedFiles;
    QHash<QString, CAuxiliaryOptimizationOperatorData> m_imageStatistics;
    QSet<QString> m_outputDirs;
    struct OutputTally
    {
        qsizetype outputs = 0;
        qsizetype written = 0;
        qsizetype failed = 0;
    };
    QHash<QString, OutputTally> m_outputsBySource;
    QElapsedTimer m_sinceLastStart;
    qsizetype m_totalCount = 0;
    qsizetype m_succeededCount = 0;
    qsizetype m_failedCount = 0;
    const qsizetype m_imageCount;
    qsizetype m_handledImages = 0;
    qsizetype m_writtenImages = 0;
    bool m_stopped = false;
    bool m_finished = false;
    /// Its requests come from this process, and so do their cancels.
    BackgroundProcessing::CBaseBackgroundImageSaveTaskQueue m_queue{nullptr, {.first = {}, .between = {}}};
};
