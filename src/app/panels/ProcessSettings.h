#pragma once

#include "app/hosts/ExportToApplication.h"
#include "app/panels/ProcessingFlags.h"
#include "app/panels/SettingsPanels.h"
#include "utils/widgets/KTBaseDialog.h"

#include <QPointer>

#include <vector>

class IProcessingRun;
class SettingsEditor;
class SettingsSummary;
enum class SettingsPage;

/// The modal dialog between choosing images and processing them: a summary of the settings, beside which either half
/// of them is edited. It saves on Apply only; the caller reads it after an accept. GUI thread only.
class ProcessSettings : public ARVO_Brisav4::CKTBaseDialog
{
    Q_OBJECT

public:
    /// `modulesState` is a ModulesState; `referenceFile` is the image whose new name is shown.
    ProcessSettings(const std::vector<qreal>& mpxPerPhoto, int modulesState, ProcessingFlags flags,
                    const QString& referenceFile, QWidget* parent);
    ~ProcessSettings() override;

    /// "Process Now" is not offered when the dialog is shown while this run is in progress.
    void setProcessingRun(const IProcessingRun* run) { m_run = run; }

    bool isProcessNow() const { return m_processNow; }
    ProcessingOptions processingType() const;
    /// Every value of the panels.
    ProcessingConfig processingConfig() const;
    ExportToApplication::ExportData exportData() const;

public slots:
    void addToQueue();
    void processNow();
    void applyEdit();
    void cancelEdit();
    void onProcessingTypeChanged();

signals:
    /// The user asked for the optics-module manager. The dialog has been rejected.
    void signalRequestModulesManager();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void connectParts();
    void enterEditMode(SettingsPage page);
    void leaveEditMode();
    void fitToEditor();
    void saveCurrentPage();
    void updateApplyButton();
    void updateSizeEstimate();
    void onModulesManagerRequested();
    void dimParent();

    const std::vector<qreal> m_mpxPerPhoto;
    const int m_modulesState;
    bool m_processNow = true;
    const IProcessingRun* m_run = nullptr;

    QWidget* m_background;
    SettingsPanels m_panels;
    SettingsSummary* m_summary;
    SettingsEditor* m_editor;
    QPointer<QWidget> m_overlay;
};
