#pragma once

#include <QObject>

/// What the controls need to know about the processing run. The processing manager implements it. GUI thread only.
class IProcessingRun : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual bool isProcessingInprogress() const = 0;
    virtual bool isPaused() const = 0;
    /// The fraction of the run that is done, 0 to 1.
    virtual double currentProgress() const = 0;
    virtual qsizetype succeededCount() const = 0;
    virtual qsizetype failedCount() const = 0;
    /// The unprocessed items of all batches.
    virtual qsizetype remainingItemsCount() const = 0;

signals:
    void processingStarted();
    void processingFinished();
    void optimizingPaused();
    void optimizingResumed();
    void nextItemIsProcessed();
    /// The count is of the photos written; those that failed are reported by optimizingError() instead.
    void optimizingProgressChanged(qsizetype writtenCount, qsizetype totalCount, double currentProgress);
};
