/*
 * Writes RGB pixels as the strips of a TIFF, by one of two routes. Uncompressed pixels without row
 * padding go out straight from memory: rowsFinished writes a strip once its rows are rendered, and
 * finish writes those that remain. Other pixels wait for finish, where addStrips has the strips
 * encoded in parallel. On the streamed route the length of m_offsets is the index of the next
 * strip. Finish must be the last call, as it writes the directory.
 */
#include "engine/correction/write/TiffWriter.h"

#include "engine/correction/imaging/Pages.h"

#include <algorithm>
#include <bit>
#include <new>

#include <tiff.h>
#include <zlib.h>

namespace Arvo::Write {
namespace {

static_assert(std::endian::native == std::endian::little, "16-bit samples are written as they lie in memory");

// A target rather than a limit: rows are rounded up, so a strip may exceed it by less than a row.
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
    // Starts as a copy because the first pixel has none before it and keeps its own values.
    std::vector<Sample> differences(row, row + 3 * width);
    // Differences wrap around: in 8 bits, 10 after 20 is stored as 246, and a reader's addition
    // wraps back to 10.
    for (int i = 3; i < 3 * width; ++i)
        differences[i] = Sample(row[i] - row[i - 3]);
    append(strip, {reinterpret_cast<const std::uint8_t*>(differences.data()), differences.size() * sizeof(Sample)});
}

/// The differences of a photograph hardly repeat, so searching for more than runs costs time and gains nothing.
Bytes deflated(Bytes bytes)
{
    constexpr int kMemoryLevel = 8;
    // The room beyond the input size is for data that does not shrink, since the whole strip is
    // packed in a single call.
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
    // Any other result means that the stream did not end within the buffer. The zlib state is
    // already released here, so throwing leaks nothing.
    if (result != Z_STREAM_END)
        throw std::bad_alloc();
    packed.resize(stream.total_out);
    return packed;
}

// Encodes the rows from top up to but not including bottom. Without compression it still copies
// row by row, which drops the padding between rows.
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

/// Describes the strips of the pixels in the directory, and gives the rows of each.
int describeStrips(TiffDirectory& directory, const PixelData& rgb, TiffCompression compression)
{
    const bool isDeflated = compression == TiffCompression::Deflate;
    // At 4000 pixels of 16 bits a row has 24000 bytes, so a strip gets 11 rows. A small image
    // becomes one strip of its full height.
    const int rows = std::min(Imaging::ceilDiv(kStripBytes, rowBytes(rgb)), rgb.Height());
    describePixels(directory, rgb, PHOTOMETRIC_RGB, isDeflated ? COMPRESSION_ADOBE_DEFLATE : COMPRESSION_NONE);
    directory.setIntegers(TIFFTAG_ROWSPERSTRIP, TiffDirectory::Long, {std::uint32_t(rows)});
    // Must go with appendDifferences: without this tag readers would take the differences for
    // samples.
    if (isDeflated)
        directory.setIntegers(TIFFTAG_PREDICTOR, TiffDirectory::Short, {PREDICTOR_HORIZONTAL});
    return rows;
}

/// Uncompressed strips of rows without padding are the pixels' own bytes, which need no copy.
bool isWrittenAsIs(const PixelData& rgb, TiffCompression compression)
{
    return compression == TiffCompression::None && rgb.Stride() == rowBytes(rgb);
}

// Needs rows without padding, since it spans them as one block. With 100 rows in strips of 11,
// strip 9 holds just row 99.
ByteView stripOf(const PixelData& rgb, int rows, int strip)
{
    const int top = strip * rows, bottom = std::min(top + rows, rgb.Height());
    return {rgb.Row(top), std::size_t(bottom - top) * std::size_t(rowBytes(rgb))};
}

} // namespace

