/*
 * Paints a dark strip with a one-pixel line along its top and, until hideBottomLine is called,
 * another along its bottom.
 */
#include "app/window/QueueBrowserToolBar.h"

#include "resources/Palette.h"

#include <QPainter>

#include <utility>

void CQueueBrowserToolBar::hideBottomLine()
{
    // Only the first call repaints.
    if (std::exchange(m_drawBottomLine, false))
        update();
}

void CQueueBrowserToolBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Palette::sunken);
    painter.fillRect(0, 0, width(), 1, Palette::shadow);
    if (m_drawBottomLine)
        painter.fillRect(0, height() - 1, width(), 1, Palette::shadow);
}
