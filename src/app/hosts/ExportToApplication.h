#pragma once

#include <QMap>
#include <QMetaType>
#include <QString>
#include <QStringList>

namespace ExportToApplication {

/// Whether and where the results of a batch are handed on.
struct ExportData
{
    bool exportEnabled = false;
    QString applicationPath; ///< Empty while no application is chosen, like the name.
    QString applicationName;
    bool exportOriginalRaw = false;

    bool operator==(const ExportData&) const = default;
};

/// The outputs of each source path. An empty output path stands for an image that has none.
using FilesToExport = QMap<QString, QStringList>;

/// Starts the application with the outputs, and with the source of each image that has none. False when the export is
/// off, or when the application did not start, which is only logged. GUI thread only.
bool exportProcessedFiles(const FilesToExport& files, const ExportData& data);

} // namespace ExportToApplication

Q_DECLARE_METATYPE(ExportToApplication::ExportData)
