#pragma once

#include "app/config/ProcessingConfig.h"

#include <arvo/Metadata.h>

#include <QSize>
#include <QString>

#include <vector>

/// What naming and estimating need to know of one image, whether it comes from a file item or from a batch file.
struct BatchImage
{
    QString sourcePath; ///< Absolute.
    ProcessingConfig config;
    bool supportsKlar = true;
    QSize size = {};
    /// Null to have naming read it.
    Arvo::MetadataPtr metadata = nullptr;
};

/// In processing order, which numbers the images from 1.
using Batch = std::vector<BatchImage>;
