#pragma once

#include "app/config/ProcessingConfig.h"
#include "app/panels/ProcessingFlags.h"
#include "app/panels/SettingsPanel.h"

class AdvancedValues;
class QAbstractButton;
class QButtonGroup;
class QPushButton;
class TimeEstimation;

/// The denoising method, its advanced values and the time that it will take. No method is chosen until the host calls
/// restoreProcessingType().
class ProcessingGroup : public SettingsPanel
{
    Q_OBJECT

public:
    explicit ProcessingGroup(QWidget* parent = nullptr);

    ProcessingOptions processingType() const;
    /// A method whose button is disabled gives way to the next simpler one. Emits nothing.
    void setProcessingType(ProcessingOptions method);

    AdvancedSettings advancedSettings() const;
    void setAdvancedSettings(const AdvancedSettings& advanced);
    /// The values that the method uses: "Luminance(40), Force details(0)".
    QString advancedSettingsSummary() const;

    /// Decides which methods are offered, and selects the saved one or the offered one that stands for it.
    void restoreProcessingType(ProcessingFlags flags);
    void restoreSavedSettings();
    /// Writes the advanced values only while they are unfolded.
    void saveCurrentSettings();

    void setEstimation(int seconds, bool available);
    void updateEstimatedTime(const ProcessingConfigForFiles& files);
    void updateEstimatedTimeForMpx(ProcessingOptions method, const ExportTypes& formats, qreal megapixels);

signals:
    /// The user clicked a method.
    void processingTypeChanged(ProcessingOptions processingType);

protected:
    void retranslate() override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* createMethodButtons();
    QAbstractButton* buttonOf(ProcessingOptions method) const;
    void onProcessingMethodSelected();
    void followMethod();
    void setAdvancedUnfolded(bool unfolded);

    QButtonGroup* m_methods;
    QPushButton* m_advancedButton = nullptr;
    AdvancedValues* m_advanced = nullptr;
    TimeEstimation* m_estimation = nullptr;
};
