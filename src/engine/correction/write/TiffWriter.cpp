#include "engine/correction/write/TiffWriter.h"

#include <algorithm>
#include <bit>
#include <new>

#include <tiff.h>
#include <zlib.h>

namespace Arvo::Write {
namespace {

static_assert(std::endian::native == std::endian::little, "16-bit samples are written as they lie in memory");

constexpr int kStripBytes = 256 * 1024;
constexpr double kDefaultResolution = 300;

int rowBytes(const PixelData& rgb)
{
    return rgb.Width() * 3 * BytesPerSample(rgb.Type());
}

/// TIFF's horizontal predictor: each sample becomes its difference from the pixel before.
template <class Sample>
void appendDifferences(Bytes& strip, const Sample* row, int width)
{
    std::vector<Sample> differences(row, row + 3 * width);
    for (int i = 3; i < 3 * width; ++i)
        differences[i] = Sample(row[i] - row[i - 3]);
    append(strip, {reinterpret_cast<const std::uint8_t*>(differences.data()), differences.size() * sizeof(Sample)});
}

/// The differences of a photograph hardly repeat, so searching for more than runs costs time and gains nothing.
Bytes deflated(Bytes bytes)
{
    constexpr int kMemoryLevel = 8;
    Bytes packed(bytes.size() + bytes.size() / 4 + 64);
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, MAX_WBITS, kMemoryLevel, Z_RLE) != Z_OK)
        throw std::bad_alloc();
    stream.next_in = bytes.data();
    stream.avail_in = uInt(bytes.size());
    stream.next_out = packed.data();
    stream.avail_out = uInt(packed.size());
    const int result = deflate(&stream, Z_FINISH);
    deflateEnd(&stream);
    if (result != Z_STREAM_END)
        throw std::bad_alloc();
    packed.resize(stream.total_out);
    return packed;
}

Bytes encodeStrip(const PixelData& rgb, int top, int bottom, TiffCompression compression)
{
    Bytes strip;
    strip.reserve(std::size_t(bottom - top) * rowBytes(rgb));
    for (int y = top; y < bottom; ++y) {
        if (compression == TiffCompression::None)
            append(strip, {rgb.Row(y), std::size_t(rowBytes(rgb))});
        else if (rgb.Type() == SampleType::UInt16)
            appendDifferences(strip, rgb.Row<std::uint16_t>(y), rgb.Width());
        else
            appendDifferences(strip, rgb.Row(y), rgb.Width());
    }
    if (compression == TiffCompression::Deflate)
        return deflated(std::move(strip));
    return strip;
}

} // namespace

void addStrips(TiffFile& file, TiffDirectory& directory, const PixelData& rgb, TiffCompression compression,
               const Imaging::Monitor& monitor)
{
    const bool isDeflated = compression == TiffCompression::Deflate;
    const int rows = std::min(Imaging::ceilDiv(kStripBytes, rowBytes(rgb)), rgb.Height());
    describePixels(directory, rgb, PHOTOMETRIC_RGB, isDeflated ? COMPRESSION_ADOBE_DEFLATE : COMPRESSION_NONE);
    directory.setIntegers(TIFFTAG_ROWSPERSTRIP, TiffDirectory::Long, {std::uint32_t(rows)});
    if (isDeflated)
        directory.setIntegers(TIFFTAG_PREDICTOR, TiffDirectory::Short, {PREDICTOR_HORIZONTAL});
    const int strips = Imaging::ceilDiv(rgb.Height(), rows);
    // Uncompressed strips of rows without padding are the pixels' own bytes, which need no copy.
    if (compression == TiffCompression::None && rgb.Stride() == rowBytes(rgb)) {
        std::vector<ByteView> views;
        for (int strip = 0; strip < strips; ++strip) {
            const int top = strip * rows, bottom = std::min(top + rows, rgb.Height());
            views.emplace_back(rgb.Row(top), std::size_t(bottom - top) * std::size_t(rowBytes(rgb)));
        }
        file.addChunks(directory, TIFFTAG_STRIPOFFSETS, TIFFTAG_STRIPBYTECOUNTS, views, monitor);
        return;
    }
    file.addChunks(
        directory, TIFFTAG_STRIPOFFSETS, TIFFTAG_STRIPBYTECOUNTS, strips,
        [&](int strip) {
            return encodeStrip(rgb, strip * rows, std::min((strip + 1) * rows, rgb.Height()), compression);
        },
        monitor);
}

void writeTiff(OutputFile& file, const PixelData& rgb, TiffCompression compression, const Color::IccProfile& profile,
               const Metadata::EncodedMetadata& metadata, const Imaging::Monitor& monitor)
{
    TiffFile tiff(file, metadata);
    TiffDirectory& directory = tiff.firstDirectory();
    if (!directory.contains(TIFFTAG_XRESOLUTION) || !directory.contains(TIFFTAG_YRESOLUTION)) {
        directory.setFractions(TIFFTAG_XRESOLUTION, TiffDirectory::Rational, {kDefaultResolution});
        directory.setFractions(TIFFTAG_YRESOLUTION, TiffDirectory::Rational, {kDefaultResolution});
        directory.setIntegers(TIFFTAG_RESOLUTIONUNIT, TiffDirectory::Short, {RESUNIT_INCH});
    }
    directory.setBlock(TIFFTAG_ICCPROFILE, TiffDirectory::Undefined, profile);
    addStrips(tiff, directory, rgb, compression, monitor);
    tiff.finish();
}

} // namespace Arvo::Write
