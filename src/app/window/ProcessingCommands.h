#pragma once

#include "app/browser/FileDataSelectionInfoProvider.h"
#include "app/config/ProcessingConfig.h"
#include "app/hosts/ExportToApplication.h"
#include "app/photos/AbstractFileItem.h"

#include <QObject>

#include <functional>
#include <optional>

class BottomToolBar;
class CLocalDriveController;
class CProcessManager;
class OpticsModulesChoice;
class ProcessingQueueModelController;
class QWidget;
class WindowPages;

/// Turns the selection of the lightbox into work for the processing manager, and passes on what the user then asks of
/// the run. GUI thread only.
class ProcessingCommands : public QObject
{
    Q_OBJECT

public:
    using SelectionInfo = CFileDataSelectionInfoProvider::ExtendedDetailedInfoMap;

    ProcessingCommands(BottomToolBar& bar, CLocalDriveController& lightbox, ProcessingQueueModelController& queue,
                       WindowPages& pages, OpticsModulesChoice& optics);

    /// The Process command: asks for the settings and about existing outputs, then queues the raws of the selection.
    /// `origin` is a StartOrigin.
    void doLocalDriveOperation(int origin, const SelectionInfo& selection);

signals:
    /// The manager is in a run from now on, well before its first item starts.
    void runStarted();
    /// Lightroom preview only.
    void batchHandedToApplication(const ProcessingConfigForFiles& files);

private:
    struct Choices
    {
        ProcessingConfig config;
        ExportToApplication::ExportData exportData;
        bool processNow;
    };

    void connectToolBar();
    void connectQueue();

    std::optional<Choices> askForSettings(const FileItemList& raws);
    bool confirmMethod(const FileItemList& raws, ProcessingOptions method);
    int viewerOrigin() const;
    void whenCancelledRunHasEnded(std::function<void()> then);
    void startOrHold(bool startNow, int origin);
    void start(int origin);

    void onProcessButtonClicked();
    void onReturnToFBFromPreview(bool startNow, const ProcessingConfigForFiles& files,
                                 const ExportToApplication::ExportData& exportData);
    void onResumeOptimizing();
    bool confirmCancellation();
    void endWaitingBatchIfEmpty();

    QWidget* const m_window;
    CProcessManager& m_manager;
    BottomToolBar& m_bar;
    CLocalDriveController& m_lightbox;
    ProcessingQueueModelController& m_queue;
    WindowPages& m_pages;
    OpticsModulesChoice& m_optics;
};
