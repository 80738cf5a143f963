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

/// Every source of a shoot asks about every output of the shoot, so each version of a file is read only once.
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
    if (!sourceMetadata) {
        LOG_ERROR("There is no metadata for the input file : ", source.filePath());
        return {};
    }

    const std::string sourceName = originalFileName(*sourceMetadata, source.fileName().toStdString());
    QStringList outputs;
    for (const QFileInfo& file : folder.entryInfoList(extensionFilterPatterns(), QDir::Files, QDir::Unsorted)) {
        if (!sourceName.empty() && sourceNameOf(file) == sourceName)
            outputs.append(file.absoluteFilePath());
    }
    return outputs;
}

QStringList allProcessedOutputPathsForSource(const QFileInfo& source, const Arvo::MetadataPtr& sourceMetadata)
{
    const QDir customFolder(customDestinationFolder());
    const QDir subfolder(source.dir().absoluteFilePath(destinationSubfolderName()));

    QStringList outputs = allProcessedOutputPathsFromInput(source, customFolder, sourceMetadata);
    if (subfolder.absolutePath() != customFolder.absolutePath())
        outputs += allProcessedOutputPathsFromInput(source, subfolder, sourceMetadata);
    return outputs;
}

} // namespace OutputPath
