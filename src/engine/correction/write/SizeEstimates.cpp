/*
 * Predicts the least and most bytes a saved file may take, from the pixel count and the format
 * alone. Each public function picks a range of bytes per pixel, and estimate scales it and adds
 * fixed allowances to the upper end. JPEG ranges are interpolated from a curve over quality.
 */
#include <arvo/Save.h>

#include "engine/correction/write/SaveOptions.h"

#include <algorithm>
#include <cmath>

// How much a photograph compresses depends far more on its subject than on the denoiser, so the ranges span from a
// smooth, dark scene to one full of detail, whatever the method.

namespace Arvo {
namespace {

struct BytesPerPixel
{
    double least;
    double most;
};

/// EXIF, XMP, the profile and the directories.
constexpr std::uint64_t kMostMetadataBytes = 64 * 1024;
constexpr std::uint64_t kMostDngPreviewBytes = 1500 * 1024;

constexpr BytesPerPixel kDng{1.6, 5.2};
constexpr BytesPerPixel kDeflated8{0.35, 2.4};
constexpr BytesPerPixel kDeflated16{3.0, 5.9};

struct JpegPoint
{
    int quality;
    BytesPerPixel bytes;
};

// Must stay sorted by quality and span 1 to 100, the range SaveOptions clamps to. Two neighbouring
// qualities around kFullChromaQuality keep the jump there from being smoothed over.
constexpr JpegPoint kJpegCurve[] = {
    {1, {0.015, 0.03}},
    {10, {0.016, 0.07}},
    {50, {0.02, 0.2}},
    {75, {0.025, 0.3}},
    {Write::kFullChromaQuality - 1, {0.035, 0.45}},
    {Write::kFullChromaQuality, {0.05, 0.6}},
    {95, {0.07, 0.9}},
    {100, {0.25, 2.1}},
};

BytesPerPixel jpegBytesPerPixel(int quality)
{
    // The search skips the first point so that there is one below even for quality 1. Quality 60
    // lies between 50 and 75 with a share of 0.4, giving 0.022 to 0.24 bytes per pixel.
    const JpegPoint* const above =
        std::ranges::lower_bound(kJpegCurve + 1, std::end(kJpegCurve), quality, {}, &JpegPoint::quality);
    const JpegPoint* const below = above - 1;
    const double share = double(quality - below->quality) / (above->quality - below->quality);
    return {std::lerp(below->bytes.least, above->bytes.least, share),
            std::lerp(below->bytes.most, above->bytes.most, share)};
}

// An empty size has no estimate. A DNG of a million pixels gives about 1.6 to 6.8 million bytes,
// the upper end including metadata and previews.
FileSizeEstimate estimate(const Size& size, BytesPerPixel bytes, std::uint64_t mostExtraBytes = 0)
{
    if (size.IsEmpty())
        return std::nullopt;
    const auto pixels = double(size.Area());
    return std::pair(std::uint64_t(pixels * bytes.least),
                     std::uint64_t(pixels * bytes.most) + kMostMetadataBytes + mostExtraBytes);
}

} // namespace

FileSizeEstimate GetEstimatedFileSizeDNG(const Size& size, const Dictionary&)
{
    return estimate(size, kDng, kMostDngPreviewBytes);
}

FileSizeEstimate GetEstimatedFileSizeJpeg(const Size& size, const Dictionary&, const Dictionary& options)
{
    return estimate(size, jpegBytesPerPixel(Write::SaveOptions(options).jpegQuality));
}

FileSizeEstimate GetEstimatedFileSizeTiff(const Size& size, const Dictionary&, const Dictionary& options)
{
    const Write::SaveOptions tiff(options);
    if (tiff.tiffCompression == Write::TiffCompression::Deflate)
        return estimate(size, tiff.tiffSamples == SampleType::UInt8 ? kDeflated8 : kDeflated16);
    // Uncompressed pixels take exactly 3 or 6 bytes, so the ends differ just by the metadata
    // allowance.
    const double plain = 3.0 * BytesPerSample(tiff.tiffSamples);
    return estimate(size, {plain, plain});
}

} // namespace Arvo
