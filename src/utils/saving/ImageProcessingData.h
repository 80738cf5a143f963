#pragma once

#include "utils/core/TiffQuality.h"
#include "utils/saving/FileNamingConfig.h"

#include <arvo/Dictionary.h>
#include <arvo/Formats.h>
#include <arvo/Metadata.h>
#include <arvo/MetadataTags.h>

#include <QFileInfo>
#include <QMap>
#include <QString>
#include <QVariant>

/// Items to write into an output over those of its source. A value is an int, a double, a text or a list of texts.
using CustomMetadata = QMap<Arvo::Metadata::TagId, QVariant>;

namespace BackgroundProcessing {

/// One save request: one source into one output.
struct ImageProcessingData
{
    QString clientId;
    /// Reports name the input as QFileInfo::filePath gives it.
    QFileInfo input;
    QString outputPath;
    /// The request's weight in the progress, and the base of the free-space check.
    double megapixels = 0;
    Arvo::Dictionary parameters;
    CustomMetadata customMetadata;
    int jpegQuality = 90;
    TiffQuality tiffQuality = TiffQuality::Bits8;
    /// Empty for no optics module.
    QString opticsModulePath;
    Arvo::ExportType exportType = Arvo::ExportType::Jpeg;
    FileNamingConfig namingConfig;
    /// The source's metadata as it was read before, for the load to take while the file is unchanged; may be null.
    /// Requests to the saver process go without it.
    Arvo::MetadataPtr sourceMetadata = nullptr;
};

} // namespace BackgroundProcessing
