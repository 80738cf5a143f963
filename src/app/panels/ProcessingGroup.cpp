#include "app/panels/ProcessingGroup.h"

#include "app/common/SettingsManager.h"
#include "app/config/ProcessingEstimationManager.h"
#include "app/config/SavedSettings.h"
#include "app/controls/FormParts.h"
#include "app/panels/AdvancedValues.h"
#include "app/panels/GroupHeader.h"
#include "app/panels/PanelToolTips.h"
#include "app/panels/TimeEstimation.h"
#include "app/photos/FileItemUtils.h"
#include "utils/widgets/WidgetUtils.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QPushButton>
#include <QShowEvent>

#include <cmath>

using namespace ARVO_Brisav4;
using enum ProcessingOptions;
using Estimator = CProcessingEstimationManager;

namespace {

struct MethodButton
{
    ProcessingOptions method;
    const char* name;
    int row;
    int column;
    const char* icon;
};

constexpr MethodButton kMethodButtons[] = {
    {Norv, "rawNorvButton", 0, 0, nullptr},
    {Klar, "rawKlarButton", 0, 1, ":/icons/buttons/KLAR.svg"},
    {NeoKlar, "rawNeoKlarButton", 1, 0, ":/icons/buttons/NeoKLAR.svg"},
    {NeoKlarQM2s, "rawNeoKlarQM2Button", 1, 1, ":/icons/buttons/NeoKLARQM2.svg"},
    {NeoKlarQM, "rawNeoKlarQMButton", 2, 0, ":/icons/buttons/NeoKLARQM.svg"},
};

constexpr QSize kIconSize(12, 12);

void addIconState(QAbstractButton* button, const QString& path, QIcon::Mode mode, QIcon::State state)
{
    QIcon icon = button->icon();
    icon.addFile(path, {}, mode, state);
    button->setIcon(icon);
}

/// NeoKLAR QM shares the button of its successor, which also stands in for the legacy methods while they are hidden.
ProcessingOptions offeredMethodFor(ProcessingOptions saved)
{
    const bool isOffered = isNeoKlarFamily(saved) ? saved != NeoKlarQM : CSettingsManager::isShowLegacyOptions();
    return isOffered ? saved : NeoKlarQM2s;
}

double estimatedSeconds(qreal megapixels, ProcessingOptions method, const ExportTypes& formats)
{
    return formats.isEmpty() ? 0 : Estimator::calculateAvgTimeInSecForMpx(megapixels, method, formats);
}

/// Work that takes less than a second is not shown as none.
int wholeSeconds(double seconds)
{
    return static_cast<int>(std::ceil(seconds));
}

} // namespace

ProcessingGroup::ProcessingGroup(QWidget* parent)
    : SettingsPanel("processingGroup", "processingGroupHeader", parent)
    , m_methods(new QButtonGroup(this))
{
    header()->setProperty("editGroupTitle", true);
    header()->setToolTipAction(new ToolTipProcessingTypeAction(this));
    column()->addWidget(createMethodButtons());

    m_advancedButton = createFormButton("advancedParametersButton", this);
    m_advancedButton->setCheckable(true);
    m_advancedButton->setIconSize(kIconSize);
    m_advancedButton->setLayoutDirection(Qt::RightToLeft);
    column()->addWidget(m_advancedButton, 0, Qt::AlignLeft | Qt::AlignAbsolute);

    m_advanced = createNamed<AdvancedValues>("advancedRawProcessingParameters", this);
    m_advanced->setValues(savedAdvancedSettings());
    column()->addWidget(m_advanced);

    m_estimation = createNamed<TimeEstimation>("timeEstimationWidget", this);
    column()->addWidget(m_estimation);

    connect(m_methods, &QButtonGroup::buttonClicked, this, &ProcessingGroup::onProcessingMethodSelected);
    connect(m_advancedButton, &QPushButton::toggled, this, &ProcessingGroup::setAdvancedUnfolded);
    setAdvancedUnfolded(false);
    ProcessingGroup::retranslate();
}

ProcessingOptions ProcessingGroup::processingType() const
{
    return m_methods->checkedButton() ? static_cast<ProcessingOptions>(m_methods->checkedId()) : Norv;
}

void ProcessingGroup::setProcessingType(ProcessingOptions method)
{
    if (method == NeoKlarQM2s && !buttonOf(method)->isEnabledTo(this))
        method = NeoKlarQM;
    if (method == NeoKlarQM && !buttonOf(method)->isEnabledTo(this))
        method = NeoKlar;
    if (QAbstractButton* button = buttonOf(method))
        button->setChecked(true);
    followMethod();
}

AdvancedSettings ProcessingGroup::advancedSettings() const
{
    return m_advanced->values();
}

void ProcessingGroup::setAdvancedSettings(const AdvancedSettings& advanced)
{
    m_advanced->setValues(advanced);
}

