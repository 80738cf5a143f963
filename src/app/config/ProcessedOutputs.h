#pragma once

#include <arvo/Metadata.h>

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QStringList>

#include <functional>
#include <optional>

class QDir;

// Finds the outputs of a source that are on disk, by what their metadata says and whatever they are called.
// Any thread.
namespace OutputPath {

/// Absolute paths of those directly in the folder.
QStringList allProcessedOutputPathsFromInput(const QFileInfo& source, const QDir& folder,
                                             const Arvo::MetadataPtr& sourceMetadata);

/// Those in the custom destination folder, then those in the subfolder next to the source, then those beside it.
QStringList allProcessedOutputPathsForSource(const QFileInfo& source, const Arvo::MetadataPtr& sourceMetadata);

/// What an output inherits from its source.
struct PhotoIdentity
{
    /// Cameras use their file names again, so photographs that were taken at different times are never the same.
    bool matches(const PhotoIdentity& other) const;
    /// Matches, and by time as well as by name: of a photograph whose time is unknown on either side, another
    /// camera's or another day's of the same name is as likely.
    bool isSurelyThatOf(const PhotoIdentity& other) const;

    QString fileName;
    QDateTime shotAt; ///< By the camera's clock. Invalid when unknown.
};

PhotoIdentity identityOfSource(const QFileInfo& source, const Arvo::Metadata::Metadata& metadata);

/// Whether an output of `source` may replace the file when the user chose to overwrite: an earlier output of that
/// photograph may, and so may a file that is no picture, such as an output cut short. An original may not, nor the
/// output of another photograph that has the same name, which two cameras or two days of one camera give, nor an
/// output of the name whose shooting time or the source's is unknown, nor a file that the user may not read, nor what
/// is no file, such as a folder.
bool mayBeReplacedBy(const QFileInfo& file, const PhotoIdentity& source);

/// Keeps what the metadata that the caller read from the file says of its origin, so that a search of its folder
/// takes that rather than reading the file again, while the file keeps its size and status-change time.
void rememberOrigin(const QFileInfo& file, const Arvo::Metadata::Metadata& metadata);

/// Finds the outputs of many sources: it lists a folder once, and again only when an entry has come or gone. Keep one
/// no longer than a scan, and on one thread at a time.
class OutputFinder
{
public:
    enum class Search {
        /// Reads every image in the folders once, which takes seconds where there are thousands.
        Complete,
        /// Of a large folder, reads only the images that are named after the source: its name, not followed by a digit.
        Quick,
    };

    /// As allProcessedOutputPathsForSource, each folder's oldest first. Incomplete once `isStopped` has said so.
    QStringList outputsOf(const QFileInfo& source, const PhotoIdentity& identity, Search search = Search::Complete,
                          const std::function<bool()>& isStopped = {});
    QStringList outputsIn(const QDir& folder, const QFileInfo& source, const PhotoIdentity& identity,
                          Search search = Search::Complete, const std::function<bool()>& isStopped = {});

private:
    struct Listing
    {
        QDateTime folderModified;
        QFileInfoList files;
        QStringList fileNames;
        /// Places in `files`, once all of them have been read.
        std::optional<QHash<QString, QList<qsizetype>>> placesBySourceName;

        void readAll(const std::function<bool()>& isStopped);
        QList<qsizetype> placesOfNamesakes(const QFileInfo& source) const;
    };

    Listing& listingOf(const QDir& folder);

    QHash<QString, Listing> m_listings;
};

} // namespace OutputPath
