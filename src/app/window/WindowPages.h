#pragma once

#include "app/browser/ControllerInterfaces.h"
#include "app/config/ProcessingConfig.h"
#include "app/hosts/ExportToApplication.h"
#include "app/photos/AbstractFileItem.h"

#include <QObject>

class CFileDataModelController;
class FilePreviewContainer;
class IProcessManager;
class ProcessingPreview;
class QueueBrowserForm;

/// Which page of the main window is up: the browser (lightbox or queue), the photo viewer or the processing preview.
/// It makes the last two, and is the window's only way to them. GUI thread only.
class WindowPages : public QObject
{
    Q_OBJECT

public:
    WindowPages(const QueueBrowserForm& form, CFileDataModelController& lightbox, const IProcessManager& manager);
    /// Deletes the two pages, which borrow from the lightbox.
    ~WindowPages() override;

    void showBrowserPage();
    void onShowProcessingQueue(bool show);

    // The photo viewer.
    bool isModePreview() const;
    /// Refused during a run.
    bool gotoPreview(const QModelIndex& index, IPreviewInterface::PreviewTrigger trigger, bool forceSplitMode);
    void closeViewer();
    /// Renders the shown photo again, for another display.
    void refreshViewer();
    void setSelectionText(const QString& text);

    // The processing preview.
    /// False when nothing is selected.
    bool showProcessingPreview();
    /// Takes a ModulesState.
    void setModulesState(int state);
    void onAutoUpdateProcessingPreviewSettingChanged();

signals:
    void queueBrowserPageShown();
    /// The processing preview has queued these files.
    void batchQueued(bool startNow, const ProcessingConfigForFiles& files,
                     const ExportToApplication::ExportData& exportData);
    void opticsModulesRequested();

private:
    void initViewer();
    void initProcessingPreview();
    void openPreviewWithTheFirstImageOfTheSelection();
    void onProcessingPreviewClosed();

    const QueueBrowserForm& m_form;
    CFileDataModelController& m_lightbox;
    const IProcessManager& m_manager;
    FilePreviewContainer* m_viewer = nullptr;
    ProcessingPreview* m_processingPreview = nullptr;
};
