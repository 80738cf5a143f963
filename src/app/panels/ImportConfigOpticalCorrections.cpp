#include "app/panels/ImportConfigOpticalCorrections.h"

#include "app/config/SavedSettings.h"
#include "app/panels/GroupHeader.h"
#include "app/panels/ModulesWarning.h"
#include "app/panels/PanelParts.h"
#include "app/panels/PanelToolTips.h"
#include "app/panels/ProcessingFlags.h"
#include "utils/widgets/WidgetUtils.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>

using namespace ARVO_Brisav4;
using AutoCrop = OpticalCorrections::AutoCrop;
using LensSoftness = OpticalCorrections::LensSoftness;

namespace {

template <typename Enum>
void addItemsUpTo(QComboBox* comboBox, Enum last)
{
    for (int value = 0; value <= static_cast<int>(last); ++value)
        comboBox->addItem({}, QVariant::fromValue(static_cast<Enum>(value)));
}

template <typename Enum>
void setItemTexts(QComboBox* comboBox, QString (*textOf)(Enum))
{
    for (int index = 0; index < comboBox->count(); ++index)
        comboBox->setItemText(index, textOf(comboBox->itemData(index).value<Enum>()));
}

template <typename Enum>
void select(QComboBox* comboBox, Enum value)
{
    comboBox->setCurrentIndex(comboBox->findData(QVariant::fromValue(value)));
}

} // namespace

CImportConfigOpticalCorrections::CImportConfigOpticalCorrections(QWidget* parent)
    : SettingsPanel("opticalCorrectionsWidget", "groupHeader", parent)
    , m_warning(createNamed<ModulesWarning>("noCafsWarningWidget", this))
{
    header()->setToolTipAction(new ToolTipOpticalCorrections(this));
    column()->setSpacing(8);
    column()->addWidget(m_warning);
    m_warning->hide();
    connect(m_warning, &ModulesWarning::linkActivated, this, &CImportConfigOpticalCorrections::requestModulesManager);

    m_lensSoftness = addSwitch("lensSoftnessButton");
    m_softnessLevel = addChoice("lensSoftnessComboBox", "lensSoftnessComboWidget", m_lensSoftness);
    m_vignetting = addSwitch("vignettingButton");
    m_chromaticAberration = addSwitch("chromaticAberrationButton");
    m_distortion = addSwitch("lensDistortionButton");
    m_autoCrop = addChoice("autoCropCombobox", "autoCropComboWidget", m_distortion);

    addItemsUpTo(m_softnessLevel, LensSoftness::Hard);
    addItemsUpTo(m_autoCrop, AutoCrop::CompleteImageArea);
    CImportConfigOpticalCorrections::retranslate();
    restoreSavedSettings();
}

void CImportConfigOpticalCorrections::setModulesState(int modulesState)
{
    m_modulesReady = modulesState == ModulesState::Ready;
    m_warning->setVisible(!m_modulesReady);
    for (QCheckBox* box : {m_lensSoftness, m_vignetting, m_chromaticAberration, m_distortion})
        box->setEnabled(m_modulesReady);
    setSwitches(savedOpticalCorrections());
}

OpticalCorrections CImportConfigOpticalCorrections::opticalCorrections() const
{
    OpticalCorrections corrections = shownValues();
    if (!corrections.lensSoftnessActive)
        corrections.lensSoftness = LensSoftness::Soft;
    return corrections;
}

void CImportConfigOpticalCorrections::setOpticalCorrections(const OpticalCorrections& corrections)
{
    setSwitches(corrections);
    select(m_softnessLevel, corrections.lensSoftness);
    select(m_autoCrop, corrections.autoCrop);
}

void CImportConfigOpticalCorrections::saveCurrentSettings()
{
    if (m_modulesReady)
        saveOpticalCorrections(shownValues());
}

void CImportConfigOpticalCorrections::restoreSavedSettings()
{
    OpticalCorrections saved = savedOpticalCorrections();
    saved.lensSoftness = savedLensSoftness();
    setOpticalCorrections(saved);
}

void CImportConfigOpticalCorrections::retranslate()
{
    header()->setGroupName(tr("Optical Corrections"));
    m_warning->setTexts(tr("An issue has been detected with optics modules:"),
                        tr("<a href=\"link\" style=\"color: #e0a11a;\">to fix it, please click here.</a>"));
    m_lensSoftness->setText(tr("Lens Softness compensation"));
    m_vignetting->setText(tr("Vignetting"));
    m_chromaticAberration->setText(tr("Chromatic aberration"));
    m_distortion->setText(tr("Lens distortion"));
    setItemTexts(m_softnessLevel, convertLensSoftnessToString);
    setItemTexts(m_autoCrop, convertAutoCropValueToStringTranslated);
}

QCheckBox* CImportConfigOpticalCorrections::addSwitch(const QString& name)
{
    auto* box = createNamed<QCheckBox>(name, this);
    column()->addWidget(box);
    return box;
}

QComboBox* CImportConfigOpticalCorrections::addChoice(const QString& name, const QString& rowName, QCheckBox* master)
{
    auto* row = createNamed<QWidget>(rowName, this);
    auto* comboBox = createNamed<QComboBox>(name, row);
    createIndentedRow(row)->addWidget(comboBox);
    column()->addWidget(row);

    row->setEnabled(master->isChecked());
    connect(master, &QCheckBox::toggled, row, &QWidget::setEnabled);
    return comboBox;
}

void CImportConfigOpticalCorrections::setSwitches(const OpticalCorrections& corrections)
{
    m_lensSoftness->setChecked(m_modulesReady && corrections.lensSoftnessActive);
    m_vignetting->setChecked(m_modulesReady && corrections.vignettingActive);
    m_chromaticAberration->setChecked(m_modulesReady && corrections.chromaticAberrationActive);
    m_distortion->setChecked(m_modulesReady && corrections.lensDistortionActive);
}

OpticalCorrections CImportConfigOpticalCorrections::shownValues() const
{
    return {.lensSoftnessActive = m_lensSoftness->isChecked(),
            .lensSoftness = m_softnessLevel->currentData().value<LensSoftness>(),
            .lensDistortionActive = m_distortion->isChecked(),
            .autoCrop = m_autoCrop->currentData().value<AutoCrop>(),
            .vignettingActive = m_vignetting->isChecked(),
            .chromaticAberrationActive = m_chromaticAberration->isChecked()};
}
