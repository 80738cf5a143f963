#pragma once

#include <QByteArray>
#include <QString>

namespace TestSupport {

/// A new empty folder that goes away with the test process.
QString newScratchDir();

/// Writes the file, creating its folders, and returns its path.
QString writeFile(const QString& path, const QByteArray& content = {});

/// Empty when the file cannot be read.
QByteArray readFile(const QString& path);

} // namespace TestSupport
