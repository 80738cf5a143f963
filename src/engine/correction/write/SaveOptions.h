/*
 * Turns a dictionary of save options into typed values that saving and size estimates share, so
 * both work from the same defaults.
 */
#pragma once

#include "engine/correction/write/JpegWriter.h"
#include "engine/correction/write/TiffWriter.h"

#include <arvo/Save.h>

#include <algorithm>

namespace Arvo::Write {

/// The save options of a dictionary, with their defaults.
struct SaveOptions
{
    // A JPEG quality out of range is clamped, 0 to 1 and 150 to 100. A TIFF is 16-bit and
    // uncompressed unless asked otherwise.
    explicit SaveOptions(const Dictionary& options)
        : jpegQuality(std::clamp(options.GetInt(kImageSaveOptionJPEGQuality, kDefaultJpegQuality), 1, 100))
        , tiffSamples(options.GetBool(kImageSaveOptionTIFFForce8bits, false) ? SampleType::UInt8 : SampleType::UInt16)
        , tiffCompression(options.GetBool(kImageSaveOptionTIFFCompression, false) ? TiffCompression::Deflate
                                                                                  : TiffCompression::None)
    {}

    int jpegQuality;
    SampleType tiffSamples;
    TiffCompression tiffCompression;
};

} // namespace Arvo::Write
