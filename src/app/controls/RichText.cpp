/*
 * Builds an underlined link with inline style; each arg() call gets its values together, so a
 * "%20" in the target is not mistaken for a place marker.
 */
#include "app/controls/RichText.h"

QString RichText::link(const QString& target, const QString& text, const QColor& colour, const QString& fontName,
                       int pixelSize)
{
    const QString style = QString("text-decoration:underline;color:%1;font-size:%2px;font-family:%3;")
                              .arg(colour.name(), QString::number(pixelSize), fontName);
    return QString(R"(<a href="%1"><span style="%2">%3</span></a>)").arg(target, style, text);
}
