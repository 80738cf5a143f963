#include "app/processing/SaveRequests.h"

#include "app/config/CorrectionDictionary.h"
#include "app/config/MetadataLoading.h"
#include "app/config/ProcessedOutputs.h"
#include "utils/core/Log.h"

#include <algorithm>

using BackgroundProcessing::ImageProcessingData;

namespace {

OutputPath::PhotoIdentity identityOf(const SaveSource& source)
{
    const QFileInfo file(source.path);
    const Arvo::MetadataPtr metadata = source.metadata ? source.metadata : loadMetadata(file);
    return metadata ? OutputPath::identityOfSource(file, *metadata) : OutputPath::PhotoIdentity{file.fileName(), {}};
}

/// Overwriting replaces what the user chose to replace when the batch was named: the earlier outputs of the photo. A
/// batch may wait in the queue for hours, and a file that has taken one of its names since, such as a photograph
/// copied into the folder, stays; so does one that takes a name that is free now, while the photo is developed. That
/// output takes the next free index of the name instead.
NamingBehavior behaviorFor(const QString& outputPath, const SaveSource& source, NamingBehavior chosen,
                           std::optional<OutputPath::PhotoIdentity>& identity)
{
    const QFileInfo existing(outputPath);
    if (chosen != NamingBehavior::Overwrite || !existing.exists())
        return NamingBehavior::UniqueNames;
    if (!identity)
        identity = identityOf(source);
    return OutputPath::mayBeReplacedBy(existing, *identity) ? NamingBehavior::Overwrite : NamingBehavior::UniqueNames;
}

} // namespace

QList<ImageProcessingData> makeSaveRequests(const SaveSource& source, const ProcessingConfig& config,
                                            const OutputPaths& outputs)
{
    LOG_INFO("Input path: ", source.path);
    QList<Arvo::ExportType> formats = config.outputFormats.values();
    std::ranges::sort(formats);

    QList<ImageProcessingData> requests;
    std::optional<OutputPath::PhotoIdentity> identity;
    for (const Arvo::ExportType format : formats) {
        ASSERT_X(outputs.contains(format), "No filename for format!");
        ImageProcessingData& request = requests.emplace_back();
        request.input = QFileInfo(source.path);
        request.outputPath = outputs.value(format);
        request.megapixels = source.megapixels;
        request.parameters =
            makeCorrectionDictionary(config, format, source.hasEmbeddedDigitalZoom, source.hasDigitalZoomValue);
        request.jpegQuality = config.jpegQuality;
        request.tiffQuality = config.tiffQuality;
        request.opticsModulePath = source.opticsModulePath;
        request.exportType = format;
        request.namingConfig = config.namingConfig;
        request.namingConfig.behavior = behaviorFor(request.outputPath, source, config.namingConfig.behavior, identity);
        request.sourceMetadata = source.metadata;
        ASSERT(request.parameters.Count() > 0);
        LOG_INFO("Output path: ", request.outputPath);
    }
    return requests;
}
