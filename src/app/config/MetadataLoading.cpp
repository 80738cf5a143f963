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

Arvo::MetadataPtr loadMetadataIfSupported(const QFileInfo& file, const std::set<Arvo::LoadingType>& types,
                                          const std::function<bool(ImageType)>& accepts)
{
    const std::string path = file.absoluteFilePath().toStdString();
    if (file.isHidden() || Arvo::IsImageSupported(path, types) != Arvo::ImageFormatStatus::Supported)
        return nullptr;
    const Arvo::MetadataPtr metadata = loadMetadata(path);
    return metadata && accepts(metadata->GetImageType()) ? metadata : nullptr;
}

Arvo::MetadataPtr loadRawMetadataIfSupported(const QFileInfo& file)
{
    return loadMetadataIfSupported(file, kRawLoadingTypes, CeUtils::isRawImageType);
}

Arvo::MetadataPtr loadOutputMetadataIfSupported(const QFileInfo& file)
{
    return loadMetadataIfSupported(file, kProcessedImageLoadingTypes, [](ImageType type) {
        return type == ImageType::Rgb || type == ImageType::ProcessedDng;
    });
}
