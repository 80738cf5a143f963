#pragma once

#include "utils/core/TiffQuality.h"
#include "utils/correction/ProcessingOptions.h"

#include <cstdint>
#include <utility>

/// How large an output of so many megapixels will be, as the engine sees it.
namespace SizeEstimationUtils {

/// The least and the most bytes; (0, 0) when there is no estimate.
using SizeRange = std::pair<std::uint64_t, std::uint64_t>;

SizeRange getEstimatedFilesizeDNG(double megapixels, ProcessingOptions method);
SizeRange getEstimatedFilesizeJPEG(double megapixels, ProcessingOptions method, int quality);
SizeRange getEstimatedFilesizeTIFF(double megapixels, ProcessingOptions method, TiffQuality quality);

} // namespace SizeEstimationUtils
