#pragma once

#include "app/config/FileNaming.h"
#include "app/processing/FileItemOperator.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSet>

#include <chrono>
#include <memory>

class ImageSaverClient;

/// Has the saver write every output of its items, and records on them what comes of it. operationSuccess() carries
/// the output's path. After run(), fail() or stop(), whatever happens, finished() comes exactly once, with the items in
/// their final state, and the operator deletes itself. After stop() during a save, finished() waits until the saver has
/// heard the cancel, and an output that it wrote before that counts as written. A saver of the client's own that has
/// not heard it within 2 s is ended, and what it had named counts; another program's is waited for as long as the
/// client waits for it. The client must serve no other operator meanwhile. GUI thread only.
class COptimizationOperator : public CFileItemOperator
{
    Q_OBJECT

public:
    COptimizationOperator(std::shared_ptr<ImageSaverClient> saver, const FileItemList& items,
                          const ProcessingConfig& config, const OutputNames& names, QObject* parent);
    ~COptimizationOperator() override;

    /// How long a stop during a save waits for the saver to show that it heard the cancel before it ends it: 2 s unless
    /// set. Answers the value before. A test whose saver is to hear the cancel sets it beyond what a loaded machine can
    /// take.
    static std::chrono::milliseconds setCancelHeardTimeout(std::chrono::milliseconds timeout);

    /// The raw files among the items.
    static FileItemList collectUnprocessed(const FileItemList& items);

    /// In place of run(), when there is no saver: reports one error for each item.
    void fail(ImageSaveResult error);

    bool pauseProcessing();
    bool resumeProcessing();

signals:
    /// `currentProgress` runs from 0 to 1 over all outputs.
    void progressChanged(qsizetype processedCount, qsizetype totalCount, double currentProgress);

protected:
    bool doRun() override;
    void doStopped() override;

private:
    bool hasEnded() const { return state() == eFinished || state() == eStopped; }
    void startToProcess(CAbstractFileItem& item);
    void recordFailure(const CAbstractFileItemPtr& item, ImageSaveResult error);
    void storeProcessingTime() const;
    void finish(OperatorState endState);
    void finishStopped();

    void onImageSaveStarted(const QFileInfo& inputPath);
    void onImageSaveComplete(const QFileInfo& inputPath, const QFileInfo& outputPath);
    void onImageSaveError(const QFileInfo& input, ImageSaveResult error);
    void onProgressChanged(qsizetype processedCount, qsizetype totalCount, double currentProgress, double processedMpx,
                           double totalMpx);
    void onBackgroundProcessingFinished();

    const std::shared_ptr<ImageSaverClient> m_saver;
    const ProcessingConfig m_config;
    const OutputNames m_names;

    /// The item of the output that the saver has started and not yet answered.
    CAbstractFileItemPtr m_currentItem;
    double m_lastProgress = 0;
    bool m_hasStarted = false;
    bool m_hasFailed = false;
    bool m_wasPaused = false;
    /// The requests sent whose output has been neither written nor failed.
    qsizetype m_unanswered = 0;
    /// Those with an output that could not be written: they stay failed whatever their other outputs do.
    QSet<const CAbstractFileItem*> m_failedItems;
    /// How long each item's work has taken, up to its latest output. The items' time stamps follow the wall clock,
    /// which may be set, or stand still while the computer sleeps, in the middle of a photo.
    struct Timing
    {
        QElapsedTimer sinceStart;
        double seconds = 0;
    };
    QHash<const CAbstractFileItem*, Timing> m_timings;
};
