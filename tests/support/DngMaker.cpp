/*
 * Builds small DNG and CR2 raw files from a spec and a scene function. makeDng drives libtiff in a
 * fixed order: the EXIF directory, the camera's tags, an optional thumbnail, then the sensor's
 * image, since each written directory fixes where the next one hangs. samplesOf turns the scene
 * into 16-bit levels, and writeSensor chooses how to pack them. Lossless JPEG data comes from the
 * encoder here and goes out raw, so the closed file is patched afterwards to name its compression.
 * makeCr2 shares the sampling and the encoder but lays out its TIFF bytes by hand.
 */
#include "support/DngMaker.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <stdexcept>
#include <string_view>
#include <vector>

#include <tiffio.h>

namespace TestSupport {
namespace {

// A signal s is stored as 1024 + s * 15359, so 0 gives 1024 and 1 gives 16383. Being a float, it
// makes the arithmetic with kWhite floating-point too.
constexpr float kBlack = 1024;
constexpr std::uint32_t kWhite = 16383;
constexpr float kMidGrey = 0.18f;
// Added to the signal under the root in samplesOf, so that black keeps some noise: at a signal of
// 0 the deviation is sqrt(0.002 / 0.18), about a tenth of that at mid grey.
constexpr float kReadNoiseSignal = 0.002f;
constexpr int kD65 = 21;
constexpr int kLinearRaw = 34892;
constexpr std::uint32_t kRatingTag = 18246;
// The filters' letters row by row over a square period: 4 letters make 2 by 2, the 36 below make 6
// by 6.
constexpr std::string_view kBayer = "RGGB";
constexpr std::string_view kXTrans = "GGRGGBGGBGGRBRGRBGGGBGGRGGRGGBRBGBRG";

/// The camera's primaries are those of sRGB, so a scene colour comes out as the same linear sRGB colour.
constexpr float kXyzToSrgb[9] = {3.2406f, -1.5372f, -0.4986f, -0.9689f, 1.8758f, 0.0415f, 0.0557f, -0.2040f, 1.0570f};

// An empty text leaves the tag out of the directory altogether.
void setText(TIFF* tiff, std::uint32_t tag, const std::string& text)
{
    if (!text.empty())
        TIFFSetField(tiff, tag, text.c_str());
}

// The number travels as a double through TIFFSetField's variable arguments, so this suits tags
// with fractional values; tags of whole numbers have to be set with an integer instead.
void setNumber(TIFF* tiff, std::uint32_t tag, double number)
{
    if (number != 0)
        TIFFSetField(tiff, tag, number);
}

// Writes the EXIF tags as a directory of their own and returns its offset in the file, which
// makeDng stores in the main directory.
std::uint64_t writeExif(TIFF* tiff, const DngSpec& spec)
{
    TIFFCreateEXIFDirectory(tiff);
    TIFFSetField(tiff, EXIFTAG_EXIFVERSION, "0231");
    setText(tiff, EXIFTAG_LENSMODEL, spec.lens);
    setText(tiff, EXIFTAG_DATETIMEORIGINAL, spec.date);
    setText(tiff, EXIFTAG_SUBSECTIMEORIGINAL, spec.subSeconds);
    setNumber(tiff, EXIFTAG_FOCALLENGTH, spec.focalLength);
    setNumber(tiff, EXIFTAG_FNUMBER, spec.fNumber);
    setNumber(tiff, EXIFTAG_EXPOSURETIME, spec.exposureSeconds);
    setNumber(tiff, EXIFTAG_EXPOSUREBIASVALUE, spec.exposureBias);
    setNumber(tiff, EXIFTAG_DIGITALZOOMRATIO, spec.digitalZoom);
    // These tags hold whole numbers, so the int is passed as it is; setNumber's double would be
    // misread from the variable arguments.
    for (const auto& [tag, number] : {std::pair{EXIFTAG_EXPOSUREPROGRAM, spec.exposureProgram},
                                      {EXIFTAG_METERINGMODE, spec.meteringMode},
                                      {EXIFTAG_FLASH, spec.flash}}) {
        if (number != 0)
            TIFFSetField(tiff, tag, number);
    }
    // This tag takes a count and an array of 16-bit numbers, so the ISO has to stay within 65535.
    if (const auto iso = std::uint16_t(spec.iso))
        TIFFSetField(tiff, EXIFTAG_ISOSPEEDRATINGS, 1, &iso);
    std::uint64_t offset = 0;
    TIFFWriteCustomDirectory(tiff, &offset);
    // Drops the EXIF fields from memory and starts an ordinary directory, so that the tags set
    // from here on belong to the main one.
    TIFFFreeDirectory(tiff);
    TIFFCreateDirectory(tiff);
    return offset;
}

// Sets the camera's tags on the current directory, so it has to run before writeThumbnail or
// writeSensor writes that directory out.
void describeCamera(TIFF* tiff, const DngSpec& spec)
{
    const std::uint8_t version[] = {1, 4, 0, 0};
    float matrix[9];
    float neutral[3];
    // Row by row in the order of the planes, each row of the XYZ to sRGB matrix is scaled by its
    // channel's neutral, giving XYZ to camera. With the default order, i = 8 is channel 2, column
    // 2: 1.0570 * 0.625 = 0.6606. The neutral is set three times a row to the same value.
    for (int i = 0; i < 9; ++i) {
        const int channel = spec.planeOrder[std::size_t(i / 3)];
        matrix[i] = kXyzToSrgb[channel * 3 + i % 3] * kDngNeutral[std::size_t(channel)];
        neutral[i / 3] = kDngNeutral[std::size_t(channel)];
    }

    setText(tiff, TIFFTAG_MAKE, spec.maker);
    setText(tiff, TIFFTAG_MODEL, spec.model);
    setText(tiff, TIFFTAG_DATETIME, spec.modifyDate);
    setText(tiff, TIFFTAG_ARTIST, spec.artist);
    setText(tiff, TIFFTAG_IMAGEDESCRIPTION, spec.description);
    setText(tiff, TIFFTAG_COPYRIGHT, spec.copyright);
    if (!spec.iptcCaption.empty()) {
        // An IIM dataset of the application record, 2:120.
        constexpr std::uint8_t kTagMarker = 0x1c, kApplication = 2, kCaption = 120;
        // The length is stored high byte first in 16 bits. The caption "abc" becomes 1c 02 78 00
        // 03 61 62 63.
        const auto length = std::uint16_t(spec.iptcCaption.size());
        std::vector<std::uint8_t> records{kTagMarker, kApplication, kCaption, std::uint8_t(length >> 8),
                                          std::uint8_t(length)};
        records.insert(records.end(), spec.iptcCaption.begin(), spec.iptcCaption.end());
        TIFFSetField(tiff, TIFFTAG_RICHTIFFIPTC, std::uint32_t(records.size()), records.data());
    }
    if (spec.rating != 0) {
        // A tag that libtiff does not know.
        static const TIFFFieldInfo kRating{kRatingTag,   1,    1,     TIFF_SHORT,
                                           FIELD_CUSTOM, true, false, const_cast<char*>("Rating")};
        // The tag has to be registered before TIFFSetField accepts it. It is declared as one SHORT
        // without a passed count, which is why the value alone follows the tag below.
        TIFFMergeFieldInfo(tiff, &kRating, 1);
        TIFFSetField(tiff, kRatingTag, std::uint16_t(spec.rating));
    }
    // The space appears only between two non-empty names: "Testmaker Test Camera", or the model
    // alone without a maker. With both empty, setText leaves the tag out.
    setText(tiff, TIFFTAG_UNIQUECAMERAMODEL,
            spec.maker + (spec.maker.empty() || spec.model.empty() ? "" : " ") + spec.model);
    TIFFSetField(tiff, TIFFTAG_ORIENTATION, spec.orientation);
    TIFFSetField(tiff, TIFFTAG_DNGVERSION, version);
    TIFFSetField(tiff, TIFFTAG_COLORMATRIX1, 9, matrix);
    TIFFSetField(tiff, TIFFTAG_CALIBRATIONILLUMINANT1, kD65);
    TIFFSetField(tiff, TIFFTAG_ASSHOTNEUTRAL, 3, neutral);
    if (!spec.xmp.empty())
        TIFFSetField(tiff, TIFFTAG_XMLPACKET, std::uint32_t(spec.xmp.size()), spec.xmp.data());
}

// Sets the tags that the thumbnail and the sensor's image share, on the current directory.
void describeImage(TIFF* tiff, int width, int height, int channels, int bits)
{
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
    // One strip spans the whole image, as finishImage expects. finishStrips overrides this, and
    // the tiled forms unset it, since a directory describes either strips or tiles.
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, height);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, channels);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, bits);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
}

