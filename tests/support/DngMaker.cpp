#include "support/DngMaker.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <stdexcept>
#include <string_view>
#include <vector>

#include <tiffio.h>

namespace TestSupport {
namespace {

constexpr float kBlack = 1024;
constexpr std::uint32_t kWhite = 16383;
constexpr float kMidGrey = 0.18f;
constexpr float kReadNoiseSignal = 0.002f;
constexpr int kD65 = 21;
constexpr int kLinearRaw = 34892;
constexpr std::string_view kBayer = "RGGB";
constexpr std::string_view kXTrans = "GGRGGBGGBGGRBRGRBGGGBGGRGGRGGBRBGBRG";

/// The camera's primaries are those of sRGB, so a scene colour comes out as the same linear sRGB colour.
constexpr float kXyzToSrgb[9] = {3.2406f, -1.5372f, -0.4986f, -0.9689f, 1.8758f, 0.0415f, 0.0557f, -0.2040f, 1.0570f};

void setText(TIFF* tiff, std::uint32_t tag, const std::string& text)
{
    if (!text.empty())
        TIFFSetField(tiff, tag, text.c_str());
}

void setNumber(TIFF* tiff, std::uint32_t tag, double number)
{
    if (number != 0)
        TIFFSetField(tiff, tag, number);
}

std::uint64_t writeExif(TIFF* tiff, const DngSpec& spec)
{
    TIFFCreateEXIFDirectory(tiff);
    TIFFSetField(tiff, EXIFTAG_EXIFVERSION, "0231");
    setText(tiff, EXIFTAG_LENSMODEL, spec.lens);
    setText(tiff, EXIFTAG_DATETIMEORIGINAL, spec.date);
    setNumber(tiff, EXIFTAG_FOCALLENGTH, spec.focalLength);
    setNumber(tiff, EXIFTAG_FNUMBER, spec.fNumber);
    setNumber(tiff, EXIFTAG_EXPOSURETIME, spec.exposureSeconds);
    setNumber(tiff, EXIFTAG_EXPOSUREBIASVALUE, spec.exposureBias);
    setNumber(tiff, EXIFTAG_DIGITALZOOMRATIO, spec.digitalZoom);
    for (const auto& [tag, number] : {std::pair{EXIFTAG_EXPOSUREPROGRAM, spec.exposureProgram},
                                      {EXIFTAG_METERINGMODE, spec.meteringMode},
                                      {EXIFTAG_FLASH, spec.flash}}) {
        if (number != 0)
            TIFFSetField(tiff, tag, number);
    }
    if (const auto iso = std::uint16_t(spec.iso))
        TIFFSetField(tiff, EXIFTAG_ISOSPEEDRATINGS, 1, &iso);
    std::uint64_t offset = 0;
    TIFFWriteCustomDirectory(tiff, &offset);
    TIFFFreeDirectory(tiff);
    TIFFCreateDirectory(tiff);
    return offset;
}

void describeCamera(TIFF* tiff, const DngSpec& spec)
{
    const std::uint8_t version[] = {1, 4, 0, 0};
    float matrix[9];
    for (int i = 0; i < 9; ++i)
        matrix[i] = kXyzToSrgb[i] * kDngNeutral[i / 3];

    setText(tiff, TIFFTAG_MAKE, spec.maker);
    setText(tiff, TIFFTAG_MODEL, spec.model);
    setText(tiff, TIFFTAG_UNIQUECAMERAMODEL, spec.maker + " " + spec.model);
    TIFFSetField(tiff, TIFFTAG_ORIENTATION, spec.orientation);
    TIFFSetField(tiff, TIFFTAG_DNGVERSION, version);
    TIFFSetField(tiff, TIFFTAG_COLORMATRIX1, 9, matrix);
    TIFFSetField(tiff, TIFFTAG_CALIBRATIONILLUMINANT1, kD65);
    TIFFSetField(tiff, TIFFTAG_ASSHOTNEUTRAL, 3, kDngNeutral.data());
    if (!spec.xmp.empty())
        TIFFSetField(tiff, TIFFTAG_XMLPACKET, std::uint32_t(spec.xmp.size()), spec.xmp.data());
}

void describeImage(TIFF* tiff, int width, int height, int channels, int bits)
{
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, height);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, channels);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, bits);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
}

template <class Sample>
void finishImage(TIFF* tiff, std::vector<Sample>& samples)
{
    if (TIFFWriteEncodedStrip(tiff, 0, samples.data(), tmsize_t(samples.size() * sizeof(Sample))) < 0
        || !TIFFWriteDirectory(tiff))
        throw std::runtime_error("Cannot write the test DNG");
}

void writeThumbnail(TIFF* tiff, const DngSpec& spec, const Scene& scene)
{
    const int width = spec.width / 2;
    const int height = spec.height / 2;
    describeImage(tiff, width, height, 3, 8);
    TIFFSetField(tiff, TIFFTAG_SUBFILETYPE, FILETYPE_REDUCEDIMAGE);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_JPEG);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_YCBCR);
    TIFFSetField(tiff, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);
    TIFFSetField(tiff, TIFFTAG_JPEGTABLESMODE, 0);

    std::vector<std::uint8_t> samples;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            for (const float value : scene(2 * x, 2 * y))
                samples.push_back(std::uint8_t(255 * std::pow(std::clamp(value, 0.0f, 1.0f), 1 / 2.2f)));
        }
    }
    finishImage(tiff, samples);
}

