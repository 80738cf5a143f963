#pragma once

#include "app/panels/SettingsPanel.h"
#include "utils/correction/OpticalCorrections.h"

class ModulesWarning;
class QCheckBox;
class QComboBox;

/// The four optical corrections. They are off and locked unless the host reports that every image has its module.
class CImportConfigOpticalCorrections : public SettingsPanel
{
    Q_OBJECT

public:
    explicit CImportConfigOpticalCorrections(QWidget* parent = nullptr);

    /// Takes a ModulesState. Becoming ready sets the switches to the saved values.
    void setModulesState(int modulesState);

    OpticalCorrections opticalCorrections() const;
    /// Locked switches stay off.
    void setOpticalCorrections(const OpticalCorrections& corrections);

    /// Writes nothing while the switches are locked.
    void saveCurrentSettings();
    void restoreSavedSettings();

signals:
    void requestModulesManager();

protected:
    void retranslate() override;

private:
    QCheckBox* addSwitch(const QString& name);
    QComboBox* addChoice(const QString& name, const QString& rowName, QCheckBox* master);
    void setSwitches(const OpticalCorrections& corrections);
    OpticalCorrections shownValues() const;

    ModulesWarning* m_warning;
    QCheckBox* m_lensSoftness = nullptr;
    QComboBox* m_softnessLevel = nullptr;
    QCheckBox* m_vignetting = nullptr;
    QCheckBox* m_chromaticAberration = nullptr;
    QCheckBox* m_distortion = nullptr;
    QComboBox* m_autoCrop = nullptr;
    bool m_modulesReady = true;
};