// Writes the samples as strip 0, through whatever compression is set, and then the directory,
// after which new tags belong to the next one. The size of Sample has to match the bits per sample
// given to describeImage.
template <class Sample>
void finishImage(TIFF* tiff, std::vector<Sample>& samples)
{
    if (TIFFWriteEncodedStrip(tiff, 0, samples.data(), tmsize_t(samples.size() * sizeof(Sample))) < 0
        || !TIFFWriteDirectory(tiff))
        throw std::runtime_error("Cannot write the test DNG");
}

// Samples the scene at every second pixel in both directions and writes the result as the first
// directory, together with the camera's tags already set on it.
void writeThumbnail(TIFF* tiff, const DngSpec& spec, const Scene& scene)
{
    const int width = spec.width / 2;
    const int height = spec.height / 2;
    describeImage(tiff, width, height, 3, 8);
    TIFFSetField(tiff, TIFFTAG_SUBFILETYPE, FILETYPE_REDUCEDIMAGE);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_JPEG);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_YCBCR);
    // Lets libtiff take RGB samples and convert them itself to the YCbCr that the file declares.
    // This setting and the next belong to the JPEG codec, so the compression has to be set before
    // them.
    TIFFSetField(tiff, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);
    // Keeps the JPEG tables inside the strip instead of in a tag of their own, so that the strip's
    // bytes form a complete JPEG.
    TIFFSetField(tiff, TIFFTAG_JPEGTABLESMODE, 0);

    std::vector<std::uint8_t> samples;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Values are clamped to 0 to 1 and given a gamma of 2.2 for display: 0.18 becomes
            // 0.4587, stored as 116 after truncation.
            for (const float value : scene(2 * x, 2 * y))
                samples.push_back(std::uint8_t(255 * std::pow(std::clamp(value, 0.0f, 1.0f), 1 / 2.2f)));
        }
    }
    finishImage(tiff, samples);
}

