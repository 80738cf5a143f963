/*
 * Asks the engine how large an output will be for a megapixel count, a processing method and, for
 * JPEG and TIFF, the save options. The estimators share one path: the count becomes a square
 * image, the method a dictionary, and the engine's optional answer a byte range.
 */
#include "app/config/SizeEstimationUtils.h"

#include "utils/core/Log.h"
#include "utils/correction/CEDictionaries.h"
#include "utils/saving/ProcessImage.h"

#include <arvo/Save.h>

#include <cmath>

namespace SizeEstimationUtils {
namespace {

// Only the area is known, so a square stands in for the real shape: 24 megapixels give
// round(sqrt(24,000,000)) = 4899 pixels a side. Zero, a negative count or NaN gives 0 by 0.
Arvo::Size squareOf(double megapixels)
{
    const int side = megapixels > 0 ? static_cast<int>(std::lround(std::sqrt(megapixels * 1e6))) : 0;
    return {side, side};
}

Arvo::Dictionary getSaveOptionsDictFromTiffQuality(TiffQuality quality)
{
    // The check relies on Bits8 and Bits16Compressed being the first and last enumerators; a value
    // outside them gets an empty dictionary and never reaches tiffSaveOptions().
    const bool isKnown = quality >= TiffQuality::Bits8 && quality <= TiffQuality::Bits16Compressed;
    ASSERT(isKnown);
    return isKnown ? BackgroundProcessing::tiffSaveOptions(quality) : Arvo::Dictionary();
}

} // namespace

SizeRange getEstimatedFilesizeDNG(double megapixels, ProcessingOptions method)
{
    const auto range =
        Arvo::GetEstimatedFileSizeDNG(squareOf(megapixels), CeUtils::getNoiseRemovalMethodInDictionary(method));
    ASSERT_X(range, "Estimation for DNG was not done correctly");
    return range.value_or(SizeRange());
}

SizeRange getEstimatedFilesizeJPEG(double megapixels, ProcessingOptions method, int quality)
{
    // Answered before the engine is asked, so so low a quality is no estimation error.
    if (quality <= 1)
        return {};
    const auto range =
        Arvo::GetEstimatedFileSizeJpeg(squareOf(megapixels), CeUtils::getNoiseRemovalMethodInDictionary(method),
                                       BackgroundProcessing::jpegSaveOptions(quality));
    ASSERT_X_RETURN_VALUE(range, SizeRange(), "Estimation for JPEG was not done correctly");
    return *range;
}

SizeRange getEstimatedFilesizeTIFF(double megapixels, ProcessingOptions method, TiffQuality quality)
{
    const auto range =
        Arvo::GetEstimatedFileSizeTiff(squareOf(megapixels), CeUtils::getNoiseRemovalMethodInDictionary(method),
                                       getSaveOptionsDictFromTiffQuality(quality));
    ASSERT_X_RETURN_VALUE(range, SizeRange(), "Estimation for TIFF was not calculated correctly");
    return *range;
}

} // namespace SizeEstimationUtils
