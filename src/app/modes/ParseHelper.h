#pragma once

#include <QStringList>

namespace ParseHelper {

/// The lines of a UTF-8 batch file that name something that exists, in file order. Reading deletes the file.
/// Empty, after an error line, when it cannot be read.
QStringList getFilesPathFromBatchFile(const QString& batchFilePath);

} // namespace ParseHelper
