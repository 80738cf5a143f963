#include "app/config/MetadataLoading.h"

#include "utils/core/LoadingTypes.h"
#include "utils/core/Log.h"
#include "utils/correction/CEImageInfo.h"

#include <QFileInfo>

using Arvo::Metadata::ImageType;

Arvo::MetadataPtr loadMetadata(const std::string& path)
{
    Arvo::ExifStatus status;
    Arvo::MetadataPtr metadata = Arvo::Metadata::Metadata::LoadMetadata(path, status);
    if (!metadata || status.IsError()) {
        LOG_ERROR("Failed loading exif data for image ", path, "\nError: ", status.message);
        return nullptr;
    }
    return metadata;
}

Arvo::MetadataPtr loadMetadata(const QFileInfo& file)
{
    return loadMetadata(file.absoluteFilePath().toStdString());
}

namespace {

bool isSupported(const QFileInfo& file, const Arvo::MetadataPtr& metadata, const std::set<Arvo::LoadingType>& types,
                 const std::function<bool(ImageType)>& accepts)
{
    return !file.isHidden() && metadata
           && Arvo::IsImageSupported(*metadata, types) == Arvo::ImageFormatStatus::Supported
           && accepts(metadata->GetImageType());
}

} // namespace

Arvo::MetadataPtr loadMetadataIfSupported(const QFileInfo& file, const std::set<Arvo::LoadingType>& types,
                                          const std::function<bool(ImageType)>& accepts)
{
    if (file.isHidden())
        return nullptr;
    // One read serves both the engine's judgement and the caller; a file that fails it is not worth a log line.
    Arvo::ExifStatus status;
    Arvo::MetadataPtr metadata = Arvo::Metadata::Metadata::LoadMetadata(file.absoluteFilePath().toStdString(), status);
    return isSupported(file, metadata, types, accepts) ? metadata : nullptr;
}

Arvo::MetadataPtr loadRawMetadataIfSupported(const QFileInfo& file)
{
    return loadMetadataIfSupported(file, kRawLoadingTypes, CeUtils::isRawImageType);
}

bool isSupportedRawMetadata(const QFileInfo& file, const Arvo::MetadataPtr& metadata)
{
    return isSupported(file, metadata, kRawLoadingTypes, CeUtils::isRawImageType);
}

Arvo::MetadataPtr loadOutputMetadataIfSupported(const QFileInfo& file)
{
    return loadMetadataIfSupported(file, kProcessedImageLoadingTypes, [](ImageType type) {
        return type == ImageType::Rgb || type == ImageType::ProcessedDng;
    });
}
