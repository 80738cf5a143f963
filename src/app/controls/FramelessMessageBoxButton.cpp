/*
 * A push button that can change its text once clicked and mute itself while a style property marks
 * it as disabled or used.
 */
#include "app/controls/FramelessMessageBoxButton.h"

#include "utils/widgets/WidgetUtils.h"

#include <QVariant>

FramelessMessageBoxButton::FramelessMessageBoxButton(const QString& text, QWidget* parent,
                                                     FramelessMessageBoxButtonRole role)
    : QPushButton(text, parent)
    , m_clickedText(text)
    , m_role(role)
{
    // Connected before any outside slot, so those already find the new text.
    connect(this, &QPushButton::clicked, this, [this] { setText(m_clickedText); });
}

void FramelessMessageBoxButton::setDisabledState(bool disabled)
{
    setState("DisabledState", disabled);
}

void FramelessMessageBoxButton::setClickedState()
{
    setState("ClickedState", true);
}

void FramelessMessageBoxButton::setState(const char* property, bool on)
{
    // Style sheets pick up a changed property only after a repolish.
    setProperty(property, on);
    blockSignals(on);
    ARVO_Brisav4::repolish(this);
}