void addStrips(TiffFile& file, TiffDirectory& directory, const PixelData& rgb, TiffCompression compression,
               const Imaging::Monitor& monitor)
{
    const int rows = describeStrips(directory, rgb, compression);
    const int strips = Imaging::ceilDiv(rgb.Height(), rows);
    if (isWrittenAsIs(rgb, compression)) {
        // The views point into the pixels, which therefore have to stay in place until addChunks
        // returns.
        std::vector<ByteView> views;
        for (int strip = 0; strip < strips; ++strip)
            views.push_back(stripOf(rgb, rows, strip));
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

TiffWriter::TiffWriter(OutputFile& file, const PixelData& rgb, TiffCompression compression,
                       const Color::IccProfile& profile, const Metadata::EncodedMetadata& metadata)
    : m_tiff(file, metadata)
    , m_rgb(rgb)
    , m_compression(compression)
    , m_isStreamed(isWrittenAsIs(rgb, compression))
{
    TiffDirectory& directory = m_tiff.firstDirectory();
    // If either resolution is missing, both are replaced together with the unit, so that the three
    // agree.
    if (!directory.contains(TIFFTAG_XRESOLUTION) || !directory.contains(TIFFTAG_YRESOLUTION)) {
        directory.setFractions(TIFFTAG_XRESOLUTION, TiffDirectory::Rational, {kDefaultResolution});
        directory.setFractions(TIFFTAG_YRESOLUTION, TiffDirectory::Rational, {kDefaultResolution});
        directory.setIntegers(TIFFTAG_RESOLUTIONUNIT, TiffDirectory::Short, {RESUNIT_INCH});
    }
    directory.setBlock(TIFFTAG_ICCPROFILE, TiffDirectory::Undefined, profile);
    // Streamed strips may be written before finish, so their layout is fixed here. On the other
    // route addStrips describes them later and the zero is not used.
    m_rowsPerStrip = m_isStreamed ? describeStrips(directory, rgb, compression) : 0;
}

// Takes the number of rows finished from the top, not the number added. With strips of 11 rows, 25
// finished rows release strips 0 and 1, while strip 2 waits for row 33. The last strip may be
// shorter and waits for the image's height. Nothing is locked, so calls must not overlap.
void TiffWriter::rowsFinished(int rows)
{
    while (m_isStreamed && int(m_offsets.size()) * m_rowsPerStrip < m_rgb.Height()
           && std::min(int(m_offsets.size() + 1) * m_rowsPerStrip, m_rgb.Height()) <= rows)
        writeStrip();
}

// The pages are released after the strip has been written, and the pixels up to its end must not
// be read afterwards.
void TiffWriter::writeStrip()
{
    const ByteView strip = stripOf(m_rgb, m_rowsPerStrip, int(m_offsets.size()));
    m_offsets.push_back(m_tiff.add(strip));
    m_sizes.push_back(std::uint32_t(strip.size()));
    // The rows written go back to the system: nothing reads them again.
    Imaging::releasePages(std::as_bytes(std::span(m_rgb.Buffer(), strip.data() + strip.size())));
}

void TiffWriter::finish(const Imaging::Monitor& monitor)
{
    TiffDirectory& directory = m_tiff.firstDirectory();
    if (m_isStreamed) {
        const int strips = Imaging::ceilDiv(m_rgb.Height(), m_rowsPerStrip);
        // Writes the strips that rowsFinished has not, whatever it was told, so the pixels must be
        // completely rendered by now.
        while (int(m_offsets.size()) < strips) {
            writeStrip();
            monitor.advance(double(m_offsets.size()) / strips);
        }
        // Set before the container is finished, because that is when the directory is encoded.
        directory.setIntegers(TIFFTAG_STRIPOFFSETS, TiffDirectory::Long, m_offsets);
        directory.setIntegers(TIFFTAG_STRIPBYTECOUNTS, TiffDirectory::Long, m_sizes);
    } else {
        addStrips(m_tiff, directory, m_rgb, m_compression, monitor);
    }
    m_tiff.finish();
}

} // namespace Arvo::Write
