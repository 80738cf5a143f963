/*
 * Keeps the look and behaviour that all the settings groups share: a fixed-height header on top of
 * a column that the derived panel fills. Language changes go to the derived panel's retranslate.
 * Each time the panel is shown, the value controls found in it get this object as event filter, so
 * controls added after construction are covered too.
 */
#include "app/panels/SettingsPanel.h"

#include "app/panels/GroupHeader.h"
#include "utils/widgets/Layouts.h"
#include "utils/widgets/WidgetUtils.h"

#include <QComboBox>
#include <QEvent>
#include <QSlider>
#include <QSpinBox>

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
    m_header->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_column->addWidget(m_header);
    m_column->addSpacing(2);
}

bool SettingsPanel::event(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    else if (event->type() == QEvent::Show)
        guardAgainstScrolling();
    return QWidget::event(event);
}

bool SettingsPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Wheel || static_cast<QWidget*>(watched)->hasFocus())
        return false;
    // An ignored wheel event goes on to the parent widget, so a scroll area around the panel still
    // scrolls.
    event->ignore();
    return true;
}

void SettingsPanel::guardAgainstScrolling()
{
    for (QWidget* child : findChildren<QWidget*>()) {
        if (qobject_cast<QComboBox*>(child) || qobject_cast<QSlider*>(child) || qobject_cast<QSpinBox*>(child)) {
            // Strong focus leaves out focus by wheel, which would otherwise defeat the focus test
            // in eventFilter.
            child->setFocusPolicy(Qt::StrongFocus);
            child->installEventFilter(this);
        }
    }
}
