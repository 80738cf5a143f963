#pragma once

#include "app/online/MixpanelStatisticHandler.h"

#include <QElapsedTimer>

struct OpticalCorrections;
struct ProcessingConfig;

/// Turns what happens in the program into usage events. The application object owns the one handler; reach it with
/// `applicationService<TesmoMixpanelStatisticHandler>()` and skip the event when that is null. GUI thread only.
class TesmoMixpanelStatisticHandler : public MixpanelStatisticHandler
{
    Q_OBJECT

public:
    enum class ToggleComparisonMethod { Button = 1, KeyboardShortcut, MiddleClick };

    /// Takes the state that the previous run of the main program left behind.
    TesmoMixpanelStatisticHandler(QString previousStatus, QObject* parent);

    /// To be called once `hardwareDataReady` has come.
    void sendApplicationStarted(bool waitForReply);
    /// Sends nothing when the previous run ended cleanly.
    void sendAbnormalTerminationStatistics();
    void sendSaverAbnormalTermination();

    /// Begins an action. The next two events belong to the action begun last.
    void sendActionStarted(const ActionStartedStatistics& action, const ProcessingConfig& config);
    void sendImageProcessed(const ImageProcessedStatistics& image, const ProcessingConfig& config);
    void sendActionEnded(const ActionEndedStatistics& action);

    void sendImageImported(const ImageImportedStatistics& image);
    void sendImageExported(const QString& destinationSoftware, quint64 imageCount);
    void sendDragAndDrop(const FileItemKindCounts& counts, bool success);
    void sendCopy(const FileItemKindCounts& counts, const QString& method);
    void sendViewInExplorer(const ViewInExplorerStatistics& view);
    void sendCafDownloaded(const CafDownloadedStatistics& module);

    virtual void sendSlideComparison(SlideComparisonMethod method, quint64 secondsElapsed, quint64 sliderMoved,
                                     bool waitForReply);
    virtual void sendToggleComparison(ToggleComparisonMethod method, quint64 secondsElapsed);

    static QString activeViewToString(ActiveView view);
    static QString triggerTypeToString(TriggerType trigger);
    static QString processingTypeToString(ProcessingOptions method);
    static QString describeOpticalCorrections(const OpticalCorrections& corrections, bool moduleApplied,
                                              ProcessingOptions method);

private:
    void sendAbnormalTermination(const QString& reason, const QString& process);
    /// Adds the view in which the action began; the batch modes have none.
    void addActiveView(EventProperties& properties) const;

    const QString m_previousStatus;
    /// Monotonic: a setting of the system's clock during the action does not move its start.
    QElapsedTimer m_actionTimer;
    QString m_actionId;
    ActiveView m_activeView = ActiveView::Lightbox;
};
