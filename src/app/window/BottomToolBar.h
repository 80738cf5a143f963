#pragma once

#include "app/window/QueueBrowserToolBar.h"
#include "utils/saving/ImageSaveResult.h"

#include <QTimer>

#include <functional>

class IProcessManager;
class ProgressWidgetProcessBase;
class QPushButton;
class QSpacerItem;

/// The strip under the lightbox: the queue button, the progress of the run and the two Process buttons. It follows the
/// processing manager but never calls it: the user's wishes leave as signals. GUI thread only.
///
/// The progress area is there from the announcement of a batch until shortly after its end, or for as long as it holds
/// errors that the user has not seen.
class BottomToolBar : public CQueueBrowserToolBar
{
    Q_OBJECT

public:
    enum Status : quint32 {
        Ready = 0, ///< A batch has been announced, or nothing runs.
        Processing = 1,
        CancelRequested = 2,
        Cancelled = 3, ///< Ended by a cancel, with items left and without an error.
        Finished = 4,
        Paused = 5, ///< By the user, or queued and not started.
    };

    explicit BottomToolBar(QWidget* parent = nullptr);

    /// Until this is called, the buttons emit nothing.
    void follow(const IProcessManager& manager);

    /// Announces a batch. One that is running or paused keeps the display.
    void setProgressData(qint64 totalCount, double estimatedSeconds);
    /// Needs an announced batch.
    void setStatus(Status status);
    Status status() const { return m_status; }

    /// Asked before the cancel button has any effect.
    void setCancelCallback(std::function<bool()> callback) { m_confirmCancellation = std::move(callback); }
    /// Does what the cancel button does, without asking.
    void requestCancel();

    void setProcessButtonsEnabled(bool enabled);
    void retranslate();

    /// Down to what it needs with the progress's texts cut, so that a window that holds it fits a small screen.
    QSize minimumSizeHint() const override;

signals:
    void cancelOptimizing();
    void pauseOptimizing();
    void resumeOptimizing();
    void operationFinished();
    void showProcessingQueue(bool show);
    void processButtonClicked();
    void processWithPreviewButtonClicked();
    void remainingTimeChanged(uint remainingSecs);

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool hasOpenBatch() const;
    int roomGivenUpWhenShort() const;
    void updateShortOfRoom();
    QString queueButtonText() const;
    void createProgressWidget();
    void clearProgressArea();
    void updateQueueButtonText();

    void onCancelOptimizing();
    void onPauseOptimizing();
    void onResumeOptimizing();

    void onOptimizingStarted();
    void onOptimizingProgressChanged(qsizetype writtenCount, qsizetype totalCount, double progress,
                                     qsizetype failedCount);
    void onOptimizingError(const QString& file, ImageSaveResult error);
    void onOptimizingFinished();
    void onProcessingFinished();
    void hideProgressControls();
    void onOptimizeErrorDialogShown();

    QPushButton* const m_queueButton;
    QWidget* const m_progressContainer;
    QPushButton* const m_previewButton;
    QPushButton* const m_processButton;
    /// Owned by the layout.
    QSpacerItem* const m_gapAfterProgress;
    ProgressWidgetProcessBase* m_progress = nullptr;
    /// Whether the progress's texts give way and the queue button shows its icon alone.
    bool m_shortOfRoom = false;

    /// The manager that follow() was given, which outlives the bar.
    const IProcessManager* m_manager = nullptr;
    Status m_status = Ready;
    qint64 m_totalCount = 0;
    double m_estimatedSeconds = 0;
    bool m_clockStarted = false;
    /// The fraction of the run that was last reported.
    QTimer m_hideTimer;
    std::function<bool()> m_confirmCancellation;
};
