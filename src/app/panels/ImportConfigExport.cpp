#include "app/panels/ImportConfigExport.h"

#include "app/hosts/AppChooserItems.h"
#include "app/hosts/CustomAppSelectionComboBox.h"
#include "app/panels/GroupHeader.h"
#include "utils/core/Settings.h"
#include "utils/widgets/WidgetUtils.h"

#include <QBoxLayout>
#include <QCheckBox>

using namespace ARVO_Brisav4;
using namespace ExportToApplication;

namespace {

constexpr char kRawFilesTooKey[] = "ExportRawFilesAlso";

} // namespace

CImportConfigExport::CImportConfigExport(QWidget* parent)
    : SettingsPanel("exportWidget", "exportHeader", parent)
    , m_chooser(createNamed<CustomAppSelectionComboBox>("exportToComboBox", this))
    , m_rawFilesToo(createNamed<QCheckBox>("exportRawFilesCheckbox", this))
{
    m_chooser->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    addNoExportItem(m_chooser);
    m_chooser->addApplications();
    m_rawFilesToo->setMinimumHeight(20);
    column()->addWidget(m_chooser);
    column()->addWidget(m_rawFilesToo);

    CImportConfigExport::retranslate();
    restoreSavedSettings();

    connect(m_chooser, &QComboBox::currentIndexChanged, this, [this] { emit validityChanged(isConfigurationValid()); });
    connect(m_rawFilesToo, &QCheckBox::toggled, this,
            [](bool checked) { CSettings().setValue(kRawFilesTooKey, checked); });
}

ExportData CImportConfigExport::exportData() const
{
    return {isExportEnabled(), m_chooser->applicationPath(), m_chooser->applicationName(), m_rawFilesToo->isChecked()};
}

bool CImportConfigExport::isConfigurationValid() const
{
    return !isExportEnabled() || m_chooser->applicationExists();
}

void CImportConfigExport::saveSelectedApplication()
{
    saveSelectedApp(m_chooser);
}

void CImportConfigExport::restoreSavedSettings()
{
    restoreSelectedApp(m_chooser);
    m_rawFilesToo->setChecked(CSettings().value(kRawFilesTooKey, false).toBool());
}

void CImportConfigExport::retranslate()
{
    header()->setGroupName(tr("Export"));
    retranslateActionItems(m_chooser);
    m_rawFilesToo->setText(tr("Export with original RAW file(s)"));
}

bool CImportConfigExport::isExportEnabled() const
{
    return m_chooser->currentData(ItemIdRole) != kNoExportId;
}
