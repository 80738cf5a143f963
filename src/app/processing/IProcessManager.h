#pragma once

#include "app/controls/IProcessingRun.h"
#include "app/photos/FileItemTypes.h"
#include "utils/saving/ImageSaveResult.h"

#include <functional>

class CDbManager;

/// The commands and the signals of a processing run. GUI thread only.
///
/// For each item come processingStarted() and optimizingStarted() when its first save begins, then its progress, a
/// success or an error for each output, and nextItemIsProcessed() unless it was the last. However a run ends, short of
/// the program's exit, optimizingFinished(), resultsReady() and processingFinished() come once, in this order, and the
/// queue is empty by then.
class IProcessManager : public IProcessingRun
{
    Q_OBJECT

public:
    using IProcessingRun::IProcessingRun;

    virtual CDbManager* dbManager() const = 0;

public slots:
    /// Empties the queue and ends the run before it returns, also one that was queued and never started.
    virtual void cancelOptimizing() = 0;
    virtual void pauseOptimizing() = 0;
    virtual void resumeOptimizing() = 0;
    /// Gives up the item in work. The run goes on with the next.
    virtual void cancelCurrentOptimizing() = 0;

signals:
    void optimizingStarted();
    /// `file` is the path of the source.
    void optimizingError(const QString& file, ImageSaveResult error);
    void optimizingFinished();
    void itemOptimizingSucceeded(const CAbstractFileItemPtr& item);
    /// The saver has to compute on the processor. The run waits until the function is called, or for a cancel.
    void cpuFallbackReceived(std::function<void()> runOptimizationOperator);
};
