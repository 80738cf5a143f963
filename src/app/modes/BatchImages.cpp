/*
 * Turns the file list of a batch into loaded raw photographs and answers questions about them.
 * filterSupportedFiles removes repeated paths, opens each file through importImage, which also
 * reports the import to the statistics, and shows one box for everything left out. The remaining
 * functions work on images already loaded. Nothing is kept between calls.
 */
#include "app/modes/BatchImages.h"

#include "app/common/AppContext.h"
#include "app/common/FileExtensions.h"
#include "app/config/FileRenamingTagConvertor.h"
#include "app/config/MetadataLoading.h"
#include "app/config/ProcessingEstimationManager.h"
#include "app/config/XTransImagesMessageBox.h"
#include "app/controls/AddingFilesError.h"
#include "app/online/TesmoMixpanelStatisticHandler.h"
#include "utils/correction/ArvoImageWrapper.h"

#include <algorithm>
#include <memory>

using Arvo::Metadata::TagId;

namespace BatchImages {
namespace {

void sendImageImported(const QFileInfo& file, const Arvo::MetadataPtr& metadata, bool isSupported)
{
    auto* const statistics = applicationService<TesmoMixpanelStatisticHandler>();
    if (!statistics)
        return;
    // Without metadata the model and brand go out as empty strings, so an unreadable file can
    // still be reported.
    const auto text = [&](TagId id) {
        return metadata ? QString::fromStdString(FileRenamingTagConvertor::getTagString(*metadata, id)) : QString();
    };
    statistics->sendImageImported({.success = isSupported,
                                   .cameraModel = text(TagId::Model),
                                   .cameraBrand = text(TagId::Make),
                                   .fileExtension = file.suffix().toLower(),
                                   .fileSize = file.size()});
}

/// Null for a file that is no supported raw photograph.
QSharedPointer<CArvoImageWrapper> importImage(const QFileInfo& file)
{
    const QString path = file.absoluteFilePath();
    const QSharedPointer<CArvoImageWrapper> image(
        CArvoImageWrapper::fromFile(path, {}, ArvoImageLoader::Info, Arvo::GetFileFormatFromPath(path.toStdString())));
    // The null test has to come first, since the metadata check dereferences the image.
    const bool isSupported = image && isSupportedExtension(file) && isSupportedRawMetadata(file, image->metadata());
    // When no image could be made, the metadata is read from the file itself. Rejected files are
    // reported too, with success set to false.
    sendImageImported(file, image ? image->metadata() : loadMetadata(file), isSupported);
    return isSupported ? image : nullptr;
}

} // namespace

ImageList filterSupportedFiles(const QFileInfoList& files, const QFileInfoList& unlisted)
{
    QStringList paths;
    for (const QFileInfo& file : files)
        paths.append(file.absoluteFilePath());
    // Outputs are named by the path of their source, so a file listed twice would be written twice under one name.
    paths.removeDuplicates();

    ImageList images;
    QFileInfoList rejected;
    for (const QString& path : std::as_const(paths)) {
        const QFileInfo file(path);
        if (const auto image = importImage(file))
            images.append(image);
        else
            rejected.append(file);
    }

    // With a.raw offered twice, b.txt once and one unlisted entry, there are 2 paths: the box gets
    // a total of 3 and, if b.txt is refused, 2 rejected entries, the unlisted one last.
    rejected += unlisted;
    if (!rejected.isEmpty()) {
        const std::unique_ptr<QDialog> box(
            showAddingFilesError(nullptr, paths.size() + unlisted.size(), rejected, true));
        box->exec();
    }
    return images;
}

double megapixelsOf(const CArvoImageWrapper& image)
{
    const Arvo::MetadataPtr metadata = image.metadata();
    // A missing width or height counts as 0. The metadata pointer itself must not be null.
    return CProcessingEstimationManager::megapixelsOf(
        {metadata->Get<int>(TagId::Width).value_or(0), metadata->Get<int>(TagId::Height).value_or(0)});
}

Batch toBatch(const ImageList& images, const ProcessingConfig& config)
{
    Batch batch;
    // The braces fill BatchImage by position, so they must follow the order of its fields.
    for (const auto& image : images)
        batch.push_back({image->sourcePath(), config, image->supportsKlar(), image->size(), image->metadata()});
    return batch;
}

bool allSupportNeoKlarQM(const ImageList& images)
{
    return std::ranges::all_of(images, [](const auto& image) { return image->supportsNeoKlarQM(); });
}

bool confirmMethod(const ImageList& images, ProcessingOptions method)
{
    QStringList fileNames;
    for (const auto& image : images) {
        // Only images that lack the method are named; confirm is called even when there are none.
        if (!image->supportsDenoisingMethod(method))
            fileNames.append(QFileInfo(image->sourcePath()).fileName());
    }
    return XTransImagesMessageBox::confirm(fileNames, images.size(), method, nullptr);
}

} // namespace BatchImages
