/*
 * Carries one save through the Arvo engine: it loads the photograph, applies the optics module,
 * adds a corrected target and writes that to a file with the request's options and metadata. A
 * stage that fails ends the run with a status, and processImage() turns standard exceptions into
 * one too. The size estimate builds its JPEG and TIFF options with the same functions as the save.
 */
#include "utils/saving/ProcessImage.h"

#include "utils/core/Constants.h"
#include "utils/correction/CEDictionaries.h"

#include <arvo/Agent.h>
#include <arvo/CalibrationModule.h>
#include <arvo/Image.h>
#include <arvo/Save.h>

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>

using Arvo::Metadata::TagId;

namespace BackgroundProcessing {
namespace {

/// How much of a file's progress its decoding stands for.
constexpr double kLoadingShare = 0.15;

// DNG takes no options from the request, so it gets an empty dictionary.
Arvo::Dictionary saveOptions(const ImageProcessingData& request)
{
    switch (request.exportType) {
    case Arvo::ExportType::Jpeg:
        return jpegSaveOptions(request.jpegQuality);
    case Arvo::ExportType::Tiff:
        return tiffSaveOptions(request.tiffQuality);
    case Arvo::ExportType::Dng:
        break;
    }
    return {};
}

// The rotation comes from the source's metadata, so this can run only once the image is loaded.
// The size estimate has no image and uses request.parameters as they are.
Arvo::Dictionary renderParameters(const ImageProcessingData& request, const Arvo::MetadataPtr& source)
{
    Arvo::Dictionary parameters = request.parameters;
    parameters.AddEntriesFromDictionary(CeUtils::getOutputRotationDictionary(source));
    parameters.AddEntriesFromDictionary(CeUtils::getClassicColorPipelineDictionary());
    return parameters;
}

Arvo::Metadata::TagItem toTagItem(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
        return value.toInt();
    case QMetaType::Double:
        return value.toDouble();
    case QMetaType::QStringList: {
        Arvo::Metadata::StringList texts;
        for (const QString& text : value.toStringList())
            texts.push_back(text.toStdString());
        return texts;
    }
    // Covers QString, and turns any other type into its text: a bool would become "true" or
    // "false".
    default:
        return value.toString().toStdString();
    }
}

// The name inside the metadata wins over the name on disk, so an identity survives renaming: a
// source that carries the PreservedFileName "a.cr2" but is now called b.dng still yields "a.cr2".
// The file name serves only when neither tag is there.
std::string identityOf(const Arvo::Metadata::Metadata& source, const QFileInfo& file)
{
    for (const TagId tag : {TagId::PreservedFileName, TagId::RawFileName}) {
        if (const std::optional<std::string> name = source.Get<std::string>(tag))
            return *name;
    }
    return file.fileName().toStdString();
}

/// The identity and the software name are how a result is found again, so no custom item replaces them.
Arvo::Metadata::TagItems outputItems(const ImageProcessingData& request, const Arvo::Metadata::Metadata& source)
{
    Arvo::Metadata::TagItems items;
    for (const auto& [tag, value] : request.customMetadata.asKeyValueRange())
        items[tag] = toTagItem(value);
    // These come after the custom items because a later assignment to the same tag replaces the
    // earlier one.
    items[TagId::PreservedFileName] = identityOf(source, request.input);
    items[TagId::Software] = kApplicationName.toStdString();
    return items;
}

bool applyOpticsModule(Arvo::Agent& agent, const QString& path)
{
    const auto module = Arvo::Ref<Arvo::CalibrationModule>::Adopt(new Arvo::CalibrationModule(path.toStdString()));
    // A module that failed to load never reaches the agent; the caller sees false in either case.
    return module->Load() && agent.SetProfile(*module);
}

Arvo::ImageStatus develop(const ImageProcessingData& request, const QString& file, Arvo::Progress& progress)
{
    Arvo::ImageStatus status;
    // Loading reports from 0 to kLoadingShare and saving from there to 1, so the two ranges meet
    // without a gap or an overlap.
    Arvo::SubProgress loading(&progress, 0, kLoadingShare);
    const auto image = Arvo::Ref<Arvo::Image>::Adopt(Arvo::LoadFullImage(request.input.filePath().toStdString(),
                                                                         {{Arvo::kImageLoadOptionXMPSidecar, true}},
                                                                         request.sourceMetadata, status, &loading));
    // Without an image, the reason is in `status`, which the load has filled in.
    if (!image)
        return status;
    // The load reads again a photograph that was written to since it was queued: a file renamed over it after the
    // check before the save would have been read then, and developed under its name and with its lens module.
    if (request.sourceMetadata && image->GetMetadata() != request.sourceMetadata
        && !request.sourceMetadata->IsOfFileAt(request.input.filePath().toStdString()))
        return {Arvo::ImageStatusCode::Unreadable, "Another file has taken the name of the photograph that was queued"};

    Arvo::Agent agent(*image);
    // Going on without the module would pass an uncorrected picture off as a corrected one.
    if (!request.opticsModulePath.isEmpty() && !applyOpticsModule(agent, request.opticsModulePath))
        return {Arvo::ImageStatusCode::ProcessingFailed,
                "Cannot load optics module " + request.opticsModulePath.toStdString()};

    // Taken from the loaded image, since request.sourceMetadata may be null, or may differ from
    // what was developed if the load read the file again.
    const Arvo::MetadataPtr metadata = image->GetMetadata();
    // The target is a plain pointer that is not deleted here. The agent and the image are locals
    // declared before it, so both last until SaveImage() returns.
    const Arvo::Target* target = agent.AddTarget(Arvo::CorrectionMode::Corrected, renderParameters(request, metadata));
    if (!target)
        return {Arvo::ImageStatusCode::ProcessingFailed, "Cannot create a processing target"};

    Arvo::SubProgress saving(&progress, kLoadingShare, 1);
    return Arvo::SaveImage(*target, file.toStdString(), request.exportType, saveOptions(request),
                           outputItems(request, *metadata), &saving);
}

Arvo::FileSizeEstimate estimateOutputSize(const ImageProcessingData& request, const Arvo::Size& size)
{
    switch (request.exportType) {
    case Arvo::ExportType::Jpeg:
        return Arvo::GetEstimatedFileSizeJpeg(size, request.parameters, saveOptions(request));
    case Arvo::ExportType::Tiff:
        return Arvo::GetEstimatedFileSizeTiff(size, request.parameters, saveOptions(request));
    case Arvo::ExportType::Dng:
        break;
    }
    return Arvo::GetEstimatedFileSizeDNG(size, request.parameters);
}

} // namespace

