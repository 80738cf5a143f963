#pragma once

#include "app/config/ProcessingConfig.h"
#include "app/hosts/ExportToApplication.h"

#include <QWidget>

class IPreviewInterface;
class QAbstractItemModel;

/// The page on which settings are tried on one photograph at a time before the selection is queued. Every photograph
/// of the film strip has a configuration of its own. GUI thread only.
class ProcessingPreview : public QWidget
{
    Q_OBJECT

public:
    explicit ProcessingPreview(QWidget* parent = nullptr);
    ~ProcessingPreview() override;

    /// Opens the page on the first selected photograph, and gives every photograph the panels' present values.
    /// Model and selection source are borrowed; the latter becomes the preview interface.
    void updateForSelectedImages(QAbstractItemModel* filmStripModel, IPreviewInterface* selectionSource);
    /// Borrowed. May be null.
    void setPreviewInterface(IPreviewInterface* previewInterface);
    /// Takes a ModulesState.
    void setModulesState(int state);

signals:
    void requestClose();
    /// The files are in the processing queue already.
    void requestCloseAndRunProcessing(bool startNow, const ProcessingConfigForFiles& processingConfigForFiles,
                                      const ExportToApplication::ExportData& exportData);
    void enableAutoPreviewClicked();
    void forceShowingCafModulesPopup();

public slots:
    void onAutoUpdateProcessingPreviewSettingChanged();
};
