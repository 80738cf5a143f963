#include "app/panels/SettingsPanel.h"

#include "app/panels/GroupHeader.h"
#include "utils/widgets/Layouts.h"
#include "utils/widgets/WidgetUtils.h"

#include <QEvent>

using namespace ARVO_Brisav4;

namespace {

constexpr int kSmallestWidth = 259;
constexpr QMargins kMargins(0, 10, 0, 10);
constexpr int kSpacing = 6;

} // namespace

SettingsPanel::SettingsPanel(const QString& name, const QString& headerName, QWidget* parent)
    : QWidget(parent)
    , m_header(createNamed<GroupHeader>(headerName, this))
    , m_column(createColumn(this, kMargins, kSpacing))
{
    setObjectName(name);
    setMinimumWidth(kSmallestWidth);
    m_column->addWidget(m_header);
    m_column->addSpacing(2);
}

void SettingsPanel::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}
