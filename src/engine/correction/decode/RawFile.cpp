#include "engine/correction/decode/RawFile.h"

#include "engine/correction/decode/DecodedImage.h"
#include "engine/correction/decode/ImageError.h"
#include "engine/correction/decode/JpegMarkers.h"
#include "engine/correction/decode/LosslessScan.h"
#include "engine/correction/metadata/LibRawGuard.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <climits>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

namespace Arvo::Decode {
namespace {

/// No raw format packs tighter, so a header that claims more would only make us allocate and wait. Deflate and lossy
/// JPEG are the exceptions, and have bounds of their own.
constexpr std::int64_t kMaxPixelsPerByte = 64;
/// Deflate codes a run of 258 bytes in two bits at best: 1032 bytes of samples to a byte.
constexpr std::int64_t kMaxDeflateRatio = 1032;
/// Huffman-coded JPEG spends at least a bit on each block of 8 by 8 pixels, for its first coefficient.
constexpr std::int64_t kMaxLossyJpegPixelsPerByte = 512;
constexpr int kMinSensorEdge = 16;

/// The fewest rows of uncompressed samples that one reader unpacks. Each reader takes some 750 KB of its own, which the
/// system maps and clears anew for it, as it does the reader's rows: beyond that, two bands for each core, so that the
/// cores finish together.
constexpr int kPlainBandHeight = 96;
constexpr int kPlainBandsPerCore = 2;

// Decoders of sound files look a little beyond the end: a bit reader by some bytes, a buffered one by a block or two.
constexpr std::size_t kMaxBytesAtEnd = 256;
constexpr std::size_t kBlockWeight = kMaxBytesAtEnd / 2;
constexpr std::size_t kMaxMissingBytes = 256 * 1024;

/// Sound files have the odd sample out of range; a broken stream has thousands.
constexpr int kMaxBadSamples = 64;

/// The decoders of lossless JPEG, whose bit reader stops for good at a marker within the data.
constexpr std::array<std::string_view, 2> kLosslessJpegDecoders{"lossless_dng_load_raw()", "lossless_jpeg_load_raw()"};

constexpr int kPlaneColorTag = 0xc616;
constexpr std::string_view kUsualPlaneColors{"\0\1\2", 3};

/// Most often a copy that did not run to the end, which a failing disk would be only seldom.
constexpr char kIncomplete[] = "The raw file is incomplete: it ends before its image data does";
constexpr char kTileMissing[] = "The raw file is damaged: a tile of its image data is missing";
constexpr char kCorrupt[] = "The raw data is corrupt";
constexpr char kPredictedRestarts[] = "The raw data is stored in lossless JPEG with restarts and a predictor other "
                                      "than the first, which is not supported";

constexpr int kMaxJpegSegments = 1024;

/// What the header of a lossless JPEG that holds a tile states, as far as LibRaw reads it.
struct TileJpeg
{
    bool endsEarly = false; ///< Whether the file ends within it.
    bool begins = false;    ///< Whether it starts as a JPEG does.
    bool isSound = false;   ///< Whether it states a frame before its scan.
    bool isLossless = false;
    std::int64_t rows = 0; ///< Of the frame, as the next two.
    std::int64_t columns = 0;
    std::int64_t colors = 0;
};

/// Reads the header from where the stream stands. Nothing where LibRaw's reading would go on in ways not followed
/// here.
std::optional<TileJpeg> readTileJpeg(LibRaw_abstract_datastream& stream)
{
    std::array<std::uint8_t, 8> bytes{};
    TileJpeg jpeg;
    const auto read = [&](int count) {
        jpeg.endsEarly = stream.read(bytes.data(), 1, std::size_t(count)) != count;
        return !jpeg.endsEarly;
    };
    if (!read(2))
        return jpeg;
    jpeg.begins = bytes[1] == Jpeg::kStartOfImage;
    if (!jpeg.begins)
        return jpeg;
    bool hasFrame = false;
    for (int segment = 0; segment <= kMaxJpegSegments; ++segment) {
        if (!read(4))
            return jpeg;
        const int marker = bytes[0] << 8 | bytes[1];
        const int length = (bytes[2] << 8 | bytes[3]) - 2;
        if (marker <= 0xff00)
            return jpeg;
        if (length < 0)
            return std::nullopt;
        if (marker == Jpeg::word(Jpeg::kStartOfScan)) {
            jpeg.isSound = hasFrame;
            return jpeg;
        }
        int skip = length;
        if (marker >= 0xffc0 && marker <= 0xffc3) {
            if (length < 8)
                return std::nullopt;
            if (!read(8))
                return jpeg;
            skip -= 8;
            hasFrame = true;
            jpeg.isLossless = marker == Jpeg::word(Jpeg::kLosslessFrame);
            // LibRaw counts subsampled components as more colours.
            const int extraColors = jpeg.isLossless ? ((bytes[7] >> 4) * (bytes[7] & 15) - 1) & 3 : 0;
            jpeg.rows = bytes[1] << 8 | bytes[2];
            jpeg.columns = bytes[3] << 8 | bytes[4];
            jpeg.colors = bytes[5] + extraColors;
        }
        stream.seek(skip, SEEK_CUR);
    }
    return jpeg;
}

void check(int result)
{
    switch (result) {
    case LIBRAW_SUCCESS:
        return;
    case LIBRAW_CANCELLED_BY_CALLBACK:
        throw Imaging::Cancelled();
    case LIBRAW_FILE_UNSUPPORTED:
    case LIBRAW_NOT_IMPLEMENTED:
        throw ImageError(ImageStatusCode::Unsupported, libraw_strerror(result));
    case LIBRAW_NO_THUMBNAIL:
    case LIBRAW_UNSUPPORTED_THUMBNAIL:
        throw ImageError(ImageStatusCode::NoPreview, libraw_strerror(result));
    case LIBRAW_TOO_BIG:
    case LIBRAW_UNSUFFICIENT_MEMORY:
        throw ImageError(ImageStatusCode::TooLarge, libraw_strerror(result));
    default:
        throw ImageError(ImageStatusCode::Damaged, std::string("The raw file is damaged: ") + libraw_strerror(result));
    }
}

/// Refuses raw data that this build of LibRaw knows but cannot unpack: JPEG XL in DNG, which only the DNG SDK reads,
/// and deflated DNG without zlib. Unpacking would call such a file damaged.
void checkDecoderIsBuiltIn(LibRaw& file)
{
    libraw_decoder_info_t decoder{};
    if (file.get_decoder_info(&decoder) != LIBRAW_SUCCESS)
        return;
    const std::string_view name = decoder.decoder_name ? decoder.decoder_name : "";
    const bool isDeflated = name.starts_with("deflate_dng_load_raw");
    if (isDeflated && !(LibRaw::capabilities() & LIBRAW_CAPS_ZLIB))
        throw ImageError(ImageStatusCode::Unsupported,
                         "The raw data is compressed with Deflate, which is not supported");
    if (decoder.decoder_flags & LIBRAW_DECODER_UNSUPPORTED_FORMAT) {
        throw ImageError(ImageStatusCode::Unsupported,
                         name.starts_with("jxl_")
                             ? "The raw data is compressed with JPEG XL, which is not supported"
                             : "The raw data is stored in a form that is not supported: " + std::string(name));
    }
}

/// The lowest black level that LibRaw's table states for any colour and place: one value for all, one for each colour,
/// the size of a repeating pattern, then the pattern.
std::uint64_t lowestBlack(const libraw_colordata_t& color)
{
    constexpr std::size_t kPatternRows = 4, kPatternColumns = 5, kPatternStart = 6;
    const std::span<const unsigned> table(color.cblack);
    std::uint64_t black = std::uint64_t(color.black) + std::ranges::min(table.first(4));
    const std::size_t pattern = std::size_t(table[kPatternRows]) * table[kPatternColumns];
    if (pattern > 0 && pattern <= table.size() - kPatternStart)
        black += std::ranges::min(table.subspan(kPatternStart, pattern));
    return black;
}

/// The decoder would take data that the scan found damaged, or laid out otherwise than it reads it, without a word.
void checkScan(LosslessScan scan)
{
    if (scan == LosslessScan::Corrupt)
        throw ImageError(ImageStatusCode::Damaged, kCorrupt);
    if (scan == LosslessScan::Unsupported)
        throw ImageError(ImageStatusCode::Unsupported, kPredictedRestarts);
}

} // namespace

/// Watches how much of the file is read, and how much is asked for that is not there.
class RawFile::Stream : public Metadata::GuardedStream
{
public:
    using GuardedStream::GuardedStream;

