#pragma once

#include "utils/saving/ImageProcessingData.h"

#include <arvo/ImageStatus.h>

#include <QString>

namespace Arvo {
class Progress;
}

// The engine's part of a save. Any thread.
namespace BackgroundProcessing {

/// Develops the request's input and writes it into `file`, which stands in for the request's output.
Arvo::ImageStatus processImage(const ImageProcessingData& request, const QString& file, Arvo::Progress& progress);

/// The bytes that the output will take at the least; 0 when its size is unknown.
qint64 leastOutputSize(const ImageProcessingData& request);

/// The engine's save options for these qualities.
Arvo::Dictionary jpegSaveOptions(int quality);
Arvo::Dictionary tiffSaveOptions(TiffQuality quality);

} // namespace BackgroundProcessing
