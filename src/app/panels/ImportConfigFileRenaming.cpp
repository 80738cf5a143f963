#include "app/panels/ImportConfigFileRenaming.h"

#include "app/config/FileRenamingTagConvertor.h"
#include "app/config/RenamingPresetsModel.h"
#include "app/config/SavedSettings.h"
#include "app/controls/FormParts.h"
#include "app/panels/EditRenamingPresetWindow.h"
#include "app/panels/GroupHeader.h"
#include "app/panels/PanelParts.h"
#include "app/panels/RoundedCombo.h"
#include "utils/core/Log.h"
#include "utils/widgets/Layouts.h"
#include "utils/widgets/WidgetUtils.h"

#include <QCheckBox>

using namespace ARVO_Brisav4;
using FileRenamingTagConvertor::FileDataForConversion;

namespace {

constexpr char kNoSample[] = "File Data is not initialized";

} // namespace

CImportConfigFileRenaming::CImportConfigFileRenaming(QWidget* parent)
    : SettingsPanel("fileRenamingWidget", "fileRenamingHeader", parent)
    , m_presets(new RenamingPresetsModel)
    , m_master(createNamed<QCheckBox>("fileRenamingMaster", this))
{
    column()->addWidget(m_master);
    column()->addWidget(createPresetControls());
    m_presets->setParent(m_presetChoice);
    m_presetChoice->setModel(m_presets);

    const int row = m_presets->rowOrFirst(savedRenamingPresetIndex());
    m_presetChoice->setCurrentIndex(row);
    m_presets->updateTempData(row);
    m_master->setChecked(savedRenamingEnabled());
    m_controls->setEnabled(m_master->isChecked());
    CImportConfigFileRenaming::retranslate();

    connect(m_presetChoice, &QComboBox::currentIndexChanged, this,
            &CImportConfigFileRenaming::onCmbPresetsIndexChanged);
    // The combo box would choose the preset after one that goes while it is chosen; the editor chooses the one before.
    connect(m_presets, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex&, int first, int last) {
                const int chosen = m_presetChoice->currentIndex();
                if (first > 0 && chosen >= first && chosen <= last)
                    m_presetChoice->setCurrentIndex(first - 1);
            });
    connect(m_master, &QCheckBox::toggled, this, &CImportConfigFileRenaming::onFileRenamingMasterToggled);
    connect(m_edit, &QPushButton::clicked, this, &CImportConfigFileRenaming::onEditButtonPressed);
}

CImportConfigFileRenaming::~CImportConfigFileRenaming()
{
    // The combo box reports a new index when its model goes, which must not be saved.
    m_presetChoice->disconnect(this);
}

void CImportConfigFileRenaming::setPreviewSource(const QString& path, ProcessingOptions method)
{
    m_sample = std::make_unique<FileDataForConversion>(QFileInfo(path), processingOptionToString(method), 1);
    updatePreview();
}

void CImportConfigFileRenaming::setReferenceFile(const QString& path)
{
    ASSERT_X_RETURN(m_sample, kNoSample);
    m_sample->setFile(QFileInfo(path));
    updatePreview();
}

void CImportConfigFileRenaming::updatePreview()
{
    ASSERT_X_RETURN(m_sample, kNoSample);
    m_preview->setText(FileRenamingTagConvertor::convert(*m_sample, currentPattern()));
}

QString CImportConfigFileRenaming::previewSummaryText() const
{
    return m_master->isChecked() ? m_preview->text() : tr("None");
}

FileNamingConfig CImportConfigFileRenaming::namingConfig() const
{
    return makeNamingConfig(m_master->isChecked(), currentPattern());
}

void CImportConfigFileRenaming::applyNamingConfig(const FileNamingConfig& config)
{
    m_master->setChecked(config.renamingEnabled);
    const int row = m_presetChoice->findData(config.pattern, RenamingPresetsModel::PatternRole);
    if (row >= 0)
        m_presetChoice->setCurrentIndex(row);
}

void CImportConfigFileRenaming::onProcessingTypeChanged(ProcessingOptions value)
{
    ASSERT_X_RETURN(m_sample, kNoSample);
    m_sample->processingMethod = processingOptionToString(value);
    updatePreview();
}

void CImportConfigFileRenaming::retranslate()
{
    header()->setGroupName(tr("File Renaming"));
    m_master->setText(tr("File renaming"));
    m_edit->setText(tr("Edit"));
    m_previewTitle->setText(tr("File Name Preview:"));
    m_presets->retranslate();
}

QWidget* CImportConfigFileRenaming::createPresetControls()
{
    m_controls = createNamed<QWidget>("widget", this);
    m_presetChoice = createNamed<RoundedCombo>("cmbPresets", m_controls);
    m_presetChoice->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_edit = createFormButton("editButton", m_controls);
    m_previewTitle = createNamed<QLabel>("lbPreview", m_controls);
    m_preview = createNamed<ElidedTextWidget>("fileNamePreviewLine", m_controls);
    m_preview->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_preview->setMinimumHeight(15);

    QHBoxLayout* presetRow = createRow(nullptr, {0, 0, 0, 4}, 6);
    presetRow->addWidget(m_presetChoice, 1);
    presetRow->addWidget(m_edit);

    QVBoxLayout* rows = createColumn(nullptr, {}, 2);
    rows->addLayout(presetRow);
    rows->addWidget(m_previewTitle);
    rows->addWidget(m_preview);
    createIndentedRow(m_controls)->addLayout(rows);
    return m_controls;
}

QString CImportConfigFileRenaming::currentPattern() const
{
    return usablePattern(m_presetChoice->currentData(RenamingPresetsModel::PatternRole).toString());
}

void CImportConfigFileRenaming::onCmbPresetsIndexChanged(int index)
{
    saveRenamingPresetIndex(index);
    if (index != m_presets->editedRow())
        m_presets->updateTempData(index);
    updatePreview();
}

void CImportConfigFileRenaming::onFileRenamingMasterToggled(bool value)
{
    m_controls->setEnabled(value);
    saveRenamingEnabled(value);
}

void CImportConfigFileRenaming::onEditButtonPressed()
{
    ASSERT_X_RETURN(m_sample, kNoSample);
    EditRenamingPresetWindow editor(m_sample->fileInfo, m_sample->processingMethod, this);
    editor.setupPresetModel(m_presets, m_presetChoice->currentIndex());
    if (editor.exec() == QDialog::Accepted)
        m_presetChoice->setCurrentIndex(editor.currentPresetIndex());
    else
        m_presets->updateTempData(m_presetChoice->currentIndex());

    m_presets->saveIfModified();
    m_presetChoice->update();
    updatePreview();
}