    int read(void* buffer, std::size_t size, std::size_t count) override
    {
        const int result = GuardedStream::read(buffer, size, count);
        record(size * count, size * std::size_t(std::max(result, 0)));
        return result;
    }

    int get_char() override
    {
        const int result = GuardedStream::get_char();
        record(1, result == EOF ? 0 : 1);
        if (!m_watchesMarkers)
            return result;
        // The bit reader takes no byte after the one that stops it, until it starts again after a restart.
        m_stop.reset();
        if (std::exchange(m_isAfterMarkerByte, false) && !endsImage(result))
            m_stop = Stop{tell(), result};
        m_isAfterMarkerByte = result == Jpeg::kMarkerByte;
        return result;
    }

    /// A decoder that goes to a place beyond the end and finds nothing there reads data the file does not have;
    /// reading on at the end after reading up to it is the sound case.
    int seek(INT64 offset, int whence) override
    {
        const INT64 from = tell();
        const int result = GuardedStream::seek(offset, whence);
        m_isBeyondEnd = tell() > _fsize;
        m_isAfterMarkerByte = false;
        // A restart goes back to the marker that stopped the bit reader, and reads on from there: where that is no
        // restart marker, it looks for the next one, and the data before it is lost.
        if (m_stop && !(Jpeg::isRestart(m_stop->byte) && from == m_stop->end && tell() == from - 2))
            judgeStop();
        return result;
    }

