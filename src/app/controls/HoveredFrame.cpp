/*
 * Turns the hover events that WA_Hover asks for into signals, then lets QFrame handle them as
 * usual.
 */
#include "app/controls/HoveredFrame.h"

#include <QEvent>

HoveredFrame::HoveredFrame(QWidget* parent)
    : QFrame(parent)
{
    setAttribute(Qt::WA_Hover);
}

bool HoveredFrame::event(QEvent* event)
{
    if (event->type() == QEvent::HoverEnter)
        emit hoverEnter();
    else if (event->type() == QEvent::HoverLeave)
        emit hoverLeave();
    return QFrame::event(event);
}
