#pragma once

#include <QColor>
#include <QString>

/// Pieces of markup for labels. Texts are taken as markup too.
namespace RichText {

QString link(const QString& target, const QString& text, const QColor& colour, const QString& fontName, int pixelSize);

} // namespace RichText
