#include "app/window/LightboxToolBar.h"

#include <QEvent>
#include <QLayout>
#include <QPushButton>

LightboxToolBar::LightboxToolBar(QWidget* parent)
    : QWidget(parent)
{}

void LightboxToolBar::setAddButton(QPushButton* button)
{
    m_addButton = button;
}

void LightboxToolBar::setAddButtonText(const QString& text)
{
    m_addButtonText = text;
    m_addButton->setAccessibleName(text);
    m_addButton->setText(text);
    fitAddButton();
}

// A button's text changes its size hint and so the bar's, as "Select all" does when it becomes "Unselect all".
bool LightboxToolBar::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show
        || event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange)
        fitAddButton();
    return handled;
}

// Once the text has given way, the bar asks for as much more as it saved, so that a bar at the limit does not take the
// text away and back again at each of its layouts.
void LightboxToolBar::fitAddButton()
{
    if (!m_addButton || !layout() || !isVisible())
        return;
    const bool shown = !m_addButton->text().isEmpty();
    const int wanted = layout()->sizeHint().width() + (shown ? 0 : m_textWidth);
    if (wanted > width() && shown) {
        m_addButton->setText({});
        layout()->activate();
        m_textWidth = wanted - layout()->sizeHint().width();
    } else if (wanted <= width() && !shown) {
        m_addButton->setText(m_addButtonText);
        layout()->activate();
    }
    m_addButton->setToolTip(m_addButton->text().isEmpty() ? m_addButtonText : QString());
}
