#pragma once

#include "utils/widgets/KTBaseDialog.h"

class CircularProgressWidget;
class IProcessingRun;
class QLabel;
class QStackedWidget;
class QVBoxLayout;

/// The small window of the background mode. It follows a run, which outlives it, and starts no work. GUI thread only.
class DaemonWidget : public ARVO_Brisav4::CKTBaseDialog
{
    Q_OBJECT

public:
    explicit DaemonWidget(const IProcessingRun& run);

    /// Both are global rectangles. Without the icon's, the window goes to the area's bottom right corner.
    void moveNearTaskbar(const QRect& trayIconGeometry, const QRect& availableGeometry);

    /// The owner gives the time that the main window shows, so that the two never disagree.
    void setRemainingSeconds(int seconds);

signals:
    void showFullView();

protected:
    void changeEvent(QEvent* event) override;

private:
    QVBoxLayout* addPage(const QString& objectName);
    void createPages();

    void onFullViewWidgetClicked();
    void onProcessingStarted();
    void onProcessingFinished();
    void onOptimizingProgressChanged(qsizetype writtenCount, qsizetype totalCount, double currentProgress,
                                     qsizetype failedCount);
    void updateTexts();
    QString failureText() const;
    void updateCounters();

    const IProcessingRun& m_run;
    QStackedWidget* m_pages;
    CircularProgressWidget* m_ring;
    QLabel* m_toProcessLabel;
    QLabel* m_doneLabel;
    QLabel* m_processedLabel;
    QLabel* m_completedOnLabel;
    QLabel* m_idleLabel;
    QLabel* m_failedLabel;
    QLabel* m_detailsLabel;

    // Photographs of the run in progress, as its progress tells them; the run counts each output.
    qsizetype m_writtenCount = 0;
    qsizetype m_failedCount = 0;

    // Of the last run that finished.
    qsizetype m_processedCount = 0;
    qsizetype m_totalCount = 0;
    QString m_completedOn;
    /// The run ended by the user's cancel, which the done page must not call complete.
    bool m_cancelled = false;
};
