#pragma once

#include "app/common/TaskBarManager.h"
#include "utils/correction/ProcessingOptions.h"
#include "utils/saving/ImageSaveResult.h"
#include "utils/widgets/KTBaseDialog.h"

#include <QSet>

class CAuxiliaryOptimizationOperator;
class ProgressWidgetProcessDialog;

/// The modal window of a batch that another program started; it also shows the progress on the task bar. It only
/// displays and reports clicks, and stays until it is told that the batch has ended. GUI thread only.
class CAuxiliaryProgressProcessingDialog : public ARVO_Brisav4::CKTBaseDialog
{
    Q_OBJECT

public:
    /// The method chooses the explanation of the estimate.
    CAuxiliaryProgressProcessingDialog(qint64 imageCount, double estimatedSeconds, ProcessingOptions method);

    /// Before it is shown.
    void setOutputDirs(const QSet<QString>& outputDirs);

    /// The counts, of those written and of those that failed, may be of outputs: the user sees them as images.
    /// `progress` is the percentage of the whole batch.
    void setProgressValues(qsizetype processedCount, qsizetype totalCount, double progress, qsizetype failedCount = 0);
    /// Shows the progress of a batch of this process: the bar moves on over failed outputs too, and the counts are of
    /// photos, a photo being written once all its outputs are.
    void follow(const CAuxiliaryOptimizationOperator& run);
    /// Each reason is shown once for a photo, whichever of its outputs it kept from being written.
    void setImageError(const QString& strSourceFile, ImageSaveResult error);

public slots:
    /// The batch has ended. After errors the dialog stays for the user to read them.
    void accept() override;
    /// Escape and the window system's close command: a forced close while the batch runs.
    void reject() override;
    void forceClose();

signals:
    /// The batch is to be given up. It comes at most once, and never after accept().
    void forciblyClosed();
    void cancelClicked();
    void pauseClicked();
    void resumeClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void addEstimationHelp(ProcessingOptions method);
    void onPauseClicked();
    void onResumeClicked();

    const qint64 m_imageCount;
    ProgressWidgetProcessDialog* m_progress;
    CTaskBarManager m_taskBar;
    /// Ended, or given up.
    bool m_batchOver = false;
};