    /// `watchMarkers`: whether the decoder reads lossless JPEG, whose bit reader takes the bytes one at a time.
    void restartWatch(bool watchMarkers)
    {
        m_bytesRead = 0;
        m_bytesMissing = 0;
        m_bytesAtEnd = 0;
        m_missedBeyondEnd = false;
        m_watchesMarkers = watchMarkers;
        m_isAfterMarkerByte = false;
        m_stop.reset();
        m_metStrayMarker = false;
    }

    bool endedEarly() const
    {
        return m_missedBeyondEnd || m_bytesAtEnd > kMaxBytesAtEnd || m_bytesMissing > kMaxMissingBytes;
    }
    /// Whether the bit reader of lossless JPEG stopped at a marker within its data, and read nothing more of it.
    bool metStrayMarker()
    {
        if (m_stop)
            judgeStop();
        return m_metStrayMarker;
    }

    /// Whether a read found the end of the file since the watch began.
    bool reachedEnd() { return m_bytesMissing > 0 || tell() >= size(); }

    /// Another thread may ask during the reading.
    double fractionRead() const { return std::min(double(m_bytesRead) / double(_fsize), 1.0); }

    int descriptor() const { return fileno(f); }

private:
    /// Where the bit reader stopped, after a byte of 0xff and this one.
    struct Stop
    {
        INT64 end = 0;
        int byte = 0;
    };

    /// After a byte of 0xff in the data: a stuffed zero, the end of the image, or the start of the next tile's, where
    /// a decoder that looks ahead a few bytes beyond its own tile reads on.
    static bool endsImage(int byte)
    {
        return byte == EOF || byte == Jpeg::kStuffedZero || byte == Jpeg::kEndOfImage || byte == Jpeg::kStartOfImage;
    }

    /// The stop was at the end of the data only where fill bytes of 0xff lead to the end of the image; restarts have
    /// been read on from.
    void judgeStop()
    {
        constexpr std::size_t kMaxFill = 1 << 20;
        const Stop stop = *std::exchange(m_stop, std::nullopt);
        bool isEnd = false;
        if (stop.byte == Jpeg::kMarkerByte) {
            std::array<std::uint8_t, 4096> bytes{};
            for (std::size_t at = 0; at < kMaxFill;) {
                const ssize_t got = ::pread(descriptor(), bytes.data(), bytes.size(), off_t(stop.end + INT64(at)));
                if (got <= 0)
                    break;
                const auto fill = std::ranges::find_if(bytes.begin(), bytes.begin() + got,
                                                       [](std::uint8_t byte) { return byte != Jpeg::kMarkerByte; });
                if (fill != bytes.begin() + got) {
                    isEnd = endsImage(*fill) && *fill != Jpeg::kStuffedZero;
                    break;
                }
                at += std::size_t(got);
            }
        }
        m_metStrayMarker = m_metStrayMarker || !isEnd;
    }

    void record(std::size_t wanted, std::size_t got)
    {
        m_bytesRead.store(m_bytesRead.load(std::memory_order_relaxed) + got, std::memory_order_relaxed);
        if (got < wanted) {
            m_missedBeyondEnd = m_missedBeyondEnd || m_isBeyondEnd;
            m_bytesMissing += wanted - got;
            m_bytesAtEnd += got == 0 ? std::min(wanted, kBlockWeight) : 0;
        }
    }

