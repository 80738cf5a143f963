#pragma once

#include "app/hosts/ExportToApplication.h"
#include "app/panels/SettingsPanel.h"

class CustomAppSelectionComboBox;
class QCheckBox;

/// Which application gets the results, if any. The switch for the raw files is saved as it changes.
class CImportConfigExport : public SettingsPanel
{
    Q_OBJECT

public:
    explicit CImportConfigExport(QWidget* parent = nullptr);

    ExportToApplication::ExportData exportData() const;
    /// Either nothing is exported, or the chosen application is there.
    bool isConfigurationValid() const;

    void saveSelectedApplication();
    void restoreSavedSettings();

signals:
    void validityChanged(bool isConfigurationValid);

protected:
    void retranslate() override;

private:
    bool isExportEnabled() const;

    CustomAppSelectionComboBox* m_chooser;
    QCheckBox* m_rawFilesToo;
};
