/*
 * Emits clicked() as soon as the left button goes down and ignores the other buttons.
 */
#include "app/controls/ClickableLabel.h"

#include <QMouseEvent>

void ClickableLabel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked();
}