/// Returns the channel of each position of a square period.
/// The letters' colours, whose colours the file names as `planeColors` gives them, in planes of `planeOrder`.
std::vector<std::uint8_t> describeFilter(TIFF* tiff, std::string_view letters, std::uint16_t period,
                                         const DngSpec& spec)
{
    const std::uint16_t patternSize[] = {period, period};
    std::vector<std::uint8_t> channels;
    std::vector<std::uint8_t> colors;
    // The returned channels index the scene's colours, while the file gets the colours that
    // planeColors assigns to them. With planeColors {1, 0, 2}, RGGB returns 0, 1, 1, 2 but is
    // written as 1, 0, 0, 2.
    for (const char letter : letters) {
        channels.push_back(std::uint8_t(std::string_view("RGB").find(letter)));
        colors.push_back(spec.planeColors[channels.back()]);
    }
    std::array<std::uint8_t, 3> planeColors;
    for (std::size_t plane = 0; plane < planeColors.size(); ++plane)
        planeColors[plane] = spec.planeColors[spec.planeOrder[plane]];
    TIFFSetField(tiff, TIFFTAG_CFAREPEATPATTERNDIM, patternSize);
    TIFFSetField(tiff, TIFFTAG_CFAPATTERN, int(colors.size()), colors.data());
    // Red, green, blue is the standard's default, so the tag is written for another order alone. A
    // planeOrder of {2, 1, 0} with the default planeColors gives 2, 1, 0.
    if (planeColors != std::array<std::uint8_t, 3>{0, 1, 2})
        TIFFSetField(tiff, TIFFTAG_CFAPLANECOLOR, int(planeColors.size()), planeColors.data());
    return channels;
}

/// In deflated tiles, through the predictor for floating-point samples, as merged photographs are stored.
void finishDeflatedFloats(TIFF* tiff, const std::vector<float>& samples, int width, int height, int channels)
{
    constexpr int kTile = 64;
    TIFFUnsetField(tiff, TIFFTAG_ROWSPERSTRIP);
    TIFFSetField(tiff, TIFFTAG_TILEWIDTH, kTile);
    TIFFSetField(tiff, TIFFTAG_TILELENGTH, kTile);
    TIFFSetField(tiff, TIFFTAG_SAMPLEFORMAT, SAMPLEFORMAT_IEEEFP);
    // The predictor is a tag of the deflate codec, so the compression has to be chosen before it.
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_ADOBE_DEFLATE);
    TIFFSetField(tiff, TIFFTAG_PREDICTOR, PREDICTOR_FLOATINGPOINT);
    std::vector<float> tile(std::size_t(kTile * kTile * channels));
    for (int top = 0; top < height; top += kTile) {
        for (int left = 0; left < width; left += kTile) {
            // The tile buffer is reused, so without this the part of an edge tile beyond the image
            // would hold values of the tile before it.
            std::fill(tile.begin(), tile.end(), 0.0f);
            for (int y = top; y < std::min(top + kTile, height); ++y) {
                const auto row = samples.begin() + std::ptrdiff_t(y * width + left) * channels;
                // Copies just the columns inside the image: at a width of 100 the second tile
                // takes 36 pixels of each row and keeps zeros in the other 28.
                std::copy(row, row + std::ptrdiff_t(std::min(kTile, width - left) * channels),
                          tile.begin() + std::ptrdiff_t((y - top) * kTile * channels));
            }
            if (TIFFWriteTile(tiff, tile.data(), std::uint32_t(left), std::uint32_t(top), 0, 0) < 0)
                throw std::runtime_error("Cannot write the test DNG");
        }
    }
    if (!TIFFWriteDirectory(tiff))
        throw std::runtime_error("Cannot write the test DNG");
}

/// How a lossless JPEG is laid out.
struct JpegLayout
{
    // The bits of a sample. Half the range, 1 << (precision - 1), is the first prediction of a
    // restart interval: 32768 for 16 bits, 8192 for 14.
    int precision = 16;
    int components = 1; ///< Each takes the next sample of the row in turn, so that a row holds `width` of each.
    // Zero means no restart markers.
    int restartRows = 0;
    int predictor = 1;
};

