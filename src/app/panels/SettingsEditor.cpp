#include "app/panels/SettingsEditor.h"

#include "app/controls/FormParts.h"
#include "app/panels/CollectionWidget.h"
#include "app/panels/DestinationWidget.h"
#include "app/panels/ImportConfigExport.h"
#include "app/panels/ImportConfigFileRenaming.h"
#include "app/panels/ImportConfigOpticalCorrections.h"
#include "app/panels/ImportConfigOutputFormat.h"
#include "app/panels/PanelParts.h"
#include "app/panels/ProcessSettings.h"
#include "app/panels/ProcessingGroup.h"
#include "utils/widgets/Layouts.h"
#include "utils/widgets/WidgetUtils.h"

#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>

using namespace ARVO_Brisav4;

namespace {

constexpr int kWidth = 332;
constexpr int kSideMargin = 20;

} // namespace

SettingsEditor::SettingsEditor(const SettingsPanels& panels, bool withCollection, QWidget* parent)
    : QWidget(parent)
    , m_pages(createNamed<QStackedWidget>("editStackedWidget", this))
{
    setObjectName("rightPanel");
    setMinimumWidth(kWidth);

    QList<QWidget*> output{panels.format, panels.destination, panels.renaming, panels.exporting};
    if (withCollection)
        output.append(panels.collection);
    else
        panels.collection->hide();
    addPage("editCorrections", {panels.method, panels.optics});
    addPage("editOutput", output);

    QPushButton* cancel =
        createDialogButton("pbCancelEdit", ProcessSettings::tr("Cancel"), ButtonRank::Secondary, this);
    m_apply = createDialogButton("pbApplyEdit", ProcessSettings::tr("Apply"), ButtonRank::Main, this);
    connect(cancel, &QPushButton::clicked, this, &SettingsEditor::cancelClicked);
    connect(m_apply, &QPushButton::clicked, this, &SettingsEditor::applyClicked);

    QHBoxLayout* buttons = createRow(nullptr, {0, 0, kSideMargin, 0}, 8);
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(m_apply);

    QVBoxLayout* column = createColumn(this, {kSideMargin, 16, 0, 25}, 12);
    column->addWidget(m_pages, 1);
    column->addLayout(buttons);
}

SettingsPage SettingsEditor::page() const
{
    return static_cast<SettingsPage>(m_pages->currentIndex());
}

void SettingsEditor::open(SettingsPage page)
{
    m_pages->setCurrentIndex(static_cast<int>(page));
    show();
    m_apply->setDefault(true);
    m_pages->currentWidget()->setFocus();
}

void SettingsEditor::setApplyEnabled(bool enabled)
{
    m_apply->setEnabled(enabled);
}

void SettingsEditor::addPage(const QString& name, const QList<QWidget*>& panels)
{
    QList<QWidget*> rows;
    for (QWidget* panel : panels) {
        if (!rows.isEmpty())
            rows.append(createLine(rows.last()->objectName() + "Line", this));
        rows.append(panel);
    }
    QScrollArea* area = createScrolledColumn(name + "Page", rows, this);
    area->widget()->layout()->setContentsMargins(0, 0, kSideMargin, 0);
    m_pages->addWidget(area);
}
