/*
 * Turns the sensor data that a RawFile has unpacked into a Mosaic: a view of the visible samples
 * with their colour filter, white level and black levels. The filter is settled first, and a
 * sensor whose pattern is neither Bayer nor X-Trans gives no mosaic, or an error if its 6 x 6
 * pattern merely looks like X-Trans. White comes next, from the metadata or from the samples,
 * since each black level is checked against it. The samples are not copied; the mosaic shares
 * ownership of them.
 */
#include "engine/correction/decode/RawMosaic.h"

#include "engine/correction/decode/ImageError.h"
#include "engine/correction/imaging/XTransPattern.h"

#include <algorithm>
#include <numeric>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Arvo::Decode {
namespace {

using Imaging::ColorFilter;
using Imaging::Mosaic;

constexpr unsigned kXTransFilters = 9;
// LibRaw keeps small values of `filters` for special layouts; larger ones are bit masks with two
// bits for each pixel.
constexpr unsigned kFirstBayerFilters = 1000;
constexpr int kBlock = ColorFilter::kMaxPeriod;
constexpr std::string_view kColorLetters = "RGBG";

// LibRaw's black table: one value for each colour, the size of a repeating pattern, then the pattern.
constexpr int kPatternRows = 4;
constexpr int kPatternColumns = 5;
constexpr int kPatternStart = 6;

bool isBayer(std::string_view pattern)
{
    return pattern == "RGGB" || pattern == "BGGR" || pattern == "GRBG" || pattern == "GBRG";
}

bool isXTrans(const ColorFilter& filter)
{
    return Imaging::isXTransPattern([&filter](int x, int y) { return filter.at(x, y); });
}

std::optional<ColorFilter> readFilter(RawFile& file)
{
    const libraw_iparams_t& sensor = file.imgdata.idata;
    // One byte of the mask describes two rows of two pixels, so four equal bytes mean a 2 x 2
    // pattern: 0x94949494 passes and reads as RGGB.
    const bool repeatsEveryTwoRows = sensor.filters == (sensor.filters & 0xff) * 0x01010101u;
    if (sensor.colors != 3 || !std::string_view(sensor.cdesc).starts_with("RGB") || file.is_fuji_rotated()
        || !(sensor.filters == kXTransFilters || (sensor.filters >= kFirstBayerFilters && repeatsEveryTwoRows)))
        return std::nullopt;

    const int period = sensor.filters == kXTransFilters ? kBlock : 2;
    std::string pattern;
    // LibRaw may number the second green 3, which becomes G like colour 1, so that both greens
    // compare equal in isBayer().
    for (int i = 0; i < period * period; ++i)
        pattern += kColorLetters[file.COLOR(i / period, i % period) & 3];
    const ColorFilter filter(pattern);
    // LibRaw takes every pattern of that size for X-Trans, and its own development of another fails as if the file
    // were damaged.
    if (filter.isXTrans() && !isXTrans(filter))
        throw ImageError(ImageStatusCode::Unsupported,
                         "The sensor records its colours in a pattern of 6 x 6 pixels that is not X-Trans, which is "
                         "not supported");
    return (filter.isXTrans() || isBayer(pattern)) ? std::optional(filter) : std::nullopt;
}

float patternBlack(const libraw_colordata_t& color, int x, int y)
{
    // In 64 bits the product of two 32-bit sizes cannot wrap around and slip past the bounds check
    // below.
    const std::uint64_t rows = color.cblack[kPatternRows];
    const std::uint64_t columns = color.cblack[kPatternColumns];
    const unsigned* const pattern = color.cblack + kPatternStart;
    if (rows * columns == 0 || rows * columns > std::size(color.cblack) - kPatternStart)
        return 0;
    // The mosaic keeps one block of black levels, so a pattern is used as it is only if it repeats
    // evenly within that block. Any other is replaced by its mean.
    if (kBlock % rows == 0 && kBlock % columns == 0)
        return float(pattern[y % rows * columns + x % columns]);
    return float(std::accumulate(pattern, pattern + rows * columns, 0.0) / double(rows * columns));
}

/// Many sensors saturate below the largest value of their format, which would turn clipped areas pink.
/// Saturation shows as a heap of samples at the top of the histogram.
float saturationLevel(const Mosaic& mosaic)
{
    constexpr int kRowStep = 3;
    constexpr float kLowestSaturation = 0.75f;
    constexpr float kHeapWidth = 0.02f;
    constexpr int kHotPixels = 8;
    constexpr int kHeapRatio = 3;

    const int lowest = int(mosaic.white * kLowestSaturation);
    const int width = std::max(int(mosaic.white * kHeapWidth), 1);
    std::vector<int> histogram(0x10000);
    for (int y = 0; y < mosaic.height; y += kRowStep) {
        for (const std::uint16_t sample : std::span(mosaic.row(y), mosaic.width)) {
            if (sample >= lowest)
                ++histogram[sample];
        }
    }

    // Walks down from the top until more than kHotPixels samples are counted, so a few stray
    // bright ones do not set the level. Without enough bright samples it stops at `lowest`, and
    // the stated white is kept.
    int top = int(histogram.size()) - 1;
    for (int above = 0; top > lowest && (above += histogram[top]) <= kHotPixels;)
        --top;
    if (top - 2 * width < lowest || top >= mosaic.white)
        return mosaic.white;
    // Compares the window ending at `top` with the equally wide one below. With white 16383 the
    // width is 327; for top 15000, 5000 samples against 1000 below give 5000 > 3 * (1000 + 8), so
    // 15000 becomes the white level.
    const auto countUpTo = [&](int last) {
        return std::reduce(&histogram[last - width + 1], &histogram[last] + 1, 0L);
    };
    return countUpTo(top) > kHeapRatio * (countUpTo(top - width) + kHotPixels) ? float(top) : mosaic.white;
}

} // namespace