/// Lossless JPEG, each sample predicted by the layout's predictor from its neighbours of its component: from the one
/// to its left in the first row of the data and of each restart interval, from the one above at the left edge, and
/// from half the range where a row begins at a restart. The differences are coded by their size in bits: seventeen
/// sizes, each a Huffman code of five bits.
class LosslessJpeg
{
public:
    // `width` counts the columns of one component and `stride` the samples from one row to the
    // next, so a row reads width * components samples. Width and height have to fit 16 bits, as
    // the header stores them so.
    static std::vector<std::uint8_t> encode(const std::uint16_t* samples, int width, int height, int stride,
                                            const JpegLayout& layout = {})
    {
        LosslessJpeg jpeg;
        const int components = layout.components;
        jpeg.marker(0xd8);
        // The frame header: precision, height, width and number of components, then for each
        // component its number, a sampling of 1 by 1 and table 0.
        std::vector<std::uint8_t> frame{
            std::uint8_t(layout.precision), std::uint8_t(height >> 8), std::uint8_t(height),
            std::uint8_t(width >> 8),       std::uint8_t(width),       std::uint8_t(components)};
        std::vector<std::uint8_t> scan{std::uint8_t(components)};
        for (int component = 1; component <= components; ++component) {
            frame.insert(frame.end(), {std::uint8_t(component), 0x11, 0});
            scan.insert(scan.end(), {std::uint8_t(component), 0});
        }
        // The scan header ends with the predictor, then two zeros, the second of which means that
        // the samples are not shifted down.
        scan.insert(scan.end(), {std::uint8_t(layout.predictor), 0, 0});
        jpeg.segment(0xc3, frame);
        // Byte 0 names table 0, and bytes 1 to 16 count the codes of each length. All 17 codes
        // have length 5, so byte 5 is 17. The sizes follow in rising order, which makes the code
        // of each size the size itself in five bits, as difference() writes it.
        std::vector<std::uint8_t> table(17, 0);
        table[1 + kCodeLength - 1] = kSizes;
        for (int size = 0; size < kSizes; ++size)
            table.push_back(std::uint8_t(size));
        jpeg.segment(0xc4, table);
        // The interval is counted in columns, each with one sample of every component: 2 rows of
        // 64 give 128. It has to fit the 16 bits of its segment.
        const int interval = layout.restartRows * width;
        if (interval > 0)
            jpeg.segment(0xdd, {std::uint8_t(interval >> 8), std::uint8_t(interval)});
        jpeg.segment(0xda, scan);
        for (int y = 0; y < height; ++y) {
            const bool restarts = y == 0 || (layout.restartRows > 0 && y % layout.restartRows == 0);
            // The bits of the finished interval are padded to a whole byte before the marker.
            // Markers cycle through d0 to d7: with 16 rows to an interval, row 16 gets d0, row 32
            // gets d1 and row 144 gets d0 again.
            if (restarts && y > 0) {
                jpeg.flush();
                jpeg.marker(std::uint8_t(0xd0 + (y / layout.restartRows - 1) % 8));
            }
            const std::uint16_t* row = samples + std::ptrdiff_t(y) * stride;
            for (int i = 0; i < width * components; ++i) {
                // The first test covers the start of a row and the second the rest of a restarting
                // row. Neither reads the row above when the row restarts, so row 0 never reaches
                // before the samples.
                const int predicted = i < components ? (restarts ? 1 << (layout.precision - 1) : row[i - stride])
                                      : restarts     ? row[i - components]
                                                     : predict(layout.predictor, row[i - components], row[i - stride],
                                                               row[i - stride - components]);
                // Differences are taken modulo 65536, so that they fit 16 signed bits: 65535
                // predicted as 0 is coded as -1, and a decoder that adds modulo 65536 gets 65535
                // back.
                jpeg.difference(std::int16_t(std::uint16_t(row[i] - predicted)));
            }
        }
        jpeg.flush();
        jpeg.marker(0xd9);
        return std::move(jpeg.m_bytes);
    }

private:
    static constexpr int kCodeLength = 5;

    /// From the samples to the left, above and above that.
    static int predict(int predictor, int left, int above, int corner)
    {
        switch (predictor) {
        case 2:
            return above;
        case 3:
            return corner;
        case 4:
            return left + above - corner;
        // The shift rounds down where a division would round towards zero: a difference of -3
        // gives -2, not -1. A decoder has to round the same way.
        case 5:
            return left + ((above - corner) >> 1);
        case 6:
            return above + ((left - corner) >> 1);
        case 7:
            return (left + above) >> 1;
        default:
            return left;
        }
    }
    // Sizes 0 to 16.
    static constexpr int kSizes = 17;

    // Bypasses the bit buffer, so flush() has to come first once samples have been coded, or
    // leftover bits would land behind the marker.
    void marker(std::uint8_t code) { m_bytes.insert(m_bytes.end(), {0xff, code}); }

    void segment(std::uint8_t code, const std::vector<std::uint8_t>& body)
    {
        marker(code);
        // A segment's length counts its own two bytes but not the marker: a frame of one component
        // has a body of 9 bytes and a length of 11.
        const std::size_t length = body.size() + 2;
        m_bytes.insert(m_bytes.end(), {std::uint8_t(length >> 8), std::uint8_t(length)});
        m_bytes.insert(m_bytes.end(), body.begin(), body.end());
    }

    void difference(int value)
    {
        // Finds the smallest size with |value| below 2^size, and writes its code and then that
        // many bits. Negative values are shifted up by 2^size - 1, so their first bit is 0: 5 has
        // size 3 and bits 101, while -5 has size 3 and bits 010.
        int size = 0;
        while (size < 16 && std::abs(value) >= 1 << size)
            ++size;
        bits(unsigned(size), kCodeLength);
        // The largest size stands for -32768 alone and carries no bits.
        if (size > 0 && size < 16)
            bits(unsigned(value < 0 ? value + (1 << size) - 1 : value), size);
    }

    void bits(unsigned value, int count)
    {
        // The highest bit goes first, and each full byte is handed to put().
        for (int i = count - 1; i >= 0; --i) {
            m_byte = std::uint8_t(m_byte << 1 | (value >> i & 1));
            if (++m_used == 8)
                put();
        }
    }

    /// Fills the last byte with ones, as the standard asks.
    void flush()
    {
        // put() resets m_used, which ends the loop; on a byte boundary nothing is added.
        while (m_used != 0)
            bits(1, 1);
    }

    void put()
    {
        m_bytes.push_back(m_byte);
        // Within coded data an ff is followed by a zero byte, so that a decoder does not take it
        // for a marker.
        if (m_byte == 0xff)
            m_bytes.push_back(0);
        m_byte = 0;
        m_used = 0;
    }

    std::vector<std::uint8_t> m_bytes;
    // The bits gathered so far, with m_used counting them, 0 to 7 between calls.
    std::uint8_t m_byte = 0;
    int m_used = 0;
};

