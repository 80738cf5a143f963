#pragma once

#include "app/config/BatchImage.h"

#include <QHash>
#include <QMap>
#include <QStringList>

/// The full path of each output of one source.
using OutputPaths = QMap<Arvo::ExportType, QString>;

/// Keyed by BatchImage::sourcePath, not by QFileInfo, for which all missing files are equal.
using OutputNames = QHash<QString, OutputPaths>;

namespace FileNaming {

/// Names every output of the batch. None gets the path of a source of the batch, of another output or of one of
/// `reservedPaths` (the outputs that are queued already), and each lies directly in its output folder. Only with
/// NamingBehavior::Overwrite may a path name an existing file, and then only an earlier output of the same photograph.
/// Reads the folders, the sources' metadata and that of the files that overwriting would replace.
OutputNames generateOutputNames(const Batch& batch, const QStringList& reservedPaths = {});

} // namespace FileNaming