/// Returns the channel of each position of a square period.
std::vector<std::uint8_t> describeFilter(TIFF* tiff, std::string_view letters, std::uint16_t period)
{
    const std::uint16_t patternSize[] = {period, period};
    std::vector<std::uint8_t> pattern;
    for (const char letter : letters)
        pattern.push_back(std::uint8_t(std::string_view("RGB").find(letter)));
    TIFFSetField(tiff, TIFFTAG_CFAREPEATPATTERNDIM, patternSize);
    TIFFSetField(tiff, TIFFTAG_CFAPATTERN, int(pattern.size()), pattern.data());
    return pattern;
}

/// In deflated tiles, through the predictor for floating-point samples, as merged photographs are stored.
void finishDeflatedFloats(TIFF* tiff, const std::vector<float>& samples, int width, int height, int channels)
{
    constexpr int kTile = 64;
    TIFFUnsetField(tiff, TIFFTAG_ROWSPERSTRIP);
    TIFFSetField(tiff, TIFFTAG_TILEWIDTH, kTile);
    TIFFSetField(tiff, TIFFTAG_TILELENGTH, kTile);
    TIFFSetField(tiff, TIFFTAG_SAMPLEFORMAT, SAMPLEFORMAT_IEEEFP);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_ADOBE_DEFLATE);
    TIFFSetField(tiff, TIFFTAG_PREDICTOR, PREDICTOR_FLOATINGPOINT);
    std::vector<float> tile(std::size_t(kTile * kTile * channels));
    for (int top = 0; top < height; top += kTile) {
        for (int left = 0; left < width; left += kTile) {
            std::fill(tile.begin(), tile.end(), 0.0f);
            for (int y = top; y < std::min(top + kTile, height); ++y) {
                const auto row = samples.begin() + std::ptrdiff_t(y * width + left) * channels;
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
    describeImage(tiff, spec.width, spec.height, channels, spec.floats ? 32 : 16);
    TIFFSetField(tiff, TIFFTAG_SUBFILETYPE, 0);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, isLinear ? kLinearRaw : PHOTOMETRIC_CFA);
    TIFFSetField(tiff, TIFFTAG_BLACKLEVEL, channels, black);
    TIFFSetField(tiff, TIFFTAG_WHITELEVEL, channels, white);
    const auto pattern =
        isLinear ? std::vector<std::uint8_t>() : describeFilter(tiff, period == 2 ? kBayer : kXTrans, period);

    std::mt19937 random(spec.seed);
    std::normal_distribution<float> normal;
    std::vector<std::uint16_t> samples;
    for (int y = 0; y < spec.height; ++y) {
        for (int i = 0; i < spec.width * channels; ++i) {
            const int x = i / channels;
            const int channel = isLinear ? i % channels : pattern[y % period * period + x % period];
            float signal = std::max(scene(x, y)[channel] * kDngNeutral[channel], 0.0f);
            if (spec.noise > 0)
                signal += float(spec.noise) * std::sqrt((signal + kReadNoiseSignal) / kMidGrey) * normal(random);
            samples.push_back(
                std::uint16_t(std::clamp<long>(std::lround(kBlack + signal * (kWhite - kBlack)), 0, kWhite)));
        }
    }
    if (spec.floats) {
        std::vector<float> floats;
        for (const std::uint16_t sample : samples)
            floats.push_back((float(sample) - kBlack) / (kWhite - kBlack));
        finishDeflatedFloats(tiff, floats, spec.width, spec.height, channels);
    } else {
        finishImage(tiff, samples);
    }
}

} // namespace

Scene flatScene(SceneColor color)
{
    return [color](int, int) { return color; };
}

Scene quadrantScene(int width, int height)
{
    return [=](int x, int y) {
        constexpr SceneColor colors[] = {
            {0.3f, 0.03f, 0.03f}, {0.03f, 0.3f, 0.03f}, {0.03f, 0.03f, 0.3f}, {kMidGrey, kMidGrey, kMidGrey}};
        return colors[(y >= height / 2) * 2 + (x >= width / 2)];
    };
}

std::filesystem::path makeDng(const std::filesystem::path& path, const DngSpec& spec)
{
    std::filesystem::create_directories(std::filesystem::absolute(path).parent_path());
    const std::unique_ptr<TIFF, decltype(&TIFFClose)> file(TIFFOpen(path.c_str(), "wl"), TIFFClose);
    if (!file)
        throw std::runtime_error("Cannot create " + path.string());
    TIFF* tiff = file.get();
    const Scene scene = spec.scene ? spec.scene : quadrantScene(spec.width, spec.height);

    const std::uint64_t exifOffset = writeExif(tiff, spec);
    TIFFSetField(tiff, TIFFTAG_EXIFIFD, exifOffset);
    describeCamera(tiff, spec);
    if (spec.thumbnail) {
        const std::uint64_t subDirectory = 0;
        TIFFSetField(tiff, TIFFTAG_SUBIFD, 1, &subDirectory);
        writeThumbnail(tiff, spec, scene);
    }
    writeSensor(tiff, spec, scene);
    return path;
}

} // namespace TestSupport