constexpr int kJpegTile = 64;
// The tag numbers and the compression value that markSensorLossless handles directly in the file's
// bytes.
constexpr std::uint16_t kCompressionTag = 259;
constexpr std::uint16_t kSubDirectoriesTag = 330;
constexpr std::uint16_t kLosslessJpeg = 7;

// Writes each strip as raw data, either the samples' own bytes or a lossless JPEG that decodes by
// itself.
void finishStrips(TIFF* tiff, const std::vector<std::uint16_t>& samples, const DngSpec& spec)
{
    const int rows = spec.stripRows;
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, rows);
    // Rounded up, so that the last strip may be shorter: 128 rows in strips of 48 make 3 strips,
    // the last of 32 rows.
    const int strips = (spec.height + rows - 1) / rows;
    const std::size_t rowSamples = samples.size() / std::size_t(spec.height);
    for (int i = 0; i < strips; ++i) {
        // Strips land in the file in the order they are written, while their numbers keep their
        // places in the image. Six strips go out as 0, 2, 1, 4, 3, 5; the min keeps a last strip
        // without a partner in range.
        const int strip = !spec.stripsOutOfOrder || i == 0 ? i : i % 2 == 1 ? std::min(i + 1, strips - 1) : i - 1;
        const std::uint16_t* start = &samples[rowSamples * std::size_t(strip * rows)];
        const int height = std::min(rows, spec.height - strip * rows);
        std::vector<std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(start),
                                        reinterpret_cast<const std::uint8_t*>(start + rowSamples * height));
        if (spec.losslessStrips)
            bytes = LosslessJpeg::encode(start, spec.width, height, spec.width,
                                         {.restartRows = spec.restartRows, .predictor = spec.predictor});
        if (TIFFWriteRawStrip(tiff, std::uint32_t(strip), bytes.data(), tmsize_t(bytes.size())) < 0)
            throw std::runtime_error("Cannot write the test DNG");
    }
    if (!TIFFWriteDirectory(tiff))
        throw std::runtime_error("Cannot write the test DNG");
}

void finishLosslessTiles(TIFF* tiff, const std::vector<std::uint16_t>& samples, const DngSpec& spec)
{
    const int width = spec.width;
    const int height = spec.height;
    TIFFUnsetField(tiff, TIFFTAG_ROWSPERSTRIP);
    TIFFSetField(tiff, TIFFTAG_TILEWIDTH, kJpegTile);
    TIFFSetField(tiff, TIFFTAG_TILELENGTH, kJpegTile);
    std::vector<std::uint16_t> tile(std::size_t(kJpegTile * kJpegTile));
    // The index runs left to right and then down, which is how TIFF numbers its tiles.
    for (int top = 0, index = 0; top < height; top += kJpegTile) {
        for (int left = 0; left < width; left += kJpegTile, ++index) {
            // Tiles at the edges are whole, the part beyond the image repeating its last column and row.
            for (int y = 0; y < kJpegTile; ++y) {
                for (int x = 0; x < kJpegTile; ++x)
                    tile[std::size_t(y * kJpegTile + x)] =
                        samples[std::size_t(std::min(top + y, height - 1) * width + std::min(left + x, width - 1))];
            }
            std::vector<std::uint8_t> jpeg =
                LosslessJpeg::encode(tile.data(), kJpegTile, kJpegTile, kJpegTile,
                                     {.restartRows = spec.restartRows, .predictor = spec.predictor});
            if (TIFFWriteRawTile(tiff, std::uint32_t(index), jpeg.data(), tmsize_t(jpeg.size())) < 0)
                throw std::runtime_error("Cannot write the test DNG");
        }
    }
    if (!TIFFWriteDirectory(tiff))
        throw std::runtime_error("Cannot write the test DNG");
}

// Reads a little-endian number of up to four bytes, highest byte first into the result: 4a 01
// gives 0x014a, or 330. A range that runs past the end throws.
std::uint32_t readNumber(const std::vector<char>& bytes, std::size_t at, int size)
{
    if (at + std::size_t(size) > bytes.size())
        throw std::runtime_error("The test DNG is cut short");
    std::uint32_t number = 0;
    for (int i = size - 1; i >= 0; --i)
        number = number << 8 | std::uint8_t(bytes[at + std::size_t(i)]);
    return number;
}

// A file that cannot be opened gives no bytes, on which the first readNumber of the callers
// throws.
std::vector<char> contentOf(const std::filesystem::path& path)
{
    std::ifstream stream(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), {}};
}

