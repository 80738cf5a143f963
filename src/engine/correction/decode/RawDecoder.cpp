/*
 * Turns a raw file into a mosaic or linear RGB, each with its camera colour, and separately
 * extracts the embedded preview. decodeOpened() tries the two banded DNG paths first, then unpacks
 * the whole sensor, and leaves to LibRaw's own processing what readMosaic() cannot take. On the
 * banded paths the header's reader supplies sizes, colour and the path of its open file but never
 * unpacks, while each band has a reader of its own and writes its own rows of a shared buffer.
 * Wherever there is a mosaic, it has to exist before the camera colour is read, since the white
 * balance may be measured from it.
 */
#include "engine/correction/decode/RawDecoder.h"

#include "engine/correction/decode/DefaultCrop.h"
#include "engine/correction/decode/ImageError.h"
#include "engine/correction/decode/JpegDecoder.h"
#include "engine/correction/decode/RawColor.h"
#include "engine/correction/decode/RawFile.h"
#include "engine/correction/decode/RawMosaic.h"

#include <algorithm>
#include <array>
#include <memory>

namespace Arvo::Decode {
namespace {

constexpr double kUnpackShare = 0.9;
constexpr float kFullScale = 65535;
constexpr int kRawColor = 0;
constexpr int kSrgbColor = 1;

/// Copies grey or RGB samples that lie `step` apart.
template <class Sample>
void copyToRgb(const Sample* samples, int colors, int step, PixelData& rgb)
{
    for (int y = 0; y < rgb.Height(); ++y) {
        Sample* out = rgb.Row<Sample>(y);
        // The source pointer runs on from row to row, so the samples must be packed without
        // padding and be exactly as wide as `rgb`.
        for (int x = 0; x < rgb.Width(); ++x, samples += step) {
            for (int channel = 0; channel < 3; ++channel)
                *out++ = samples[colors < 3 ? 0 : channel];
        }
    }
}

Size squarePixelSize(RawFile& file)
{
    const libraw_image_sizes_t& sizes = file.imgdata.sizes;
    // LibRaw writes the size after correcting for pixels that are not square into the same
    // structure that `sizes` refers to, so the lines below see the new values.
    if (file.adjust_sizes_info_only() != LIBRAW_SUCCESS)
        throw ImageError(ImageStatusCode::Damaged, "The raw file has no size");
    checkImageSize(sizes.iwidth, sizes.iheight);
    return {sizes.iwidth, sizes.iheight};
}

/// Such a file needs nothing but its levels.
bool isLinearDng(const libraw_data_t& data)
{
    // The aspect must be exactly 1 because the bands are copied pixel for pixel, with no step that
    // could stretch them.
    return data.idata.dng_version && !data.idata.filters && data.idata.colors == 3 && data.sizes.pixel_aspect == 1;
}

void copyLinearBand(const libraw_data_t& band, PixelData& rgb, int top)
{
    const libraw_image_sizes_t& sizes = band.sizes;
    // Each band writes straight into the shared image, so one that is wider than it or reaches
    // below its last row must be refused before the first write.
    if (!band.rawdata.color4_image || !holdsVisibleArea(sizes, 4) || sizes.width != rgb.Width()
        || top + sizes.height > rgb.Height())
        throw ImageError(ImageStatusCode::Unsupported, "The linear DNG has an unknown layout");

    const auto white = float(band.color.maximum);
    std::array<float, 3> black;
    std::array<float, 3> gain;
    for (int channel = 0; channel < 3; ++channel) {
        black[channel] = blackLevel(band.color, channel, 0, 0, white);
        // With a black of 255 and a white of 4095 the gain is 65535 / 3840, about 17.07: a sample
        // of 2175 becomes 32767.5 and, with the 0.5 added below, 32768.
        gain[channel] = kFullScale / (white - black[channel]);
    }
    for (int y = 0; y < sizes.height; ++y) {
        const auto* pixel =
            band.rawdata.color4_image + std::size_t(y + sizes.top_margin) * sizes.raw_width + sizes.left_margin;
        std::uint16_t* out = rgb.Row<std::uint16_t>(top + y);
        for (int x = 0; x < sizes.width; ++x) {
            // Samples below black come out negative and those above white exceed 16 bits; clamping
            // must precede the cast, which is undefined for a float out of range.
            for (int c = 0; c < 3; ++c)
                *out++ = std::uint16_t(std::clamp((pixel[x][c] - black[c]) * gain[c] + 0.5f, 0.0f, kFullScale));
        }
    }
}

/// With three samples for each pixel, one core would take seconds, so each band is unpacked by a reader of its own.
DecodedImage decodeLinearDng(RawFile& header, const Imaging::Monitor& monitor)
{
    const auto rgb = allocateRgb(SampleType::UInt16, {header.imgdata.sizes.width, header.imgdata.sizes.height});
    // Where the layout cannot be split this is the whole height, which makes a single band that
    // selectBand() leaves as it is.
    const int rows = header.bandHeight();
    const std::string bandsPath = header.openedPath();
    const auto decodeBand = [&](int index, const std::stop_token& stop) {
        const auto band = std::make_unique<RawFile>(bandsPath);
        // Selecting moves the data offset and cuts the height to this band, so it has to come
        // before unpacking.
        band->selectBand(index * rows, rows);
        band->unpackSensor({[&stop] { return stop.stop_requested(); }, {}});
        copyLinearBand(band->imgdata, *rgb, index * rows);
    };
    Imaging::parallelFor(Imaging::ceilDiv(rgb->Height(), rows), decodeBand, monitor);
    // With no mosaic to measure, a file that asks for automatic balance gets the daylight balance.
    DecodedImage image = imageOf(rgb, readCameraColor(header, nullptr));
    image.crop = defaultCrop(header.imgdata, image.size);
    return image;
}

/// A mosaic DNG whose rows can be unpacked in bands, each by a reader of its own: one core would take most of a second
/// for 24 MP, while the others wait.
bool unpacksInBands(RawFile& file)
{
    const libraw_image_sizes_t& sizes = file.imgdata.sizes;
    // Full-width rows without a margin let each band be copied as one block; bandHeight() equals
    // the height where no split is possible.
    return file.imgdata.idata.dng_version && sizes.width == sizes.raw_width && sizes.left_margin == 0
           && file.bandHeight() < sizes.height && isMosaic(file);
}

DecodedImage decodeMosaicInBands(RawFile& header, const Imaging::Monitor& monitor)
{
    // The header's reader never unpacks, so its checks are called here, before the stated size is
    // used to allocate. They cover the tile headers; each band scans the codes of its own tiles.
    header.checkSensor();
    const libraw_image_sizes_t& sizes = header.imgdata.sizes;
    const std::size_t rowSamples = sizes.raw_width;
    const std::shared_ptr<std::uint16_t[]> samples =
        std::make_shared_for_overwrite<std::uint16_t[]>(rowSamples * sizes.raw_height);
    const int rows = header.bandHeight();
    const std::string bandsPath = header.openedPath();
    const auto decodeBand = [&](int index, const std::stop_token& stop) {
        const auto band = std::make_unique<RawFile>(bandsPath);
        band->selectBand(index * rows, rows);
        band->unpackSensor({[&stop] { return stop.stop_requested(); }, {}});
        const libraw_image_sizes_t& bandSizes = band->imgdata.sizes;
        // The copy below assumes the header's row length, and must not run past the end of the
        // shared buffer.
        if (!band->imgdata.rawdata.raw_image || !holdsVisibleArea(bandSizes, 1)
            || bandSizes.raw_width != sizes.raw_width || index * rows + bandSizes.raw_height > sizes.raw_height)
            throw ImageError(ImageStatusCode::Unsupported, "The DNG has an unknown layout");
        std::copy_n(band->imgdata.rawdata.raw_image, rowSamples * bandSizes.raw_height,
                    samples.get() + rowSamples * std::size_t(index * rows));
    };
    // A sensor of 4000 rows in tiles of 256 gives 16 bands, the last with 160 rows.
    Imaging::parallelFor(Imaging::ceilDiv(int(sizes.raw_height), rows), decodeBand, monitor.step(0, kUnpackShare));

    DecodedImage image;
    image.mosaic = readMosaic(header, samples);
    image.camera = readCameraColor(header, &*image.mosaic);
    image.mosaic->whiteBalance = image.camera->whiteBalance;
    image.size = squarePixelSize(header);
    image.crop = defaultCrop(header.imgdata, image.size);
    monitor.advance(1);
    return image;
}

DecodedImage developWithLibRaw(RawFile& file, const Imaging::Monitor& monitor)
{
    // Four colours cannot be carried as camera RGB, so those sensors come out balanced and in sRGB's primaries.
    const bool keepsCameraColor = file.imgdata.idata.colors == 3;
    // This must precede dcraw_process(), which overwrites the multipliers that the daylight
    // balance is read from.
    CameraColor camera = readCameraColor(file, nullptr);
    if (!keepsCameraColor)
        camera = {.maker = camera.maker, .model = camera.model};

    libraw_output_params_t& settings = file.imgdata.params;
    settings.output_color = keepsCameraColor ? kRawColor : kSrgbColor;
    settings.use_camera_wb = !keepsCameraColor;
    // Unit multipliers keep LibRaw from balancing the pixels, whose balance and matrix travel in
    // `camera` instead.
    if (keepsCameraColor)
        std::ranges::fill(settings.user_mul, 1.0f);
    // LibRaw would otherwise lower the white level to the brightest sample when that comes near
    // it, and so change the exposure with the picture's content; a DNG states its own level.
    if (file.imgdata.idata.dng_version)
        settings.adjust_maximum_thr = 0;
    file.run([&] { return file.dcraw_process(); }, monitor);

    const auto rgb = allocateRgb(SampleType::UInt16, {file.imgdata.sizes.width, file.imgdata.sizes.height});
    // LibRaw keeps four samples for each pixel whatever the number of colours, hence the step of
    // 4.
    copyToRgb(file.imgdata.image[0], file.imgdata.idata.colors, 4, *rgb);
    DecodedImage image = imageOf(rgb, camera);
    image.crop = defaultCrop(file.imgdata, image.size);
    return image;
}

DecodedImage decodeOpened(const std::shared_ptr<RawFile>& file, const Imaging::Monitor& monitor)
{
    if (isLinearDng(file->imgdata))
        return decodeLinearDng(*file, monitor);
    if (unpacksInBands(*file))
        return decodeMosaicInBands(*file, monitor);
    // Unpacking closes the file, so the banded paths, which reopen it through the header's
    // descriptor, must be ruled out before this.
    file->unpackSensor(monitor.step(0, kUnpackShare));
    const Imaging::Monitor rest = monitor.step(kUnpackShare, 1);

    DecodedImage image;
    image.mosaic = readMosaic(file);
    if (!image.mosaic)
        return developWithLibRaw(*file, rest);

    image.camera = readCameraColor(*file, &*image.mosaic);
    image.mosaic->whiteBalance = image.camera->whiteBalance;
    image.size = squarePixelSize(*file);
    image.crop = defaultCrop(file->imgdata, image.size);
    rest.advance(1);
    return image;
}

} // namespace

DecodedImage decodeRawFile(const std::string& path, const Imaging::Monitor& monitor)
{
    const auto file = std::make_shared<RawFile>(path);
    try {
        return decodeOpened(file, monitor);
    } catch (const ImageError&) {
        // A band's reader opens the file when its turn comes, and takes a cut that came first for its length.
        file->checkNotCutShort();
        // Reached when the file is still as long as at opening, or its reader has already closed
        // it; the first error then stands.
        throw;
    }
}

DecodedImage decodeEmbeddedPreview(const std::string& path, const Imaging::Monitor& monitor)
{
    const auto file = std::make_unique<RawFile>(path);
    // The empty share of the progress leaves the whole range to the decoding that follows.
    file->run([&] { return file->unpack_thumb(); }, monitor.step(0, 0));

    const libraw_thumbnail_t& preview = file->imgdata.thumbnail;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(preview.thumb);
    if (bytes && preview.tformat == LIBRAW_THUMBNAIL_JPEG)
        return decodeJpeg({bytes, preview.tlength}, JpegScale::Preview, monitor);

    const Size size(preview.twidth, preview.theight);
    const int colors = preview.tcolors == 1 ? 1 : 3;
    // The stated size must fit the bytes present, or the copy would read beyond them: 160 by 120
    // pixels in three colours need 57600 bytes, in grey 19200.
    if (!bytes || preview.tformat != LIBRAW_THUMBNAIL_BITMAP || size.IsEmpty()
        || preview.tlength < size.Area() * colors)
        throw ImageError(ImageStatusCode::NoPreview, "The file has no preview in a known form");
    const auto rgb = allocateRgb(SampleType::UInt8, size);
    copyToRgb(bytes, colors, colors, *rgb);
    monitor.advance(1);
    return imageOf(rgb);
}

} // namespace Arvo::Decode
