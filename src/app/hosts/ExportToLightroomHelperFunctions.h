#pragma once

#include <QMap>
#include <QStringList>

class QFileInfo;

/// Hands results back to Lightroom through two files in the temporary folder, which the import plug-in watches.
/// Failures are logged and go no further. GUI thread only.
namespace ExportToLightroomHelperFunctions {

/// The outputs of each source, in the order they were written.
using Results = QMap<QString, QStringList>;

/// Does nothing without results. While an earlier list waits to be imported, these results join it and its collection.
void createAuxiliaryExportFiles(const QStringList& collectionSetPath, const QString& collectionName,
                                const Results& results);

void ensureLightroomIsRunning(const QFileInfo& lightroomExec);

} // namespace ExportToLightroomHelperFunctions