void pointFirstDirectoryBeyondEnd(const std::filesystem::path& path)
{
    std::vector<char> bytes = contentOf(path);
    // The header holds the first directory's offset at byte 4. A directory is a 2-byte count, 12
    // bytes an entry and then the 4-byte offset of the next: at offset 8 with 20 entries, that is
    // byte 250. Setting it to ffffffff leaves the file's length and other bytes as they were.
    const std::uint32_t first = readNumber(bytes, 4, 4);
    const std::size_t next = first + 2 + 12 * std::size_t(readNumber(bytes, first, 2));
    std::fill_n(bytes.begin() + std::ptrdiff_t(next), 4, '\xff');
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

/// Marks the uncompressed directory, found among the first and those below it, as compressed with lossless JPEG:
/// libtiff writes such tiles and strips only as raw data under no compression.
void markSensorLossless(const std::filesystem::path& path)
{
    std::vector<char> bytes = contentOf(path);
    // Offsets of directories still to be searched. With a thumbnail the first one is compressed as
    // JPEG and leads to the sensor's through its SubIFD entry; without one the first is the
    // sensor's own.
    std::vector<std::uint32_t> directories{readNumber(bytes, 4, 4)};
    while (!directories.empty()) {
        const std::size_t directory = directories.back();
        directories.pop_back();
        const std::uint32_t entries = readNumber(bytes, directory, 2);
        // Zero stands for not found, as offset 0 lies in the file's header.
        std::size_t compression = 0;
        for (std::uint32_t i = 0; i < entries; ++i) {
            const std::size_t entry = directory + 2 + 12 * i;
            const std::uint32_t tag = readNumber(bytes, entry, 2);
            // An entry is a 2-byte tag, a 2-byte type, a 4-byte count and a 4-byte value, so the
            // value starts at byte 8, and a SHORT fills its first two bytes.
            if (tag == kCompressionTag && readNumber(bytes, entry + 8, 2) == COMPRESSION_NONE)
                compression = entry + 8;
            // With a count of 1 the value field holds the directory's offset itself rather than
            // pointing at a list of them.
            if (tag == kSubDirectoriesTag && readNumber(bytes, entry + 4, 4) == 1)
                directories.push_back(readNumber(bytes, entry + 8, 4));
        }
        if (compression) {
            bytes[compression] = char(kLosslessJpeg);
            bytes[compression + 1] = 0;
            std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
            return;
        }
    }
    throw std::runtime_error("The test DNG has no uncompressed directory");
}

// C++'s remainder takes the sign of the value, so -1 % 6 is -1; this gives 5, which can index a
// pattern left of or above the active area.
int floorMod(int value, int divisor)
{
    return (value % divisor + divisor) % divisor;
}

/// What the sensor records, row by row. `pattern`: the channel of each position of a square period; empty for all
/// three at each pixel.
std::vector<std::uint16_t> samplesOf(const DngSpec& spec, const Scene& scene, const std::vector<std::uint8_t>& pattern)
{
    const int channels = pattern.empty() ? 3 : 1;
    // 4 positions give 2 and 36 give 6. An empty pattern gives 0, by which nothing is divided,
    // since filterAt is then not called.
    const int period = int(std::lround(std::sqrt(double(pattern.size()))));
    // A fixed seed makes the noise repeat from one run to the next.
    std::mt19937 random(spec.seed);
    std::normal_distribution<float> normal;
    std::vector<std::uint16_t> samples;
    for (int y = 0; y < spec.height; ++y) {
        for (int i = 0; i < spec.width * channels; ++i) {
            const int x = i / channels;
            // The pattern starts at the active area's top left, as the standard has it.
            const auto filterAt = [&] {
                // With an active area that starts at row 1, stored row 0 takes row floorMod(-1, 2)
                // = 1 of a Bayer pattern.
                const int row = floorMod(y - spec.activeArea.y, period);
                return int(pattern[std::size_t(row * period + floorMod(x - spec.activeArea.x, period))]);
            };
            const int channel = pattern.empty() ? i % channels : filterAt();
            // The neutral undoes white balance: a red of 0.3 is recorded as 0.15, level 3328.
            // Cutting at 0 keeps the root below real.
            float signal = std::max(scene(x, y)[std::size_t(channel)] * kDngNeutral[std::size_t(channel)], 0.0f);
            if (spec.noise > 0)
                signal += float(spec.noise) * std::sqrt((signal + kReadNoiseSignal) / kMidGrey) * normal(random);
            // Clamped to 0 rather than to black, so noise can fall below level 1024 as well as
            // above it.
            samples.push_back(
                std::uint16_t(std::clamp<long>(std::lround(kBlack + signal * (kWhite - kBlack)), 0, kWhite)));
        }
    }
    return samples;
}

void describeAreas(TIFF* tiff, const DngSpec& spec)
{
    if (const DngArea& active = spec.activeArea; active.width > 0 && active.height > 0) {
        // The order is top, left, bottom, right: an area at x 8, y 4 of 176 by 120 gives 4, 8,
        // 124, 184.
        const std::uint32_t edges[] = {std::uint32_t(active.y), std::uint32_t(active.x),
                                       std::uint32_t(active.y + active.height), std::uint32_t(active.x + active.width)};
        TIFFSetField(tiff, TIFFTAG_ACTIVEAREA, edges);
    }
    if (const DngArea& crop = spec.defaultCrop; crop.width > 0 && crop.height > 0) {
        const float origin[] = {float(crop.x), float(crop.y)};
        const float size[] = {float(crop.width), float(crop.height)};
        TIFFSetField(tiff, TIFFTAG_DEFAULTCROPORIGIN, origin);
        TIFFSetField(tiff, TIFFTAG_DEFAULTCROPSIZE, size);
    }
}

// Fills in the sensor's directory and writes it. Its tags, the filter's among them, have to be set
// before one of the finishing functions writes the directory out.
void writeSensor(TIFF* tiff, const DngSpec& spec, const Scene& scene)
{
    const bool isLinear = spec.sensor == Sensor::Linear;
    const int channels = isLinear ? 3 : 1;
    const int period = spec.sensor == Sensor::XTrans ? 6 : 2;
    // Floating-point samples run from 0 at black to 1.
    float black[] = {kBlack, kBlack, kBlack};
    std::uint32_t white[] = {kWhite, kWhite, kWhite};
    if (spec.floats) {
        std::fill_n(black, 3, 0.0f);
        std::fill_n(white, 3, 1u);
    }
    describeImage(tiff, spec.width, spec.height, channels, spec.floats ? 32 : spec.linearized ? 8 : 16);
    TIFFSetField(tiff, TIFFTAG_SUBFILETYPE, 0);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, isLinear ? kLinearRaw : PHOTOMETRIC_CFA);
    TIFFSetField(tiff, TIFFTAG_BLACKLEVEL, channels, black);
    TIFFSetField(tiff, TIFFTAG_WHITELEVEL, channels, white);
    describeAreas(tiff, spec);
    const auto pattern =
        isLinear ? std::vector<std::uint8_t>() : describeFilter(tiff, period == 2 ? kBayer : kXTrans, period, spec);

    std::vector<std::uint16_t> samples = samplesOf(spec, scene, pattern);
    // The first form that applies wins: floats, then linearized, then lossless tiles, then strips,
    // and otherwise a single uncompressed strip.
    if (spec.floats) {
        std::vector<float> floats;
        // Maps level 1024 to 0 and 16383 to 1, matching the black and white levels above; noise
        // below black turns negative.
        for (const std::uint16_t sample : samples)
            floats.push_back((float(sample) - kBlack) / (kWhite - kBlack));
        finishDeflatedFloats(tiff, floats, spec.width, spec.height, channels);
    } else if (spec.linearized) {
        // Levels that grow with the square of the sample, as those of cameras grow faster than it.
        constexpr int kSteps = 256;
        std::vector<std::uint16_t> levels;
        for (int i = 0; i < kSteps; ++i)
            levels.push_back(std::uint16_t(std::lround(kBlack + (kWhite - kBlack) * std::pow(i / 255.0, 2))));
        TIFFSetField(tiff, TIFFTAG_LINEARIZATIONTABLE, kSteps, levels.data());
        std::vector<std::uint8_t> bytes;
        // The inverse of the table, rounded to the nearest code: level 3328 becomes code 99, which
        // the table turns back into 3339. Levels below black become code 0.
        for (const std::uint16_t sample : samples)
            bytes.push_back(
                std::uint8_t(std::lround(255 * std::sqrt(std::max(sample - kBlack, 0.0f) / (kWhite - kBlack)))));
        finishImage(tiff, bytes);
    } else if (spec.losslessTiles) {
        // The tiles are encoded with one component and spec.width samples to a row, which three
        // channels at each pixel would not fit.
        if (channels != 1)
            throw std::invalid_argument("Lossless tiles hold a mosaic");
        finishLosslessTiles(tiff, samples, spec);
    } else if (spec.stripRows > 0) {
        if (spec.losslessStrips && channels != 1)
            throw std::invalid_argument("Lossless strips hold a mosaic");
        finishStrips(tiff, samples, spec);
    } else {
        finishImage(tiff, samples);
    }
}

