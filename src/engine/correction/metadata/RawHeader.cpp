/*
 * Reads a raw file's header with LibRaw, without decoding its pixels. ReadRawHeader looks for the
 * CIFF signature, rewinds, and lets LibRaw open the same stream; the helpers then turn LibRaw's
 * fields into the engine's sensor layout, orientation and strings. The size comes last, because
 * working it out changes LibRaw's own state.
 */
#include "engine/correction/metadata/RawHeader.h"

#include "engine/correction/decode/DefaultCrop.h"
#include "engine/correction/imaging/XTransPattern.h"
#include "engine/correction/metadata/CameraNames.h"
#include "engine/correction/metadata/LibRawGuard.h"

#include <libraw.h>

#include <array>
#include <cstring>
#include <memory>
#include <string_view>

namespace Arvo::Metadata {

namespace {

// Stops at the array's end, so a field filled to its last byte without a terminating zero is not
// read beyond.
template <std::size_t size>
std::string textOf(const char (&field)[size])
{
    return {field, strnlen(field, size)};
}

SensorLayout sensorOf(LibRaw& raw)
{
    constexpr unsigned kXTransFilters = 9;
    constexpr unsigned kLowestPatternFilters = 1000;
    // The pattern has a byte for each of four pairs of rows.
    constexpr unsigned kRepeatInEveryByte = 0x01010101;

    const libraw_iparams_t& image = raw.imgdata.idata;
    // LibRaw announces X-Trans for any pattern of 6 x 6. One of another layout is no Fuji camera's, and would be
    // offered another method in its place, which its decoding refuses as well.
    if (image.filters == kXTransFilters) {
        constexpr int kGreenToo = 3;
        const bool isXTrans = Imaging::isXTransPattern([&raw](int x, int y) {
            // COLOR takes the row first. LibRaw may number the second green 3, which counts here
            // as green, 1.
            const int channel = raw.COLOR(y, x) & 3;
            return channel == kGreenToo ? 1 : channel;
        });
        return isXTrans ? SensorLayout::XTrans : SensorLayout::Other;
    }
    // A pattern of 0x94949494 passes, as its low byte 0x94 fills all four; one with differing
    // bytes does not. Zero, which means no mosaic, would pass the multiplication too, so the lower
    // bound has to exclude it.
    const bool repeatsEveryTwoRows =
        image.filters >= kLowestPatternFilters && image.filters == (image.filters & 0xFF) * kRepeatInEveryByte;
    return repeatsEveryTwoRows && image.colors == 3 && !raw.is_fuji_rotated() ? SensorLayout::Bayer
                                                                              : SensorLayout::Other;
}

int orientationOf(int flip)
{
    // LibRaw's flip is a set of bits: 1 mirrors left to right, 2 top to bottom, 4 swaps the axes.
    // A flip of 6 gives orientation 6, and 5 gives 8. Values outside the table count as upright.
    constexpr std::array kOrientationByFlip{1, 2, 4, 3, 5, 8, 6, 7};
    return flip >= 0 && flip < std::ssize(kOrientationByFlip) ? kOrientationByFlip[flip] : 1;
}

bool isCiff(LibRaw_abstract_datastream& stream)
{
    constexpr std::string_view kSignature = "HEAPCCDR";
    constexpr std::size_t kSignatureOffset = 6;
    std::array<char, kSignatureOffset + kSignature.size()> start{};
    const bool isRead = stream.read(start.data(), start.size(), 1) == 1;
    // LibRaw is to open this stream next and must find it at its start, whether or not the 14
    // bytes could be read.
    stream.seek(0, SEEK_SET);
    return isRead && std::string_view(start.data() + kSignatureOffset, kSignature.size()) == kSignature;
}

} // namespace

std::optional<RawHeader> ReadRawHeader(const std::string& path)
{
    // Declared before the LibRaw object and so destroyed after it, since LibRaw keeps using the
    // stream it was opened with.
    GuardedStream stream(path);
    // Far too large for the stack of a pool thread.
    const auto raw = std::make_unique<LibRaw>();
    guardAgainstStrayPattern(*raw);
    if (!stream.valid())
        return std::nullopt;
    RawHeader header;
    header.isCiff = isCiff(stream);
    if (raw->open_datastream(&stream) != LIBRAW_SUCCESS)
        return std::nullopt;

    libraw_data_t& data = raw->imgdata;
    header.imageType = data.idata.filters != 0 ? ImageType::RawMosaic : ImageType::RawLinear;
    header.sensor = sensorOf(*raw);
    header.isDng = data.idata.dng_version != 0;
    header.hasColorMatrix = data.color.rgb_cam[0][1] != 0;
    // Must be read before user_flip is set below: LibRaw then writes that value over sizes.flip,
    // and the rotation would be lost.
    header.orientation = orientationOf(data.sizes.flip);

    header.model = textOf(data.idata.model);
    header.make = makerOf(textOf(data.idata.make), header.model, data.idata.dng_version != 0);
    header.lens = textOf(data.lens.Lens[0] ? data.lens.Lens : data.lens.makernotes.Lens);
    header.shortestFocalLength = data.lens.MinFocal > 0 ? data.lens.MinFocal : data.lens.makernotes.MinFocal;
    header.longestFocalLength = data.lens.MaxFocal > 0 ? data.lens.MaxFocal : data.lens.makernotes.MaxFocal;

    header.iso = data.other.iso_speed;
    header.exposureTime = data.other.shutter;
    header.fNumber = data.other.aperture;
    header.focalLength = data.other.focal_len;
    header.time = data.other.timestamp;

    // This accounts for oblong pixels and diagonal sensors, and would for the rotation too.
    data.params.user_flip = 0;
    if (raw->adjust_sizes_info_only() != LIBRAW_SUCCESS)
        return std::nullopt;
    // Not turned: a portrait shot from a 6000 x 4000 sensor stays 6000 x 4000, and the orientation
    // tells the rest.
    header.size = {data.sizes.iwidth, data.sizes.iheight};
    if (const std::optional<Rect> crop = Decode::defaultCrop(data, header.size))
        header.size = crop->GetSize();
    return header;
}

} // namespace Arvo::Metadata
