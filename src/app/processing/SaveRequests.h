#pragma once

#include "app/config/FileNaming.h"
#include "utils/saving/ImageProcessingData.h"

#include <QList>
#include <QString>

/// What saving needs to know of one photograph, whether it comes from a file item or from a batch file.
struct SaveSource
{
    QString path;
    double megapixels = 0;
    /// Empty for no optics module.
    QString opticsModulePath = {};
    bool hasEmbeddedDigitalZoom = false;
    bool hasDigitalZoomValue = false;
    /// Read with the sidecar; null to have each load read it.
    Arvo::MetadataPtr metadata = nullptr;
};

/// One request, without a client id, for each output format of the configuration, in the order JPEG, TIFF, DNG.
/// Logs the input and each output. A format that `outputs` does not name gets an empty output path, which cannot be
/// saved. In a batch that overwrites, a request replaces only an earlier output of the photo that holds its name now.
/// Any thread; reads the metadata of the files that it would replace.
QList<BackgroundProcessing::ImageProcessingData>
makeSaveRequests(const SaveSource& source, const ProcessingConfig& config, const OutputPaths& outputs);
