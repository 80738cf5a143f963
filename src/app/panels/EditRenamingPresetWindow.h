#pragma once

#include "app/config/FileRenamingTagConvertor.h"
#include "utils/widgets/KTBaseDialog.h"

class ElidedTextWidget;
class QComboBox;
class QMenu;
class QModelIndex;
class RenamingPresetsModel;
class TextEditWithTokens;

/// The modal window in which a renaming pattern is composed and the presets are managed. Every change goes at once into
/// the caller's model, also when the window is cancelled; the window itself saves nothing. GUI thread only.
class EditRenamingPresetWindow : public ARVO_Brisav4::CKTBaseDialog
{
    Q_OBJECT

public:
    EditRenamingPresetWindow(const QFileInfo& sample, const QString& methodText, QWidget* parent);

    /// To be called once, before the window is run. The model must outlive the window. A row that does not exist
    /// means the first.
    void setupPresetModel(RenamingPresetsModel* presets, int row);

    int currentPresetIndex() const;
    /// Never empty: an empty composition keeps the source's name.
    QString compositionPattern() const;

    void createNewPreset(const QString& name);

private:
    QLayout* createTitleRow();
    QWidget* createEditingSection();
    QLayout* createPresetRow();
    QLayout* createTokenRows();
    QLayout* createPreviewRows();
    QMenu* createPresetsMenu();

    QModelIndex currentPreset() const;
    void onPresetChanged();
    void onCompositionChanged();
    void saveAsNewPreset();
    void restorePreset();
    void updatePreset();
    void deletePreset();

    const FileRenamingTagConvertor::FileDataForConversion m_sample;
    RenamingPresetsModel* m_presets = nullptr;

    QComboBox* m_presetChoice = nullptr;
    TextEditWithTokens* m_composition = nullptr;
    ElidedTextWidget* m_newName = nullptr;
    QAction* m_restore = nullptr;
    QAction* m_update = nullptr;
    QAction* m_delete = nullptr;
};
