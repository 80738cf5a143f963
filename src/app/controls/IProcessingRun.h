#pragma once

#include <QObject>

/// What the controls need to know about the processing run. The processing manager implements it. GUI thread only.
class IProcessingRun : public QObject
{
    Q_OBJECT

public:
    /// How a run ended, counted in photos: a photo with an output that could not be written counts as failed.
    struct Outcome
    {
        qsizetype written = 0;
        qsizetype failed = 0;
        /// With those that were still waiting when the run ended.
        qsizetype total = 0;
        /// The user cancelled the whole run.
        bool cancelled = false;
        /// Of those written or failed, the photos of which the cancel kept formats from being written.
        qsizetype cutBetweenFormats = 0;
    };

    using QObject::QObject;

    virtual bool isProcessingInprogress() const = 0;
    virtual bool isPaused() const = 0;
    /// The fraction of the run that is done, 0 to 1.
    virtual double currentProgress() const = 0;
    virtual qsizetype succeededCount() const = 0;
    virtual qsizetype failedCount() const = 0;
    /// The unprocessed items of all batches.
    virtual qsizetype remainingItemsCount() const = 0;
    /// Of the latest run, once it has ended, until the next one starts.
    virtual Outcome outcome() const = 0;

signals:
    void processingStarted();
    /// The moment to tell the user how the run went, just before processingFinished(). Left out when a queue is
    /// cancelled that was never started, which leaves the outcome of the run before it.
    void resultsReady();
    void processingFinished();
    void optimizingPaused();
    void optimizingResumed();
    void nextItemIsProcessed();
    /// The counts are of the photos written and of those that failed, which optimizingError() has reported.
    void optimizingProgressChanged(qsizetype writtenCount, qsizetype totalCount, double currentProgress,
                                   qsizetype failedCount);
};
