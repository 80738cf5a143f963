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

std::string originalFileName(const Metadata& metadata, const std::string& fallback)
{
    return getTagString(metadata, TagId::PreservedFileName, getTagString(metadata, TagId::RawFileName, fallback));
}

bool isWrittenByUs(const Metadata& metadata)
{
    const std::string software = getTagString(metadata, TagId::Software);
    return std::ranges::any_of(kOurSoftwareNames,
                               [&](const char* name) { return software.find(name) != software.npos; });
}

/// The name of the photograph that the file was made from; empty when the file is no output of ours.
std::string readSourceName(const QFileInfo& file)
{
    const Arvo::MetadataPtr metadata = loadMetadata(file);
    if (!metadata) {
        LOG_ERROR("Can't read metadata from file : ", file.filePath());
        return {};
    }
    return isWrittenByUs(*metadata) ? originalFileName(*metadata, "") : "";
}

/// A folder is listed again and again while outputs arrive in it, so each version of a file is read only once.
std::string sourceNameOf(const QFileInfo& file)
{
    constexpr int rememberedFiles = 50000;
    static QCache<QString, std::string> known(rememberedFiles);
    static std::mutex mutex;

    const QString version = QStringLiteral("%1 %2 ").arg(file.size()).arg(file.metadataChangeTime().toMSecsSinceEpoch())
                            + file.absoluteFilePath();
    std::unique_lock lock(mutex);
    if (const std::string* name = known.object(version))
        return *name;
    lock.unlock();
    const std::string name = readSourceName(file);
    lock.lock();
    known.insert(version, new std::string(name));
    return name;
}

} // namespace

QStringList allProcessedOutputPathsFromInput(const QFileInfo& source, const QDir& folder,
                                             const Arvo::MetadataPtr& sourceMetadata)
{
    return OutputFinder().outputsIn(folder, source, sourceMetadata);
}

QStringList allProcessedOutputPathsForSource(const QFileInfo& source, const Arvo::MetadataPtr& sourceMetadata)
{
    return OutputFinder().outputsOf(source, sourceMetadata);
}

QStringList OutputFinder::outputsOf(const QFileInfo& source, const Arvo::MetadataPtr& sourceMetadata,
                                    const std::function<bool()>& isStopped)
{
    const QDir customFolder(customDestinationFolder());
    const QDir subfolder(source.dir().absoluteFilePath(destinationSubfolderName()));

    QStringList outputs = outputsIn(customFolder, source, sourceMetadata, isStopped);
    if (subfolder.absolutePath() != customFolder.absolutePath())
        outputs += outputsIn(subfolder, source, sourceMetadata, isStopped);
    return outputs;
}

QStringList OutputFinder::outputsIn(const QDir& folder, const QFileInfo& source,
                                    const Arvo::MetadataPtr& sourceMetadata, const std::function<bool()>& isStopped)
{
    if (!sourceMetadata) {
        LOG_ERROR("There is no metadata for the input file : ", source.filePath());
        return {};
    }

    const QDateTime modified = QFileInfo(folder.absolutePath()).lastModified();
    Listing& listing = m_listings[folder.absolutePath()];
    if (listing.folderModified != modified) {
        listing = {};
        const QFileInfoList files =
            folder.entryInfoList(extensionFilterPatterns(), QDir::Files, QDir::Time | QDir::Reversed);
        for (const QFileInfo& file : files) {
            if (isStopped && isStopped())
                return {};
            if (const std::string name = sourceNameOf(file); !name.empty())
                listing.pathsBySourceName[QString::fromStdString(name)].append(file.absoluteFilePath());
        }
        listing.folderModified = modified;
    }

    const std::string sourceName = originalFileName(*sourceMetadata, source.fileName().toStdString());
    return listing.pathsBySourceName.value(QString::fromStdString(sourceName));
}

} // namespace OutputPath
