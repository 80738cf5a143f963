#pragma once

#include <arvo/Metadata.h>

#include <QStringList>

class QDir;
class QFileInfo;

// Finds the outputs of a source that are on disk, by what their metadata says and whatever they are called.
// Any thread.
namespace OutputPath {

/// Absolute paths of those directly in the folder.
QStringList allProcessedOutputPathsFromInput(const QFileInfo& source, const QDir& folder,
                                             const Arvo::MetadataPtr& sourceMetadata);

/// Those in the custom destination folder, then those in the subfolder next to the source.
QStringList allProcessedOutputPathsForSource(const QFileInfo& source, const Arvo::MetadataPtr& sourceMetadata);

} // namespace OutputPath