    std::atomic<std::size_t> m_bytesRead = 0;
    std::size_t m_bytesMissing = 0;
    std::size_t m_bytesAtEnd = 0;
    bool m_isBeyondEnd = false;     ///< Since the last seek, which reading cannot change.
    bool m_missedBeyondEnd = false; ///< A read there found nothing.
    bool m_watchesMarkers = false;
    bool m_isAfterMarkerByte = false; ///< The last byte that the bit reader took was 0xff.
    std::optional<Stop> m_stop;       ///< Where the bit reader stopped, and has not read on since.
    bool m_metStrayMarker = false;
};

RawFile::RawFile(const std::string& path)
    : LibRaw(LIBRAW_OPTIONS_NO_DATAERR_CALLBACK)
    , m_path(path)
    , m_stream(std::make_unique<Stream>(path))
{
    if (!m_stream->valid())
        throw ImageError(ImageStatusCode::Unreadable, "Cannot open " + path);
    imgdata.params.user_flip = 0;
    imgdata.params.use_camera_matrix = 3;
    imgdata.rawparams.options |= LIBRAW_RAWOPTIONS_NO_ROTATE_FOR_KODAK_THUMBNAILS;
    set_exifparser_handler(inspectTag, this);
    checkReading(open_datastream(m_stream.get()));
    applyPlaneColors();
    putPlanesInOrder();
    if (std::min(imgdata.sizes.width, imgdata.sizes.height) < kMinSensorEdge)
        throw ImageError(ImageStatusCode::Damaged, "The raw image is too small");
    m_stripsRefusal = stripsRefusal();
}

RawFile::~RawFile()
{
    recycle();
}

void RawFile::inspectTag(void* context, int tag, int, int count, unsigned, void* stream, INT64)
{
    auto& file = *static_cast<RawFile*>(context);
    if (Metadata::isStrayPattern(file, tag, count))
        throw LIBRAW_EXCEPTION_IO_CORRUPT;
    const int number = tag & 0xffff;
    const bool isPattern = number == Metadata::kPatternTag && count == Metadata::kSixBySixEntries;
    const bool isPlaneColors = number == kPlaneColorTag && count > 0 && count <= 4;
    if (!isPattern && !isPlaneColors)
        return;
    // LibRaw has put the stream at the value, and puts it back afterwards.
    std::string value(std::size_t(count), '\0');
    const int read = static_cast<LibRaw_abstract_datastream*>(stream)->read(value.data(), 1, value.size());
    if (read != count)
        return;
    const int ifd = tag >> 20;
    (isPattern ? file.m_sixBySixPatterns : file.m_planeColors)[ifd] = value;
}

/// In a DNG, the pattern names colours, and the planes of the samples, whose order the colour matrices and the neutral
/// follow, hold the colours in the order that CFAPlaneColor gives, 0, 1, 2 when it is absent. LibRaw turns the colours
/// of a Bayer pattern into planes, but keeps those of an X-Trans pattern as they are.
void RawFile::applyPlaneColors()
{
    if (imgdata.idata.filters != 9 || !imgdata.idata.dng_version)
        return;
    std::optional<std::string> planes;
    for (const auto& [ifd, pattern] : m_sixBySixPatterns) {
        const auto stated = m_planeColors.find(ifd);
        const std::string ofIfd = stated == m_planeColors.end() ? std::string(kUsualPlaneColors) : stated->second;
        if (planes && *planes != ofIfd)
            throw ImageError(ImageStatusCode::Unsupported, "The DNG names its colour planes in more than one order");
        planes = ofIfd;
    }
    if (!planes || *planes == kUsualPlaneColors)
        return;
    std::string sorted = *planes;
    std::ranges::sort(sorted);
    if (sorted != kUsualPlaneColors)
        throw ImageError(ImageStatusCode::Unsupported, "The DNG has colour planes other than red, green and blue");

    std::array<char, 3> planeOfColor{};
    for (std::size_t plane = 0; plane < planes->size(); ++plane)
        planeOfColor[std::size_t((*planes)[plane])] = char(plane);
    for (auto* pattern : {&imgdata.idata.xtrans, &imgdata.idata.xtrans_abs}) {
        for (auto& row : *pattern) {
            for (char& color : row) {
                if (color >= 0 && color < char(planeOfColor.size()))
                    color = planeOfColor[std::size_t(color)];
            }
        }
    }
}

/// Demosaicing takes the plane that fills most of the filter's cell for green, the second one: half of a Bayer cell,
/// in a quincunx, and 20 of the 36 sites of an X-Trans cell. So does LibRaw's own. The networks also take the first
/// for red and the last for blue, as they learned. A DNG may keep its planes in any order, which its colour matrices,
/// its neutral and its black levels follow: there the planes are swapped into that order in the pattern and in what
/// LibRaw made of those, which describes the same sensor. Red is the plane that the matrix turns most into red.
void RawFile::putPlanesInOrder()
{
    libraw_iparams_t& sensor = imgdata.idata;
    const bool isXTrans = sensor.filters == 9;
    const bool isBayer = sensor.filters >= 1000 && sensor.filters == (sensor.filters & 0xff) * 0x01010101u;
    if (!sensor.dng_version || !(isBayer || isXTrans) || sensor.colors != 3)
        return;
    // LibRaw gives one of the sites of a Bayer pattern's second plane a 3, as it gives the second green of a usual
    // pattern.
    const auto planeAt = [&](int row, int column) {
        const int plane = isXTrans ? sensor.xtrans[row][column] : COLOR(row, column) & 3;
        return plane == 3 ? 1 : plane;
    };
    const int period = isXTrans ? 6 : 2;
    std::array<int, 3> sites{};
    for (int i = 0; i < period * period; ++i) {
        const int plane = planeAt(i / period, i % period);
        if (plane < 0 || plane > 2)
            return;
        ++sites[std::size_t(plane)];
    }
    const int green = int(std::ranges::max_element(sites) - sites.begin());
    if (2 * sites[std::size_t(green)] < period * period)
        return;
    if (green != 1)
        swapPlanes(green, 1);

    // The file's matrix, which LibRaw has made of its colour matrix in the order of its planes.
    const auto& matrix = imgdata.color.cmatrix;
    if (matrix[0][2] > matrix[0][0] && matrix[2][0] > matrix[2][2])
        swapPlanes(0, 2);
}

void RawFile::swapPlanes(int first, int second)
{
    libraw_iparams_t& sensor = imgdata.idata;
    const auto swapped = [&](int plane) {
        if (plane == 3)
            plane = 1;
        return plane == first ? second : plane == second ? first : plane;
    };
    if (sensor.filters == 9) {
        for (auto* pattern : {&sensor.xtrans, &sensor.xtrans_abs}) {
            for (auto& row : *pattern) {
                for (char& plane : row)
                    plane = char(swapped(plane));
            }
        }
    } else {
        // Each site has two bits of the pattern, whose eight rows of two repeat every two rows here.
        unsigned filters = 0;
        for (int shift = 0; shift < 32; shift += 2)
            filters |= unsigned(swapped(int(sensor.filters >> shift & 3))) << shift;
        sensor.filters = filters;
    }
    libraw_colordata_t& color = imgdata.color;
    const auto swap = [&](auto& planes) { std::swap(planes[first], planes[second]); };
    swap(color.cam_mul);
    swap(color.pre_mul);
    swap(color.cblack);
    // LibRaw's matrix is the file's where it took it; else camera RGB as it is, or its own for a known camera, which
    // is in the order of the colours already.
    const bool tookFilesMatrix = std::equal(&color.rgb_cam[0][0], &color.rgb_cam[0][0] + 12, &color.cmatrix[0][0]);
    for (auto& row : color.cmatrix)
        swap(row);
    if (tookFilesMatrix)
        std::ranges::copy(&color.cmatrix[0][0], &color.cmatrix[0][0] + 12, &color.rgb_cam[0][0]);
}

RawFile::Bands RawFile::bands()
{
    const libraw_image_sizes_t& sizes = imgdata.sizes;
    const unpacker_data_t& layout = libraw_internal_data.unpacker_data;
    if (sizes.height != sizes.raw_height || sizes.top_margin != 0)
        return Bands::None;
    const std::string_view decoder = unpack_function_name();
    if (decoder == "lossless_dng_load_raw()" && layout.tile_length >= kMinSensorEdge
        && layout.tile_length < sizes.raw_height && layout.tile_width > 0 && layout.tile_width <= sizes.raw_width)
        return Bands::TileRows;
    // Uncompressed 16-bit samples are read as one run from the first strip on, whatever the strips.
    if (decoder == "packed_dng_load_raw()" && layout.tiff_bps == 16 && layout.tile_width == INT_MAX
        && layout.tile_length == INT_MAX && sizes.raw_height > kPlainBandHeight)
        return Bands::PlainRows;
    return Bands::None;
}

int RawFile::bandHeight()
{
    switch (bands()) {
    case Bands::TileRows:
        return int(libraw_internal_data.unpacker_data.tile_length);
    case Bands::PlainRows:
        return std::max(kPlainBandHeight,
                        Imaging::ceilDiv(int(imgdata.sizes.raw_height), kPlainBandsPerCore * Imaging::coreCount()));
    case Bands::None:
        break;
    }
    return imgdata.sizes.height;
}

void RawFile::selectBand(int top, int rows)
{
    libraw_image_sizes_t& sizes = imgdata.sizes;
    unpacker_data_t& layout = libraw_internal_data.unpacker_data;
    const Bands kind = bands();
    if (kind == Bands::None)
        return;
    // The data offset of a tiled image points at its table of tile offsets.
    if (kind == Bands::TileRows)
        layout.data_offset +=
            top / rows * Imaging::ceilDiv(sizes.raw_width, int(layout.tile_width)) * sizeof(std::uint32_t);
    else
        layout.data_offset += INT64(top) * sizes.raw_width * std::max<int>(layout.tiff_samples, 1) * 2;
    sizes.iheight = sizes.height = sizes.raw_height = ushort(std::min(rows, sizes.height - top));
}

void RawFile::checkSensor()
{
    checkSensor(TileCheck::Headers);
}

void RawFile::checkSensor(TileCheck tileCheck)
{
    const libraw_image_sizes_t& sizes = imgdata.sizes;
    checkImageSize(sizes.raw_width, sizes.raw_height);
    checkImageSize(sizes.width, sizes.height);
    if (std::int64_t(sizes.raw_width) * sizes.raw_height > maxPixelsPerByte() * m_stream->size()) {
        // A copy cut short keeps its header, which states the size of the whole, and ends before the data end.
        throw ImageError(ImageStatusCode::Damaged,
                         endsWithinData() ? kIncomplete : "The raw file states a size that it cannot have");
    }
    checkDecoderIsBuiltIn(*this);
    checkLinearization();
    checkBlackLevel();
    if (!m_stripsRefusal.empty())
        throw ImageError(ImageStatusCode::Unsupported, m_stripsRefusal);
    checkLosslessTiles(tileCheck);
    if (tileCheck == TileCheck::HeadersAndData)
        checkLosslessStream();
}

/// A flat frame, a dark one or a shot with the lens cap on packs as tightly as the data's compression allows, which for
/// Deflate and lossy JPEG is far beyond any other.
std::int64_t RawFile::maxPixelsPerByte()
{
    const std::string_view decoder = unpack_function_name();
    if (decoder == "lossy_dng_load_raw()")
        return kMaxLossyJpegPixelsPerByte;
    if (decoder != "deflate_dng_load_raw()")
        return kMaxPixelsPerByte;
    const unpacker_data_t& layout = libraw_internal_data.unpacker_data;
    const std::int64_t pixelBits =
        std::int64_t(std::max<int>(layout.tiff_samples, 1)) * std::max<int>(layout.tiff_bps, 1);
    return std::max<std::int64_t>(kMaxDeflateRatio * CHAR_BIT / pixelBits, 1);
}

void RawFile::unpackSensor(const Imaging::Monitor& monitor)
{
    checkSensor(TileCheck::HeadersAndData);
    m_stream->restartWatch(std::ranges::find(kLosslessJpegDecoders, unpack_function_name())
                           != kLosslessJpegDecoders.end());
    run([this] { return unpackAndCalibrate(); },
        {monitor.isCancelled, [&](double done) { monitor.advance(std::max(done, m_stream->fractionRead())); }});
    if (m_stream->endedEarly())
        throw ImageError(ImageStatusCode::Damaged, kIncomplete);
    // A marker within the data stops the decoder of lossless JPEG without a word, and the rest of its tile or image
    // stays flat.
    if (error_count() > kMaxBadSamples || m_stream->metStrayMarker())
        throw ImageError(ImageStatusCode::Damaged, kCorrupt);
    recycle_datastream();
    m_stream.reset();
}

std::string RawFile::openedPath() const
{
    return "/proc/self/fd/" + std::to_string(m_stream->descriptor());
}

void RawFile::checkNotCutShort() const
{
    if (!m_stream)
        return;
    struct stat status = {};
    if (::fstat(m_stream->descriptor(), &status) == 0 && status.st_size >= m_stream->size())
        return;
    throw ImageError(ImageStatusCode::Unreadable,
                     "Cannot read " + m_path + ": it ends at byte " + std::to_string(status.st_size) + " of the "
                         + std::to_string(m_stream->size()) + " it had when it was opened");
}

/// LibRaw reads the uncompressed strips of a DNG as one run of whole bytes for each row from the first strip on, and of
/// lossless JPEG only the first strip: others would give rows from other places, or none.
std::string RawFile::stripsRefusal()
{
    const unpacker_data_t& layout = libraw_internal_data.unpacker_data;
    const std::string_view decoder = unpack_function_name();
    const bool isLossless = decoder == "lossless_dng_load_raw()";
    if ((!isLossless && decoder != "packed_dng_load_raw()") || layout.tile_width != INT_MAX)
        return {};
    const INT64 rowBytes =
        (INT64(imgdata.sizes.raw_width) * std::max<int>(layout.tiff_samples, 1) * layout.tiff_bps + CHAR_BIT - 1)
        / CHAR_BIT;
    const unsigned directories = std::min<unsigned>(libraw_internal_data.identify_data.tiff_nifds, LIBRAW_IFD_MAXCOUNT);
    for (const tiff_ifd_t& directory : std::span(tiff_ifd, directories)) {
        if (directory.offset != layout.data_offset || directory.strip_offsets_count < 2)
            continue;
        if (isLossless)
            return "The raw data is stored in strips of lossless JPEG, which are not supported";
        const INT64 stripBytes = rowBytes * directory.rows_per_strip;
        for (int strip = 1; strip < directory.strip_offsets_count; ++strip) {
            if (directory.strip_offsets[strip] != directory.offset + strip * stripBytes)
                return "The raw data is stored in strips that do not follow each other in the file";
        }
    }
    return {};
}

/// A DNG's linearization table rises with the samples that index it, as the light does, and may stay level. A level
/// that a damaged byte changed stands out of the order of those on either side, and gives every pixel of that sample a
/// level out of the others' order: speckles.
void RawFile::checkLinearization()
{
    if (!imgdata.idata.dng_version)
        return;
    const std::span<const ushort> curve(imgdata.color.curve);
    for (std::size_t i = 1; i + 1 < curve.size(); ++i) {
        if (curve[i - 1] <= curve[i + 1] && (curve[i] < curve[i - 1] || curve[i] > curve[i + 1]))
            throw ImageError(ImageStatusCode::Damaged,
                             "The raw file is damaged: a level of its linearization table is out of order");
    }
}

/// Uncompressed samples of a DNG take no more values than their bits hold, through the linearization table where there
/// is one: a black level that none of them is above leaves every pixel black, as where the bits stated are fewer than
/// those written.
void RawFile::checkBlackLevel()
{
    const int bits = libraw_internal_data.unpacker_data.tiff_bps;
    if (std::string_view(unpack_function_name()) != "packed_dng_load_raw()" || bits <= 0 || bits > 16)
        return;
    const std::span<const ushort> levels = std::span(imgdata.color.curve).first(std::size_t(1) << bits);
    if (lowestBlack(imgdata.color) >= std::ranges::max(levels))
        throw ImageError(ImageStatusCode::Damaged, "The black level is not below the largest value of the samples");
}

/// LibRaw's decoder of lossless JPEG tiles stops without a word at the first tile whose header it cannot read, and
/// fills a tile whose frame holds fewer samples than its pixels take only in part: what it does not reach stays black,
/// or keeps what its memory held before. A tile that starts at the end of the file, or beyond it, is not asked for by
/// any read that the watch over unpacking would see fail.
void RawFile::checkLosslessTiles(TileCheck tileCheck)
{
    if (std::string_view(unpack_function_name()) != "lossless_dng_load_raw()")
        return;
    const libraw_image_sizes_t& sizes = imgdata.sizes;
    const unpacker_data_t& layout = libraw_internal_data.unpacker_data;
    const bool isTiled = layout.tile_length < INT_MAX;
    const int tileWidth = int(std::min<unsigned>(layout.tile_width, sizes.raw_width));
    const int tileHeight = int(std::min<unsigned>(layout.tile_length, sizes.raw_height));
    if (tileWidth <= 0 || tileHeight <= 0)
        throw ImageError(ImageStatusCode::Damaged, kTileMissing);
    const int columns = Imaging::ceilDiv(sizes.raw_width, tileWidth);
    const std::int64_t tiles = isTiled ? std::int64_t(columns) * Imaging::ceilDiv(sizes.raw_height, tileHeight) : 1;
    const LosslessRules rules = losslessRules();

    const INT64 position = m_stream->tell();
    for (std::int64_t tile = 0; tile < tiles; ++tile) {
        const std::optional<INT64> start = isTiled ? tileStart(tile) : std::optional(layout.data_offset);
        if (!start)
            throw ImageError(ImageStatusCode::Damaged, kIncomplete);
        m_stream->seek(*start, SEEK_SET);
        const std::optional<TileJpeg> jpeg = readTileJpeg(*m_stream);
        if (!jpeg)
            break;
        if (jpeg->endsEarly)
            throw ImageError(ImageStatusCode::Damaged, kIncomplete);
        const std::int64_t rows = std::min<std::int64_t>(tileHeight, sizes.raw_height - tile / columns * tileHeight);
        // A row of the frame makes as many pixels as it holds samples on a mosaic, half as many where the file states
        // two for each pixel, and as many as it has columns in full colour, or as it holds samples where these make
        // a row of the image; each pixel takes as many samples as the file states, whatever the row holds.
        const std::int64_t perPixel = std::max<int>(layout.tiff_samples, 1);
        const std::int64_t rowSamples = jpeg->columns * jpeg->colors;
        std::int64_t rowPixels = imgdata.idata.filters ? rowSamples / (perPixel == 2 ? 2 : 1) : jpeg->columns;
        if (perPixel == 1 && jpeg->colors > 1 && jpeg->colors * rowPixels == sizes.raw_width)
            rowPixels *= jpeg->colors;
        const bool isShort =
            jpeg->isLossless && (rowPixels * perPixel > rowSamples || rowPixels * jpeg->rows < tileWidth * rows);
        if (!jpeg->begins || !jpeg->isSound || isShort)
            throw ImageError(ImageStatusCode::Damaged, kTileMissing);
        // A damaged byte shifts every code after it, which the decoder takes without a word.
        if (tileCheck == TileCheck::HeadersAndData && jpeg->isLossless)
            checkScan(scanLosslessJpeg(*m_stream, *start, rules));
    }
    m_stream->seek(position, SEEK_SET);
}

std::optional<INT64> RawFile::tileStart(std::int64_t tile)
{
    std::array<std::uint8_t, 4> entry{};
    m_stream->seek(libraw_internal_data.unpacker_data.data_offset + 4 * INT64(tile), SEEK_SET);
    if (m_stream->read(entry.data(), 1, entry.size()) != int(entry.size()))
        return std::nullopt;
    if (libraw_internal_data.unpacker_data.order == 0x4949)
        std::ranges::reverse(entry);
    return INT64(entry[0]) << 24 | entry[1] << 16 | entry[2] << 8 | entry[3];
}

INT64 RawFile::dataStart()
{
    const unpacker_data_t& layout = libraw_internal_data.unpacker_data;
    if (std::string_view(unpack_function_name()) != "lossless_dng_load_raw()" || layout.tile_length >= INT_MAX)
        return layout.data_offset;
    const INT64 position = m_stream->tell();
    // A table that the file does not hold whole lies beyond its end too.
    const INT64 start = tileStart(0).value_or(m_stream->size());
    m_stream->seek(position, SEEK_SET);
    return start;
}

bool RawFile::endsWithinData()
{
    const INT64 size = m_stream->size();
    if (dataStart() >= size)
        return true;
    const unpacker_data_t& layout = libraw_internal_data.unpacker_data;
    if (std::string_view(unpack_function_name()) == "lossless_dng_load_raw()" && layout.tile_length < INT_MAX)
        return endsWithinTiles();
    if (layout.tile_width != INT_MAX)
        return false;
    // The directory of the image data lists its strips, whose sizes it may hold in a type that is not read as such;
    // else the decoder knows where they end.
    const unsigned directories = std::min<unsigned>(libraw_internal_data.identify_data.tiff_nifds, LIBRAW_IFD_MAXCOUNT);
    for (const tiff_ifd_t& directory : std::span(tiff_ifd, directories)) {
        if (directory.offset != layout.data_offset)
            continue;
        if (directory.strip_offsets_count > 1) {
            const std::span<const INT64> starts(directory.strip_offsets, std::size_t(directory.strip_offsets_count));
            return std::ranges::any_of(starts, [size](INT64 start) { return start >= size; });
        }
        return directory.offset + directory.bytes > size;
    }
    return layout.data_offset + layout.data_size > size;
}

/// A copy cut short has the whole table of tile offsets, which is in its header, and the last of the tiles that it
/// lists begin beyond its end, each after the one before, as a camera lays them out, and within what the image could
/// take. A header that states a size that the file cannot have has a shorter table than that size takes: what is read
/// after it is other data, which does not rise so.
bool RawFile::endsWithinTiles()
{
    const unpacker_data_t& layout = libraw_internal_data.unpacker_data;
    if (layout.tile_width == 0 || layout.tile_length == 0)
        return false;
    const libraw_image_sizes_t& sizes = imgdata.sizes;
    const std::int64_t tiles = std::int64_t(Imaging::ceilDiv(sizes.raw_width, int(layout.tile_width)))
                               * Imaging::ceilDiv(sizes.raw_height, int(layout.tile_length));
    // No sample of lossless JPEG takes more than 32 bits, its difference and the code before it.
    constexpr INT64 kMostBytesPerSample = 4, kTableBytes = 4096;
    const INT64 size = m_stream->size();
    const INT64 wholeSize =
        size + kTableBytes * tiles
        + INT64(sizes.raw_width) * sizes.raw_height * std::max<int>(layout.tiff_samples, 1) * kMostBytesPerSample;
    const INT64 position = m_stream->tell();
    INT64 last = -1;
    bool laidOut = true;
    for (std::int64_t tile = 0; tile < tiles && laidOut && last < wholeSize; ++tile) {
        const std::optional<INT64> start = tileStart(tile);
        // The table itself ends beyond the end.
        if (!start) {
            last = size;
            break;
        }
        laidOut = *start > last && *start < wholeSize;
        last = *start;
    }
    m_stream->seek(position, SEEK_SET);
    return laidOut && last >= size;
}

/// The raws of the CR2 kind hold one lossless JPEG, often laid into slices of columns. Its decoder fills the rest of
/// the image with noise where a damaged byte shifted the codes, as the tiles' does.
void RawFile::checkLosslessStream()
{
    if (std::string_view(unpack_function_name()) != "lossless_jpeg_load_raw()")
        return;
    const INT64 position = m_stream->tell();
    const LosslessScan scan =
        scanLosslessJpeg(*m_stream, libraw_internal_data.unpacker_data.data_offset, losslessRules());
    m_stream->seek(position, SEEK_SET);
    checkScan(scan);
}

LosslessRules RawFile::losslessRules()
{
    constexpr unsigned kDng11 = 0x01010000;
    const unsigned dngVersion = imgdata.idata.dng_version;
    LosslessRules rules{.oneComponentTakesAByte = dngVersion == 0,
                        .sixteenTakesBits = dngVersion != 0 && dngVersion < kDng11};
    // The white level is of the samples that a linearization table, where there is one, makes of those stored.
    const std::span<const ushort> curve(imgdata.color.curve);
    bool isLinear = true;
    for (std::size_t i = 0; i < curve.size() && isLinear; ++i)
        isLinear = curve[i] == i;
    const std::int64_t white = std::ranges::max(imgdata.color.dng_levels.dng_whitelevel);
    if (dngVersion != 0 && isLinear && white > 0)
        rules.sampleLimit = int(std::min<std::int64_t>(2 * (white + 1), rules.sampleLimit));
    return rules;
}

void RawFile::checkReading(int result)
{
    if (result != LIBRAW_SUCCESS && result != LIBRAW_CANCELLED_BY_CALLBACK)
        checkNotCutShort();
    // The decoders report the end of the data as an error of the disk.
    if (result == LIBRAW_IO_ERROR && m_stream && m_stream->reachedEnd())
        throw ImageError(ImageStatusCode::Damaged, kIncomplete);
    check(result);
}

int RawFile::unpackAndCalibrate()
{
    const int result = unpack();
    ushort* const samples = imgdata.rawdata.raw_image;
    if (result != LIBRAW_SUCCESS || !samples || !is_phaseone_compressed())
        return result;
    // These backs store black levels and flat fields for each row and column, which unpacking leaves in the data.
    const int subtracted = phase_one_subtract_black(samples, samples);
    return subtracted == LIBRAW_SUCCESS ? phase_one_correct() : subtracted;
}

void RawFile::run(const std::function<int()>& step, const Imaging::Monitor& monitor)
{
    const auto work = [&](int, std::stop_token stop) {
        const std::stop_callback cancelDecoder(stop, [this] { setCancelFlag(); });
        set_progress_handler([](void* token, LibRaw_progress, int,
                                int) { return int(static_cast<std::stop_token*>(token)->stop_requested()); },
                             &stop);
        const int result = step();
        set_progress_handler(nullptr, nullptr);
        checkReading(result);
    };
    Imaging::parallelFor(1, work, monitor);
}

} // namespace Arvo::Decode