Arvo::ImageStatus processImage(const ImageProcessingData& request, const QString& file, Arvo::Progress& progress)
{
    // Callers get a status for a standard exception as well, with the text of the exception as its
    // message.
    try {
        return develop(request, file, progress);
    } catch (const std::exception& error) {
        return {Arvo::ImageStatusCode::ProcessingFailed, error.what()};
    }
}

// Only the number of megapixels is known here, not the shape, so the estimate is made for a square
// of about that area. For 24 megapixels the side is sqrt(24,000,000), cut down to 4898, which
// gives 23,990,404 pixels: rounding down keeps the result on the low side.
qint64 leastOutputSize(const ImageProcessingData& request)
{
    constexpr double kLongestSide = 1e8;
    // Written as a negation so that NaN, for which every comparison is false, also ends here.
    if (!(request.megapixels > 0))
        return 0;
    // The limit is applied while the number is still a double, because converting one beyond the
    // range of int is undefined.
    const int side = static_cast<int>(std::min(std::sqrt(request.megapixels * 1e6), kLongestSide));
    const Arvo::FileSizeEstimate estimate = estimateOutputSize(request, {side, side});
    // The first number of the estimate is taken as the lower bound; no estimate counts as an
    // unknown size.
    return estimate ? static_cast<qint64>(estimate->first) : 0;
}

Arvo::Dictionary jpegSaveOptions(int quality)
{
    return {{Arvo::kImageSaveOptionJPEGQuality, quality}};
}

Arvo::Dictionary tiffSaveOptions(TiffQuality quality)
{
    return {{Arvo::kImageSaveOptionTIFFForce8bits, isEightBit(quality)},
            {Arvo::kImageSaveOptionTIFFCompression, isCompressed(quality)}};
}

} // namespace BackgroundProcessing
