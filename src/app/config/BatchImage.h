#pragma once

#include "app/config/ProcessingConfig.h"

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
};

/// In processing order, which numbers the images from 1.
using Batch = std::vector<BatchImage>;
