#pragma once

#include <arvo/Metadata.h>

#include <QDateTime>
#include <QHash>
#include <QStringList>

#include <functional>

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

/// Finds the outputs of many sources in a time that does not grow with the number of outputs: it lists a folder once,
/// and again only when an entry has come or gone. Keep one no longer than a scan, and on one thread at a time.
class OutputFinder
{
public:
    /// As allProcessedOutputPathsForSource, each folder's oldest first. Incomplete once `isStopped` has said so.
    QStringList outputsOf(const QFileInfo& source, const Arvo::MetadataPtr& sourceMetadata,
                          const std::function<bool()>& isStopped = {});
    QStringList outputsIn(const QDir& folder, const QFileInfo& source, const Arvo::MetadataPtr& sourceMetadata,
                          const std::function<bool()>& isStopped = {});

private:
    struct Listing
    {
        QDateTime folderModified;
        QHash<QString, QStringList> pathsBySourceName;
    };

    QHash<QString, Listing> m_listings;
};

} // namespace OutputPath