/// The little-endian bytes of a TIFF written by hand, for the directories that libtiff does not know.
class TiffBytes
{
public:
    // Appends the lowest `size` bytes of the value, lowest first: 330 in two bytes is 4a 01.
    void number(std::uint32_t value, int size)
    {
        for (int i = 0; i < size; ++i)
            bytes.push_back(std::uint8_t(value >> 8 * i));
    }

    /// An entry whose values fit in it, or that points at `elsewhere`.
    void entry(std::uint16_t tag, std::uint16_t type, std::uint32_t count, std::uint32_t value)
    {
        // Twelve bytes in all. Writing a SHORT as four little-endian bytes puts it in the first
        // two of the value field, where readers look for it.
        number(tag, 2);
        number(type, 2);
        number(count, 4);
        number(value, 4);
    }

    std::vector<std::uint8_t> bytes;
};

// TIFF's numbers for the types of an entry's values.
constexpr std::uint16_t kAscii = 2, kShort = 3, kLong = 4;
// Enough for the highest level, 16383 = 2^14 - 1.
constexpr int kCr2Precision = 14;

} // namespace

std::filesystem::path makeCr2(const std::filesystem::path& path, const DngSpec& spec)
{
    // A multiple of 6 gives three equal slices, each of an even width: 192 makes slices of 64.
    if (spec.sensor != Sensor::Bayer || spec.width % 6 != 0)
        throw std::invalid_argument("A CR2 holds a Bayer mosaic in three slices of an even width");
    const Scene scene = spec.scene ? spec.scene : quadrantScene(spec.width, spec.height);
    const std::vector<std::uint16_t> samples = samplesOf(spec, scene, {0, 1, 1, 2});
    // The JPEG's samples fill the slices one after another, each row by row.
    const int slice = spec.width / 3;
    std::vector<std::uint16_t> stream;
    // A row of the JPEG is therefore not a row of the image: at a width of 192, its first row
    // holds the first three rows of the left slice.
    for (int left = 0; left < spec.width; left += slice) {
        for (int y = 0; y < spec.height; ++y) {
            const auto row = samples.begin() + std::ptrdiff_t(y * spec.width + left);
            stream.insert(stream.end(), row, row + slice);
        }
    }
    // Two components of width / 2 columns take up width samples a row, which is why the stride is
    // the full width.
    const std::vector<std::uint8_t> jpeg =
        LosslessJpeg::encode(stream.data(), spec.width / 2, spec.height, spec.width,
                             {.precision = kCr2Precision, .components = 2, .restartRows = spec.restartRows});

    const std::string maker = "Canon";
    const std::string model = "Canon EOS 5D Mark II";
    constexpr std::uint32_t kFirst = 16, kEntry = 12, kSlicesTag = 0xc640, kJpegCompression = 6;
    // The offsets are worked out before anything is written, so they have to follow the layout
    // below exactly: header 16 bytes, first directory at 16, texts at 58, raw directory at 86, its
    // slice numbers at 140 and the JPEG at 146.
    const std::uint32_t texts = kFirst + 2 + 3 * kEntry + 4;
    // Directories start at even offsets.
    const std::uint32_t raw = (texts + std::uint32_t(maker.size() + model.size() + 2) + 1) / 2 * 2;
    const std::uint32_t data = raw + 2 + 4 * kEntry + 4 + 6;
    TiffBytes tiff;
    tiff.bytes = {'I', 'I', 42, 0};
    tiff.number(kFirst, 4);
    tiff.bytes.insert(tiff.bytes.end(), {'C', 'R', 2, 0});
    tiff.number(raw, 4);
    tiff.number(3, 2);
    tiff.entry(TIFFTAG_MAKE, kAscii, std::uint32_t(maker.size() + 1), texts);
    tiff.entry(TIFFTAG_MODEL, kAscii, std::uint32_t(model.size() + 1), texts + std::uint32_t(maker.size() + 1));
    tiff.entry(TIFFTAG_ORIENTATION, kShort, 1, 1);
    // Ends the first directory by naming the raw one as the next.
    tiff.number(raw, 4);
    for (const std::string& text : {maker, model}) {
        tiff.bytes.insert(tiff.bytes.end(), text.begin(), text.end());
        tiff.bytes.push_back(0);
    }
    // Adds the zero byte, if any, that brings the raw directory to its even offset: the texts end
    // at 85, the directory starts at 86.
    tiff.bytes.resize(raw);
    tiff.number(4, 2);
    tiff.entry(TIFFTAG_COMPRESSION, kShort, 1, kJpegCompression);
    tiff.entry(TIFFTAG_STRIPOFFSETS, kLong, 1, data);
    tiff.entry(TIFFTAG_STRIPBYTECOUNTS, kLong, 1, std::uint32_t(jpeg.size()));
    tiff.entry(kSlicesTag, kShort, 3, data - 6);
    tiff.number(0, 4);
    // The three numbers at data - 6: two slices of the first width, then one of the last width.
    for (const int value : {2, slice, slice})
        tiff.number(std::uint32_t(value), 2);
    tiff.bytes.insert(tiff.bytes.end(), jpeg.begin(), jpeg.end());

    std::filesystem::create_directories(std::filesystem::absolute(path).parent_path());
    std::ofstream file(path, std::ios::binary);
    if (!file.write(reinterpret_cast<const char*>(tiff.bytes.data()), std::streamsize(tiff.bytes.size())))
        throw std::runtime_error("Cannot write " + path.string());
    return path;
}

