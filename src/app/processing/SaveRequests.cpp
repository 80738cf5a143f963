#include "app/processing/SaveRequests.h"

#include "app/config/CorrectionDictionary.h"
#include "utils/core/Log.h"

#include <algorithm>

using BackgroundProcessing::ImageProcessingData;

QList<ImageProcessingData> makeSaveRequests(const SaveSource& source, const ProcessingConfig& config,
                                            const OutputPaths& outputs)
{
    LOG_INFO("Input path: ", source.path);
    QList<Arvo::ExportType> formats = config.outputFormats.values();
    std::ranges::sort(formats);

    QList<ImageProcessingData> requests;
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
        request.sourceMetadata = source.metadata;
        ASSERT(request.parameters.Count() > 0);
        LOG_INFO("Output path: ", request.outputPath);
    }
    return requests;
}
