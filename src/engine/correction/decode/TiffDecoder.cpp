/*
 * Decodes a TIFF to 8-bit RGB in horizontal bands, so that only one band of libtiff's packed
 * 32-bit pixels is held beside the result. The file is opened with handlers of its own that write
 * errors into a buffer of the caller, whose text ends up in the ImageError thrown. Each band is
 * unpacked into the image and progress reported, and the ICC profile is copied out last, while the
 * file is still open.
 */
#include "engine/correction/decode/TiffDecoder.h"

#include "engine/correction/decode/ImageError.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <memory>
#include <vector>

#include <tiffio.h>

namespace Arvo::Decode {
namespace {

constexpr std::uint32_t kMinBandRows = 64;
constexpr tmsize_t kMaxAllocation = tmsize_t(1) << 30;
// Also the size libtiff expects of the message buffer given to the TIFFRGBAImage calls.
constexpr int kMessageSize = 1024;

int keepMessage(TIFF*, void* message, const char*, const char* format, std::va_list arguments)
{
    if (message)
        std::vsnprintf(static_cast<char*>(message), kMessageSize, format, arguments);
    // Nonzero tells libtiff that the message is dealt with, so its global handlers stay silent.
    return 1;
}

using TiffHandle = std::unique_ptr<TIFF, decltype(&TIFFClose)>;

TiffHandle open(const std::string& path, char* lastError)
{
    const std::unique_ptr<TIFFOpenOptions, decltype(&TIFFOpenOptionsFree)> options(TIFFOpenOptionsAlloc(),
                                                                                   TIFFOpenOptionsFree);
    TIFFOpenOptionsSetErrorHandlerExtR(options.get(), keepMessage, lastError);
    // Without a buffer, keepMessage drops warnings, so they never overwrite an error.
    TIFFOpenOptionsSetWarningHandlerExtR(options.get(), keepMessage, nullptr);
    TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), kMaxAllocation);
    // Not mapped: a file that shrinks or vanishes must give an error, not a signal.
    return {TIFFOpenExt(path.c_str(), "rm", options.get()), TIFFClose};
}

/// Whole strips or tiles, so that none is decoded twice.
std::uint32_t bandRows(TIFF* tiff, std::uint32_t height)
{
    std::uint32_t rows = 0;
    TIFFGetFieldDefaulted(tiff, TIFFIsTiled(tiff) ? TIFFTAG_TILELENGTH : TIFFTAG_ROWSPERSTRIP, &rows);
    // A file without strip rows gives the largest 32-bit value; clamping to the height keeps the
    // sum below from overflowing.
    rows = std::clamp(rows, 1u, height);
    // Rounds up to a multiple: strips of 50 rows give (64 + 49) / 50 * 50 = 100.
    return (kMinBandRows + rows - 1) / rows * rows;
}

std::vector<std::uint8_t> readProfile(TIFF* tiff)
{
    std::uint32_t size = 0;
    // Points into memory that libtiff owns, hence the copy.
    const std::uint8_t* bytes = nullptr;
    return TIFFGetField(tiff, TIFFTAG_ICCPROFILE, &size, &bytes) ? std::vector(bytes, bytes + size)
                                                                 : std::vector<std::uint8_t>();
}

void storeRow(const std::uint32_t* packed, std::uint32_t width, std::uint8_t* out)
{
    for (std::uint32_t x = 0; x < width; ++x) {
        *out++ = TIFFGetR(packed[x]);
        *out++ = TIFFGetG(packed[x]);
        *out++ = TIFFGetB(packed[x]);
    }
}

} // namespace

DecodedImage decodeTiffFile(const std::string& path, const Imaging::Monitor& monitor)
{
    // Declared before the handle, because the error handler writes here for as long as the file is
    // open.
    char lastError[kMessageSize] = "The TIFF cannot be read";
    const TiffHandle tiff = open(path, lastError);
    if (!tiff)
        throw ImageError(ImageStatusCode::Damaged, lastError);

    TIFFRGBAImage reader{};
    if (!TIFFRGBAImageOK(tiff.get(), lastError) || !TIFFRGBAImageBegin(&reader, tiff.get(), 1, lastError))
        throw ImageError(ImageStatusCode::Unsupported, lastError);
    // Destroyed before `tiff`, which the reader still refers to.
    const std::unique_ptr<TIFFRGBAImage, decltype(&TIFFRGBAImageEnd)> readerEnd(&reader, TIFFRGBAImageEnd);
    // Asking for the stored orientation keeps libtiff from flipping rows within each band.
    reader.req_orientation = reader.orientation;

    checkImageSize(reader.width, reader.height);
    const auto pixels = allocateRgb(SampleType::UInt8, {int(reader.width), int(reader.height)});
    const std::uint32_t step = bandRows(tiff.get(), reader.height);
    const auto band = std::make_unique_for_overwrite<std::uint32_t[]>(std::size_t(reader.width) * step);
    for (std::uint32_t top = 0; top < reader.height; top += step) {
        // The last band may be shorter: 200 rows in steps of 64 end with 8.
        const std::uint32_t rows = std::min(step, reader.height - top);
        reader.row_offset = int(top);
        if (!TIFFRGBAImageGet(&reader, band.get(), reader.width, rows))
            throw ImageError(ImageStatusCode::Damaged, lastError);
        for (std::uint32_t y = 0; y < rows; ++y)
            storeRow(&band[std::size_t(y) * reader.width], reader.width, pixels->Row(int(top + y)));
        monitor.advance(double(top + rows) / reader.height);
    }

    DecodedImage image = imageOf(pixels);
    image.iccProfile = readProfile(tiff.get());
    return image;
}

} // namespace Arvo::Decode