Scene flatScene(SceneColor color)
{
    return [color](int, int) { return color; };
}

Scene quadrantScene(int width, int height)
{
    // The sizes are captured by value, since the scene is called after this function has returned.
    return [=](int x, int y) {
        constexpr SceneColor colors[] = {
            {0.3f, 0.03f, 0.03f}, {0.03f, 0.3f, 0.03f}, {0.03f, 0.03f, 0.3f}, {kMidGrey, kMidGrey, kMidGrey}};
        // The lower half adds 2 and the right half adds 1: in 192 by 128, pixel (100, 70) has
        // index 3, the grey.
        return colors[(y >= height / 2) * 2 + (x >= width / 2)];
    };
}

std::filesystem::path makeDng(const std::filesystem::path& path, const DngSpec& spec)
{
    // Made absolute first, because a bare file name has an empty parent path.
    std::filesystem::create_directories(std::filesystem::absolute(path).parent_path());
    // "l" asks for little-endian, the byte order in which readNumber later reads the file. The
    // pointer closes the file if a later step throws.
    std::unique_ptr<TIFF, decltype(&TIFFClose)> file(TIFFOpen(path.c_str(), "wl"), TIFFClose);
    if (!file)
        throw std::runtime_error("Cannot create " + path.string());
    TIFF* tiff = file.get();
    const Scene scene = spec.scene ? spec.scene : quadrantScene(spec.width, spec.height);

    // Goes first, as its offset has to be known before the main directory is written.
    const std::uint64_t exifOffset = writeExif(tiff, spec);
    TIFFSetField(tiff, TIFFTAG_EXIFIFD, exifOffset);
    describeCamera(tiff, spec);
    if (spec.thumbnail) {
        const std::uint64_t subDirectory = 0;
        // Announces one subdirectory, so that libtiff hangs the next directory written, the
        // sensor's, below the thumbnail's and fills in the offset given here as 0. Without a
        // thumbnail the sensor's image goes in the main directory itself.
        TIFFSetField(tiff, TIFFTAG_SUBIFD, 1, &subDirectory);
        writeThumbnail(tiff, spec, scene);
    }
    writeSensor(tiff, spec, scene);
    // The file has to be complete and closed before the steps below read and rewrite it; release()
    // keeps the pointer from closing it a second time.
    TIFFClose(file.release());
    if (spec.losslessTiles || spec.losslessStrips)
        markSensorLossless(path);
    if (spec.nextDirectoryBeyondEnd)
        pointFirstDirectoryBeyondEnd(path);
    return path;
}

} // namespace TestSupport
