/*
 * Writes a DNG that holds three images. The first directory carries the thumbnail and the
 * description of the camera, and points to two further directories with the linear image and the
 * JPEG preview. Those two are added to the file before the first directory is completed, because
 * it needs the positions they return. The linear image is cut into tiles that are compressed
 * without loss, one by one.
 */
#include "engine/correction/write/DngWriter.h"

#include "engine/correction/metadata/CameraNames.h"
#include "engine/correction/write/JpegWriter.h"
#include "engine/correction/write/LosslessJpeg.h"
#include "engine/correction/write/TiffWriter.h"

#include <algorithm>

#include <tiff.h>

namespace Arvo::Write {
namespace {

constexpr int kPhotometricLinearRaw = 34892;
constexpr std::uint16_t kTagPreviewColorSpace = 50970;
constexpr std::uint32_t kPreviewIsSrgb = 2;
constexpr std::uint32_t kIlluminantD65 = 21;
constexpr std::uint32_t kWhiteLevel = 65535;
constexpr int kTileEdge = 256;
constexpr int kTileMultiple = 16;
constexpr int kPreviewQuality = 85;
static_assert(kPreviewQuality < kFullChromaQuality, "The preview's directory announces halved colour");

// This matrix takes XYZ relative to D65 to linear sRGB, and so the colour matrix built from it is
// announced for D65.
constexpr Imaging::Matrix3 kXyzToSrgb{{{3.2404542f, -1.5371385f, -0.4985314f},
                                       {-0.9692660f, 1.8760108f, 0.0415560f},
                                       {0.0556434f, -0.2040259f, 1.0572252f}}};

/// From XYZ to the camera's values before white balance.
std::vector<double> colorMatrix(const Decode::CameraColor& camera)
{
    // From right to left: XYZ to sRGB, then sRGB back to the camera's balanced values.
    const Imaging::Matrix3 balanced = Imaging::product(Imaging::inverse(camera.toSrgb), kXyzToSrgb);
    std::vector<double> matrix;
    matrix.reserve(9);
    // Row by row, dividing by the channel's daylight gain undoes the white balance: with a gain of
    // 2 for red, an entry of 0.9 in the first row becomes 0.45.
    for (int i = 0; i < 9; ++i)
        matrix.push_back(balanced[i / 3][i % 3] / camera.daylightBalance[i / 3]);
    return matrix;
}

/// The standard asks for one, also of a camera that the source does not name.
std::string uniqueModel(const Decode::CameraColor& camera)
{
    // With just one of the two names present, joining them yields that name without a stray space.
    if (camera.maker.empty() || camera.model.empty())
        return camera.maker.empty() && camera.model.empty() ? Metadata::kUnnamedDngCamera : camera.maker + camera.model;
    return camera.maker + " " + camera.model;
}

void describeCamera(TiffDirectory& directory, const Decode::CameraColor& camera)
{
    const auto& gains = camera.whiteBalance;
    // A maker or model that the directory already has from the metadata takes precedence over the
    // decoder's.
    if (!directory.contains(TIFFTAG_MAKE) && !camera.maker.empty())
        directory.setText(TIFFTAG_MAKE, camera.maker);
    if (!directory.contains(TIFFTAG_MODEL) && !camera.model.empty())
        directory.setText(TIFFTAG_MODEL, camera.model);
    directory.setText(TIFFTAG_UNIQUECAMERAMODEL, uniqueModel(camera));
    directory.setIntegers(TIFFTAG_DNGVERSION, TiffDirectory::Byte, {1, 4, 0, 0});
    directory.setIntegers(TIFFTAG_DNGBACKWARDVERSION, TiffDirectory::Byte, {1, 1, 0, 0});
    directory.setFractions(TIFFTAG_COLORMATRIX1, TiffDirectory::SignedRational, colorMatrix(camera));
    directory.setIntegers(TIFFTAG_CALIBRATIONILLUMINANT1, TiffDirectory::Short, {kIlluminantD65});
    // The tag holds the camera's values for a neutral grey, the reciprocals of the gains: gains of
    // 2, 1 and 1.6 give 0.5, 1 and 0.625. A gain must not be zero.
    directory.setFractions(TIFFTAG_ASSHOTNEUTRAL, TiffDirectory::Rational, {1 / gains[0], 1 / gains[1], 1 / gains[2]});
    directory.setFractions(TIFFTAG_BASELINEEXPOSURE, TiffDirectory::SignedRational, {camera.baselineExposure});
}

void markAsPreview(TiffDirectory& directory)
{
    directory.setIntegers(TIFFTAG_SUBFILETYPE, TiffDirectory::Long, {FILETYPE_REDUCEDIMAGE});
    directory.setIntegers(kTagPreviewColorSpace, TiffDirectory::Long, {kPreviewIsSrgb});
}

// The tile edge is the image's width rounded down to a multiple of 16, within 16 and 256: a width
// of 4000 gives 256, and 200 gives 192 with two columns. Only an image narrower than 16 pixels
// gets a tile wider than itself.
std::uint32_t addLinearImage(TiffFile& file, const PixelData& rgb, const Imaging::Monitor& monitor)
{
    // Common readers scramble a tile that is wider than its image.
    const int edge = std::clamp(rgb.Width() / kTileMultiple * kTileMultiple, kTileMultiple, kTileEdge);
    TiffDirectory directory;
    // In a DNG this compression stands for lossless JPEG when the samples have 16 bits.
    describePixels(directory, rgb, kPhotometricLinearRaw, COMPRESSION_JPEG);
    directory.setIntegers(TIFFTAG_SUBFILETYPE, TiffDirectory::Long, {0});
    directory.setIntegers(TIFFTAG_TILEWIDTH, TiffDirectory::Long, {std::uint32_t(edge)});
    directory.setIntegers(TIFFTAG_TILELENGTH, TiffDirectory::Long, {std::uint32_t(edge)});
    directory.setIntegers(TIFFTAG_WHITELEVEL, TiffDirectory::Short, {kWhiteLevel, kWhiteLevel, kWhiteLevel});

    const int columns = Imaging::ceilDiv(rgb.Width(), edge);
    // Tiles are numbered row by row: with 4 columns and an edge of 256, tile 5 is in column 1 of
    // row 1 and begins at (256, 256). Tiles at the right and bottom may reach beyond the image,
    // and the encoder fills up the rest.
    const auto encodeTile = [&](int tile) {
        return encodeLosslessJpeg(rgb, Imaging::Area{tile % columns, tile / columns, 1, 1}.enlarged(edge));
    };
    // The chunks come before the directory is added, since their offsets and sizes are entries of
    // it.
    file.addChunks(directory, TIFFTAG_TILEOFFSETS, TIFFTAG_TILEBYTECOUNTS,
                   columns * Imaging::ceilDiv(rgb.Height(), edge), encodeTile, monitor);
    return file.addDirectory(directory);
}

std::uint32_t addPreview(TiffFile& file, const PixelData& rgb, const Imaging::Monitor& monitor)
{
    TiffDirectory directory;
    describePixels(directory, rgb, PHOTOMETRIC_YCBCR, COMPRESSION_JPEG);
    markAsPreview(directory);
    // One strip spans all rows, because the whole preview is a single JPEG stream.
    directory.setIntegers(TIFFTAG_ROWSPERSTRIP, TiffDirectory::Long, {std::uint32_t(rgb.Height())});
    // This must agree with what encodeJpeg does below kFullChromaQuality, where colour is halved
    // in both directions.
    directory.setIntegers(TIFFTAG_YCBCRSUBSAMPLING, TiffDirectory::Short, {2, 2});
    // Luma uses the full range of 0 to 255 and the colour differences are centred on 128, as JPEG
    // files have them.
    directory.setFractions(TIFFTAG_REFERENCEBLACKWHITE, TiffDirectory::Rational, {0, 255, 128, 255, 128, 255});
    file.addChunks(
        directory, TIFFTAG_STRIPOFFSETS, TIFFTAG_STRIPBYTECOUNTS, 1,
        [&](int) { return encodeJpeg(rgb, kPreviewQuality, {}, {}, {}); }, monitor);
    return file.addDirectory(directory);
}

} // namespace

void writeDng(OutputFile& file, const DngImages& images, const Decode::CameraColor& camera,
              const Metadata::EncodedMetadata& metadata, const Imaging::Monitor& monitor)
{
    TiffFile tiff(file, metadata);
    TiffDirectory& first = tiff.firstDirectory();
    describeCamera(first, camera);
    // The first directory counts as a preview too, since its own pixels are the thumbnail and not
    // the main image.
    markAsPreview(first);
    // The thumbnail and the preview get an empty span of the progress, so what is reported follows
    // the linear image, by far the largest part of the work.
    addStrips(tiff, first, images.thumbnail, TiffCompression::None, monitor.step(0, 0));
    const std::uint32_t preview = addPreview(tiff, images.preview, monitor.step(0, 0));
    const std::uint32_t linear = addLinearImage(tiff, images.linear, monitor);
    // The positions must be entered before finish() completes the file.
    first.setIntegers(TIFFTAG_SUBIFD, TiffDirectory::Long, {linear, preview});
    tiff.finish();
}

} // namespace Arvo::Write
