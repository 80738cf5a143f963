#include "app/config/ProcessedOutputs.h"

#include "app/common/FileExtensions.h"
#include "app/config/DestinationSettings.h"
#include "app/config/FileRenamingTagConvertor.h"
#include "app/config/MetadataLoading.h"
#include "utils/core/Log.h"

#include <QCache>
#include <QDateTime>
#include <QDir>

#include <algorithm>
#include <mutex>
#include <optional>

using Arvo::Metadata::Metadata;
using Arvo::Metadata::TagId;
using FileRenamingTagConvertor::getTagString;

namespace OutputPath {
namespace {

constexpr const char* kOurSoftwareNames[] = {"Arvo Brisa 4", "Arvo Correction Engine", "Tesmo", "Quorvane", "Brisa"};

/// So many images are read in about the time that the first thumbnails take anyway.
constexpr qsizetype kLargestSmallFolder = 100;

PhotoIdentity identityOf(const Metadata& metadata, const std::string& fallbackName)
{
    const std::string name =
        getTagString(metadata, TagId::PreservedFileName, getTagString(metadata, TagId::RawFileName, fallbackName));
    PhotoIdentity identity{QString::fromStdString(name), {}};
    if (const auto shot = metadata.Get<Arvo::Metadata::DateTime>(TagId::ShotDate))
        identity.shotAt = {{shot->year, shot->month, shot->day}, {shot->hour, shot->minute, shot->second}, Qt::UTC};
    return identity;
}

bool isWrittenByUs(const Metadata& metadata)
{
    const std::string software = getTagString(metadata, TagId::Software);
    return std::ranges::any_of(kOurSoftwareNames,
                               [&](const char* name) { return software.find(name) != software.npos; });
}

/// The photograph that the file was made from; nameless when the file is no output of ours.
PhotoIdentity originIn(const Metadata& metadata)
{
    return isWrittenByUs(metadata) ? identityOf(metadata, "") : PhotoIdentity();
}

PhotoIdentity readOrigin(const QFileInfo& file)
{
    const Arvo::MetadataPtr metadata = loadMetadata(file);
    if (!metadata) {
        LOG_ERROR("Can't read metadata from file : ", file.filePath());
        return {};
    }
    return originIn(*metadata);
}

/// A folder is listed again and again while outputs arrive in it, so each version of a file is read only once.
class KnownOrigins
{
public:
    static KnownOrigins& instance()
    {
        static KnownOrigins origins;
        return origins;
    }

    std::optional<PhotoIdentity> find(const QFileInfo& file)
    {
        const std::lock_guard lock(m_mutex);
        const PhotoIdentity* origin = m_origins.object(versionOf(file));
        return origin ? std::optional(*origin) : std::nullopt;
    }

    void insert(const QFileInfo& file, const PhotoIdentity& origin)
    {
        const std::lock_guard lock(m_mutex);
        m_origins.insert(versionOf(file), new PhotoIdentity(origin));
    }

private:
    static QString versionOf(const QFileInfo& file)
    {
        return QStringLiteral("%1 %2 ").arg(file.size()).arg(file.metadataChangeTime().toMSecsSinceEpoch())
               + file.absoluteFilePath();
    }

