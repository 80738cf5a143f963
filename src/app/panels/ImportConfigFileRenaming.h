#pragma once

#include "app/panels/SettingsPanel.h"
#include "utils/correction/ProcessingOptions.h"
#include "utils/saving/FileNamingConfig.h"

#include <memory>

class ElidedTextWidget;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class RenamingPresetsModel;

namespace FileRenamingTagConvertor {
struct FileDataForConversion;
}

/// How the outputs are named. The switch and the chosen preset are saved as they change; a pattern that was edited but
/// not stored in a preset lasts as long as the panel.
class CImportConfigFileRenaming : public SettingsPanel
{
    Q_OBJECT

public:
    explicit CImportConfigFileRenaming(QWidget* parent = nullptr);
    ~CImportConfigFileRenaming() override;

    /// The image whose new name is shown. The preview and the editor need it.
    void setPreviewSource(const QString& path, ProcessingOptions method);
    void setReferenceFile(const QString& path);
    void updatePreview();
    QString previewSummaryText() const;

    FileNamingConfig namingConfig() const;
    /// The selection stays when no preset has the pattern.
    void applyNamingConfig(const FileNamingConfig& config);

public slots:
    void onProcessingTypeChanged(ProcessingOptions value);

protected:
    void retranslate() override;

private:
    QWidget* createPresetControls();
    QString currentPattern() const;
    void onCmbPresetsIndexChanged(int index);
    void onFileRenamingMasterToggled(bool value);
    void onEditButtonPressed();

    RenamingPresetsModel* m_presets;
    std::unique_ptr<FileRenamingTagConvertor::FileDataForConversion> m_sample;
    QCheckBox* m_master;
    QWidget* m_controls = nullptr;
    QComboBox* m_presetChoice = nullptr;
    QPushButton* m_edit = nullptr;
    QLabel* m_previewTitle = nullptr;
    ElidedTextWidget* m_preview = nullptr;
};
