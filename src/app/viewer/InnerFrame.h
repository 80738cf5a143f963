#pragma once

#include <QPainter>

/// Draws a line along the inside of the rectangle's edges, sharp at any device pixel ratio.
inline void drawInnerFrame(QPainter& painter, const QRectF& rect, const QColor& color, double width)
{
    const double inset = width / 2;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(inset, inset, -inset, -inset));
    painter.restore();
}