    static constexpr int kRememberedFiles = 50000;
    std::mutex m_mutex;
    QCache<QString, PhotoIdentity> m_origins{kRememberedFiles};
};

PhotoIdentity originOf(const QFileInfo& file)
{
    if (const std::optional<PhotoIdentity> origin = KnownOrigins::instance().find(file))
        return *origin;
    const PhotoIdentity origin = readOrigin(file);
    KnownOrigins::instance().insert(file, origin);
    return origin;
}

bool hasMetadata(const QFileInfo& source, const Arvo::MetadataPtr& metadata)
{
    if (!metadata)
        LOG_ERROR("There is no metadata for the input file : ", source.filePath());
    return metadata != nullptr;
}

} // namespace

QStringList allProcessedOutputPathsFromInput(const QFileInfo& source, const QDir& folder,
                                             const Arvo::MetadataPtr& sourceMetadata)
{
    if (!hasMetadata(source, sourceMetadata))
        return {};
    return OutputFinder().outputsIn(folder, source, identityOfSource(source, *sourceMetadata));
}

QStringList allProcessedOutputPathsForSource(const QFileInfo& source, const Arvo::MetadataPtr& sourceMetadata)
{
    if (!hasMetadata(source, sourceMetadata))
        return {};
    return OutputFinder().outputsOf(source, identityOfSource(source, *sourceMetadata));
}

bool PhotoIdentity::matches(const PhotoIdentity& other) const
{
    const bool timesDiffer = shotAt.isValid() && other.shotAt.isValid() && shotAt != other.shotAt;
    return !fileName.isEmpty() && fileName == other.fileName && !timesDiffer;
}

bool PhotoIdentity::isSurelyThatOf(const PhotoIdentity& other) const
{
    return shotAt.isValid() && other.shotAt.isValid() && matches(other);
}

bool mayBeReplacedBy(const QFileInfo& file, const PhotoIdentity& source)
{
    // What the user may not read may be anyone's photograph: in a folder that others may write to as well, a rename
    // replaces their files too. Nothing but a file can be replaced: a save onto a folder of the name fails. A hidden
    // file is not read as a photograph at all, which it may well be, such as a raw file that a leading dot hides.
    if (!file.isFile() || !file.isReadable() || file.isHidden() || loadRawMetadataIfSupported(file))
        return false;
    const Arvo::MetadataPtr picture = loadOutputMetadataIfSupported(file);
    // Nothing else tells this program's earlier output from another photograph's: an output names its source by file
    // name and shooting time alone.
    return !picture || originIn(*picture).isSurelyThatOf(source);
}

void rememberOrigin(const QFileInfo& file, const Arvo::Metadata::Metadata& metadata)
{
    KnownOrigins::instance().insert(file, originIn(metadata));
}

PhotoIdentity identityOfSource(const QFileInfo& source, const Metadata& metadata)
{
    return identityOf(metadata, source.fileName().toStdString());
}

QStringList OutputFinder::outputsOf(const QFileInfo& source, const PhotoIdentity& identity, Search search,
                                    const std::function<bool()>& isStopped)
{
    const QDir customFolder(customDestinationFolder());
    const QDir subfolder(source.dir().absoluteFilePath(destinationSubfolderName()));

    QStringList outputs = outputsIn(customFolder, source, identity, search, isStopped);
    if (subfolder.absolutePath() != customFolder.absolutePath())
        outputs += outputsIn(subfolder, source, identity, search, isStopped);
    // The default destination. It is full of originals, which are not worth reading all.
    if (const QString own = source.absolutePath();
        own != customFolder.absolutePath() && own != subfolder.absolutePath())
        outputs += outputsIn(own, source, identity, Search::Quick, isStopped);
    return outputs;
}

QStringList OutputFinder::outputsIn(const QDir& folder, const QFileInfo& source, const PhotoIdentity& identity,
                                    Search search, const std::function<bool()>& isStopped)
{
    Listing& listing = listingOf(folder);
    if (!listing.placesBySourceName && (search == Search::Complete || listing.files.size() <= kLargestSmallFolder))
        listing.readAll(isStopped);

    const QList<qsizetype> candidates = listing.placesBySourceName
                                            ? listing.placesBySourceName->value(identity.fileName)
                                            : listing.placesOfNamesakes(source);
    QStringList outputs;
    for (const qsizetype place : candidates) {
        if (isStopped && isStopped())
            break;
        if (const QFileInfo& file = listing.files.at(place);
            file.absoluteFilePath() != source.absoluteFilePath() && originOf(file).matches(identity))
            outputs.append(file.absoluteFilePath());
    }
    return outputs;
}

OutputFinder::Listing& OutputFinder::listingOf(const QDir& folder)
{
    const QDateTime modified = QFileInfo(folder.absolutePath()).lastModified();
    Listing& listing = m_listings[folder.absolutePath()];
    if (listing.folderModified != modified) {
        listing = {};
        listing.folderModified = modified;
        listing.files = folder.entryInfoList(extensionFilterPatterns(), QDir::Files, QDir::Time | QDir::Reversed);
        for (const QFileInfo& file : std::as_const(listing.files))
            listing.fileNames.append(file.fileName());
    }
    return listing;
}

void OutputFinder::Listing::readAll(const std::function<bool()>& isStopped)
{
    QHash<QString, QList<qsizetype>> places;
    for (qsizetype place = 0; place < files.size(); ++place) {
        if (isStopped && isStopped())
            return;
        places[originOf(files.at(place)).fileName].append(place);
    }
    placesBySourceName = std::move(places);
}

// Camera names are numbered, so a name followed by a digit is another photo's: "IMG_12" is not named after "IMG_1".
static bool isNamedAfter(const QString& fileName, const QString& baseName)
{
    for (qsizetype at = fileName.indexOf(baseName); at >= 0; at = fileName.indexOf(baseName, at + 1)) {
        const qsizetype end = at + baseName.size();
        if (end == fileName.size() || !fileName.at(end).isDigit())
            return true;
    }
    return false;
}

QList<qsizetype> OutputFinder::Listing::placesOfNamesakes(const QFileInfo& source) const
{
    const QString baseName = source.completeBaseName();
    QList<qsizetype> places;
    for (qsizetype place = 0; place < fileNames.size(); ++place) {
        if (isNamedAfter(fileNames.at(place), baseName))
            places.append(place);
    }
    return places;
}

} // namespace OutputPath