float blackLevel(const libraw_colordata_t& color, int channel, int x, int y, float white)
{
    const float black = float(color.black) + float(color.cblack[channel]) + patternBlack(color, x, y);
    if (black >= white)
        throw ImageError(ImageStatusCode::Damaged, "The black level is not below the white level");
    return black;
}

// The pitch is in bytes: 6000 samples of one value each need exactly 12000, as rows are later
// stepped by raw_width without padding.
bool holdsVisibleArea(const libraw_image_sizes_t& sizes, int samplesPerPixel)
{
    return sizes.left_margin + sizes.width <= sizes.raw_width && sizes.top_margin + sizes.height <= sizes.raw_height
           && sizes.raw_pitch == sizes.raw_width * samplesPerPixel * sizeof(std::uint16_t);
}

std::optional<Mosaic> readMosaic(const std::shared_ptr<RawFile>& file)
{
    const libraw_data_t& data = file->imgdata;
    if (!data.rawdata.raw_image || !holdsVisibleArea(data.sizes, 1))
        return std::nullopt;
    // The pointer shares ownership with `file`, so LibRaw's buffer lives as long as a mosaic uses
    // it.
    return readMosaic(*file, {file, data.rawdata.raw_image});
}

// Does not check the buffer itself: `rawImage` must hold full rows of raw_width samples, margins
// included.
std::optional<Mosaic> readMosaic(RawFile& file, const std::shared_ptr<const std::uint16_t[]>& rawImage)
{
    const libraw_data_t& data = file.imgdata;
    const std::optional<ColorFilter> filter = readFilter(file);
    if (!filter)
        return std::nullopt;

    Mosaic mosaic;
    mosaic.width = data.sizes.width;
    mosaic.height = data.sizes.height;
    mosaic.stride = data.sizes.raw_width;
    mosaic.samples = {rawImage, rawImage.get() + data.sizes.top_margin * mosaic.stride + data.sizes.left_margin};
    mosaic.filter = *filter;
    mosaic.white = float(std::min(data.color.maximum, 0xffffu));
    // A DNG states its true white level.
    if (!data.idata.dng_version)
        mosaic.white = saturationLevel(mosaic);

    for (int y = 0; y < kBlock; ++y) {
        for (int x = 0; x < kBlock; ++x)
            mosaic.black[y][x] = blackLevel(data.color, file.COLOR(y, x) & 3, x, y, mosaic.white);
    }
    return mosaic;
}

// Needs no unpacked samples, but throws like readMosaic() for an unsupported 6 x 6 pattern.
bool isMosaic(RawFile& file)
{
    return readFilter(file).has_value();
}

} // namespace Arvo::Decode