QString ProcessingGroup::advancedSettingsSummary() const
{
    return m_advanced->summary(processingType());
}

void ProcessingGroup::restoreProcessingType(ProcessingFlags flags)
{
    for (const ProcessingOptions legacy : {Norv, Klar})
        buttonOf(legacy)->setVisible(CSettingsManager::isShowLegacyOptions());
    buttonOf(NeoKlarQM)->setDisabled(flags.testFlag(QmNotSupported));
    setProcessingType(offeredMethodFor(savedProcessingType()));
}

void ProcessingGroup::restoreSavedSettings()
{
    setProcessingType(offeredMethodFor(savedProcessingType()));
    setAdvancedSettings(savedAdvancedSettings());
}

void ProcessingGroup::saveCurrentSettings()
{
    saveProcessingType(processingType());
    if (!m_advanced->isHidden())
        saveAdvancedSettings(advancedSettings());
}

void ProcessingGroup::setEstimation(int seconds, bool available)
{
    m_estimation->setEstimation(seconds, available);
}

void ProcessingGroup::updateEstimatedTime(const ProcessingConfigForFiles& files)
{
    double seconds = 0;
    bool available = true;
    for (const BatchImage& image : toBatch(files)) {
        const ProcessingConfig& config = image.config;
        seconds += estimatedSeconds(Estimator::megapixelsOf(image.size), config.processingType, config.outputFormats);
        available = available && Estimator::isProcessingDataAvailable(config.processingType, config.outputFormats);
    }
    setEstimation(wholeSeconds(seconds), available);
}

void ProcessingGroup::updateEstimatedTimeForMpx(ProcessingOptions method, const ExportTypes& formats, qreal megapixels)
{
    setEstimation(wholeSeconds(estimatedSeconds(megapixels, method, formats)),
                  Estimator::isProcessingDataAvailable(method, formats));
}

void ProcessingGroup::retranslate()
{
    header()->setGroupName(tr("RAW Processing & Denoising"));
    buttonOf(Norv)->setText(tr("Norvane"));
    buttonOf(NeoKlarQM2s)->setText(tr("NeoKLAR QM2s / QM"));
    buttonOf(NeoKlarQM2s)
        ->setToolTip(
            tr("X-trans RAW files are currently not supported by NeoKLAR QM2s, NeoKLAR QM will be applied instead"));
    m_advancedButton->setText(tr("Advanced"));
    m_advanced->retranslate();
    m_estimation->retranslate();
}

void ProcessingGroup::showEvent(QShowEvent* event)
{
    // Coming back from the task bar must not fold the values, since folded ones are not saved.
    if (!event->spontaneous()) {
        m_advancedButton->setChecked(false);
        setAdvancedUnfolded(false);
    }
    SettingsPanel::showEvent(event);
}

QWidget* ProcessingGroup::createMethodButtons()
{
    m_methods->setObjectName("processingButtons");
    auto* buttons = createNamed<QWidget>("processingTypeWidget", this);
    auto* grid = new QGridLayout(buttons);
    grid->setContentsMargins({});
    grid->setSpacing(3);
    for (const MethodButton& entry : kMethodButtons) {
        QPushButton* button = createFormButton(entry.name, buttons);
        button->setCheckable(true);
        button->setText(processingOptionToString(entry.method));
        button->setIconSize(kIconSize);
        if (entry.icon)
            button->setIcon(QIcon(entry.icon));
        m_methods->addButton(button, static_cast<int>(entry.method));
        grid->addWidget(button, entry.row, entry.column);
    }
    addIconState(buttonOf(NeoKlarQM2s), ":/icons/buttons/NeoKLARQM2_selected.svg", QIcon::Normal, QIcon::On);
    addIconState(buttonOf(NeoKlarQM), ":/icons/buttons/NeoKLARQM_disabled.svg", QIcon::Disabled, QIcon::Off);
    buttonOf(NeoKlarQM)->hide();
    return buttons;
}

QAbstractButton* ProcessingGroup::buttonOf(ProcessingOptions method) const
{
    return m_methods->button(static_cast<int>(method));
}

void ProcessingGroup::onProcessingMethodSelected()
{
    followMethod();
    setAdvancedUnfolded(true);
    emit processingTypeChanged(processingType());
}

void ProcessingGroup::followMethod()
{
    m_advanced->showRowsOf(processingType());
    m_estimation->explainMethod(processingType());
}

void ProcessingGroup::setAdvancedUnfolded(bool unfolded)
{
    m_advanced->setVisible(unfolded);
    m_advancedButton->setIcon(QIcon(unfolded ? ":/icons/ProcessSettings/advanced-icon-up.svg"
                                             : ":/icons/ProcessSettings/advanced-icon-down.svg"));
}
