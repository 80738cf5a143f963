#include "app/panels/GroupHeader.h"

#include "app/controls/HelpToolTip.h"
#include "utils/widgets/Layouts.h"
#include "utils/widgets/WidgetUtils.h"

#include <QLabel>
#include <QSvgWidget>

using namespace ARVO_Brisav4;

GroupHeader::GroupHeader(QWidget* parent)
    : QWidget(parent)
    , m_name(createNamed<QLabel>("headerNameLabel", this))
    , m_helpIcon(createSvgWidget("helpIcon", {}, this, {12, 12}))
{
    m_helpIcon->hide();
    QHBoxLayout* row = createRow(this);
    row->addWidget(m_name, 1);
    row->addWidget(m_helpIcon);
}

GroupHeader::~GroupHeader() = default;

QString GroupHeader::groupName() const
{
    return m_name->text();
}

void GroupHeader::setGroupName(const QString& name)
{
    m_name->setText(name);
}

void GroupHeader::setToolTipAction(ToolTipAction* action)
{
    const QString icon = QStringLiteral(":/icons/buttons/help-icon.svg");
    m_helpIcon->show();
    m_help = std::make_unique<HelpToolTip>(m_helpIcon, this, action, icon, icon);
}
