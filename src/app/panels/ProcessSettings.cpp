#include "app/panels/ProcessSettings.h"

#include "app/common/AppContext.h"
#include "app/controls/IProcessingRun.h"
#include "app/panels/CollectionWidget.h"
#include "app/panels/ImportConfigExport.h"
#include "app/panels/ImportConfigFileRenaming.h"
#include "app/panels/ImportConfigOpticalCorrections.h"
#include "app/panels/ImportConfigOutputFormat.h"
#include "app/panels/PanelParts.h"
#include "app/panels/ProcessingGroup.h"
#include "app/panels/SettingsEditor.h"
#include "app/panels/SettingsSummary.h"
#include "utils/widgets/Layouts.h"
#include "utils/widgets/WidgetUtils.h"

#include <numeric>

using namespace ARVO_Brisav4;

namespace {

constexpr int kHeight = 685;

} // namespace

ProcessSettings::ProcessSettings(const std::vector<qreal>& mpxPerPhoto, int modulesState, ProcessingFlags flags,
                                 const QString& referenceFile, QWidget* parent)
    : CKTBaseDialog(parent, Qt::FramelessWindowHint, true)
    , m_mpxPerPhoto(mpxPerPhoto)
    , m_modulesState(modulesState)
    , m_background(createNamed<QWidget>("roundedBackground", this))
    , m_panels(m_background)
    , m_summary(new SettingsSummary(modulesState == ModulesState::Ready, m_background))
    , m_editor(new SettingsEditor(m_panels, flags.testFlag(LightroomCollection), m_background))
{
    setObjectName("ProcessSettings");
    setWindowTitle(tr("Process Settings"));
    createRow(this)->addWidget(m_background);
    QHBoxLayout* row = createRow(m_background);
    row->addWidget(m_summary);
    row->addWidget(m_editor);

    m_panels.method->restoreProcessingType(flags);
    m_panels.optics->setModulesState(modulesState);
    m_panels.renaming->setPreviewSource(referenceFile, processingType());
    connectParts();

    onProcessingTypeChanged();
    resize(width(), kHeight);
    leaveEditMode();
}

ProcessSettings::~ProcessSettings()
{
    delete m_overlay;
}

ProcessingOptions ProcessSettings::processingType() const
{
    return m_panels.method->processingType();
}

ProcessingConfig ProcessSettings::processingConfig() const
{
    return m_panels.readConfig(m_modulesState);
}

ExportToApplication::ExportData ProcessSettings::exportData() const
{
    return m_panels.exporting->exportData();
}

void ProcessSettings::addToQueue()
{
    m_processNow = false;
    accept();
}

void ProcessSettings::processNow()
{
    m_processNow = true;
    accept();
}

void ProcessSettings::applyEdit()
{
    saveCurrentPage();
    leaveEditMode();
}

void ProcessSettings::cancelEdit()
{
    if (m_editor->page() == SettingsPage::Corrections)
        m_panels.restoreCorrections();
    else
        m_panels.restoreOutput();
    leaveEditMode();
}

void ProcessSettings::onProcessingTypeChanged()
{
    const qreal totalMpx = std::accumulate(m_mpxPerPhoto.begin(), m_mpxPerPhoto.end(), 0.0);
    m_panels.method->updateEstimatedTimeForMpx(processingType(), m_panels.format->outputFormats(), totalMpx);
    updateSizeEstimate();
}

void ProcessSettings::showEvent(QShowEvent* event)
{
    dimParent();
    m_summary->setOffers(applicationKind() != ApplicationKind::LightroomPlugin,
                         !(m_run && m_run->isProcessingInprogress()));
    CKTBaseDialog::showEvent(event);
}

void ProcessSettings::hideEvent(QHideEvent* event)
{
    CKTBaseDialog::hideEvent(event);
    delete m_overlay;
}

void ProcessSettings::connectParts()
{
    connect(m_summary, &SettingsSummary::editRequested, this, &ProcessSettings::enterEditMode);
    connect(m_summary, &SettingsSummary::modulesManagerRequested, this, &ProcessSettings::onModulesManagerRequested);
    connect(m_summary, &SettingsSummary::addToQueueClicked, this, &ProcessSettings::addToQueue);
    connect(m_summary, &SettingsSummary::processNowClicked, this, &ProcessSettings::processNow);
    connect(m_summary, &SettingsSummary::closeClicked, this, &ProcessSettings::reject);
    connect(m_editor, &SettingsEditor::applyClicked, this, &ProcessSettings::applyEdit);
    connect(m_editor, &SettingsEditor::cancelClicked, this, &ProcessSettings::cancelEdit);

    connect(m_panels.method, &ProcessingGroup::processingTypeChanged, this, &ProcessSettings::onProcessingTypeChanged);
    connect(m_panels.optics, &CImportConfigOpticalCorrections::requestModulesManager, this,
            &ProcessSettings::onModulesManagerRequested);
    // The time depends on the formats as much as on the method.
    connect(m_panels.format, &CImportConfigOutputFormat::outputFormatsChanged, this,
            &ProcessSettings::onProcessingTypeChanged);
    connect(m_panels.exporting, &CImportConfigExport::validityChanged, this, &ProcessSettings::updateApplyButton);
    connect(m_panels.collection, &CollectionWidget::customCollectionNameChanged, this,
            &ProcessSettings::updateApplyButton);
}

void ProcessSettings::enterEditMode(SettingsPage page)
{
    m_editor->open(page);
    m_summary->beginEditing(page);
    updateApplyButton();
    fitToEditor();
}

void ProcessSettings::leaveEditMode()
{
    m_summary->endEditing();
    m_editor->hide();
    // Also after Cancel, which does not undo what the renaming panel has saved by itself.
    m_summary->updateSummary(m_panels);
    fitToEditor();
}

void ProcessSettings::fitToEditor()
{
    setStyleFlag(m_background, "translucent", m_editor->isHidden());
    m_background->layout()->activate();
    setFixedWidth(m_background->minimumSizeHint().width());
    if (!isVisible())
        return;
    const QRect screen = widgetScreenGeometry(this);
    QRect placed = movedInside(geometry(), screen);
    // The summary cannot be used while the editor is open. Where the screen is too narrow for both, as at twice the
    // size, the editor and its buttons stay on it.
    if (!m_editor->isHidden() && placed.width() > screen.width())
        placed.moveRight(screen.right());
    move(placed.topLeft());
}

void ProcessSettings::saveCurrentPage()
{
    if (m_editor->page() == SettingsPage::Corrections)
        m_panels.saveCorrections();
    else
        m_panels.saveOutput();
}

void ProcessSettings::updateApplyButton()
{
    m_editor->setApplyEnabled(m_editor->page() == SettingsPage::Corrections || m_panels.isOutputValid());
}

void ProcessSettings::updateSizeEstimate()
{
    m_panels.format->recalculateEstimatedSize(processingType(), m_mpxPerPhoto);
}

void ProcessSettings::onModulesManagerRequested()
{
    saveCurrentPage();
    reject();
    emit signalRequestModulesManager();
}

void ProcessSettings::dimParent()
{
    if (!parentWidget())
        return;
    delete m_overlay;
    m_overlay = createNamed<QFrame>("dimmingOverlay", parentWidget());
    m_overlay->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_overlay->setGeometry(parentWidget()->rect());
    m_overlay->show();
}
