/*
 * Saves photographs as JPEG, TIFF and DNG, then reads the files back to check pixels, metadata,
 * tags, sizes, progress and error codes. Most tests take a Photo from a DngSpec, save from one of
 * its targets and open the result as a second Photo, so the loader is tested along with the
 * writers; libtiff reads tags and rows where the loader should have no say. Two tests drive the
 * TIFF and DNG writers directly on random pixels. There the order counts: encode the metadata,
 * write, finish the file, and only then read it.
 */
#include "Photo.h"

#include "engine/correction/decode/DecodedImage.h"
#include "engine/correction/decode/RawDecoder.h"
#include "engine/correction/metadata/OutputMetadata.h"
#include "engine/correction/write/DngWriter.h"
#include "engine/correction/write/TiffWriter.h"

#include <gmock/gmock.h>
#include <tiffio.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

using namespace Arvo;
using namespace TestSupport;
using Metadata::TagId;
namespace fs = std::filesystem;

namespace {

// The tests that loop over this list treat whatever is not Dng as a plain RGB file, with the turn
// already in its pixels.
constexpr ExportType kTypes[] = {ExportType::Jpeg, ExportType::Tiff, ExportType::Dng};

Dictionary tiffOptions(bool isEightBit, bool isCompressed)
{
    return {{kImageSaveOptionTIFFForce8bits, isEightBit}, {kImageSaveOptionTIFFCompression, isCompressed}};
}

} // namespace

TEST(Save, EveryFormatReadsBackWithItsPictureAndMetadataAndIsTurnedOnce)
{
    Photo photo({.orientation = 6, .iso = 3200});
    for (const ExportType type : kTypes) {
        SCOPED_TRACE(type);
        // With no extension in the name, neither the saving nor the loading can take the format
        // from it.
        const fs::path file = scratchFile("without an extension");
        ASSERT_FALSE(
            SaveImage(photo.target({{"OutputRotation", 1}}), file, type, {}, {{TagId::Title, "Čaj"}}).IsError());
        Photo result(file);
        const Metadata::Metadata& metadata = *result.image().GetMetadata();
        EXPECT_EQ(metadata.Get<int>(TagId::Iso), 3200);
        EXPECT_EQ(metadata.Get<std::string>(TagId::Model), "Test Camera");
        EXPECT_EQ(metadata.Get<std::string>(TagId::Title), "Čaj");
        EXPECT_EQ(metadata.GetRGBImageSize(), result.image().GetSize());

        const bool isDng = type == ExportType::Dng;
        EXPECT_EQ(metadata.GetImageType(), isDng ? Metadata::ImageType::ProcessedDng : Metadata::ImageType::Rgb);
        // JPEG and TIFF come out with the turn in their pixels and orientation 1. A DNG keeps the
        // source's orientation 6 and leaves the turning to whoever opens it.
        EXPECT_EQ(metadata.GetExifRepresentation()->GetValue(Exif::kMetaDataOrientationKey).AsInt(), isDng ? 6 : 1);
        // OutputRotation 1 is a quarter turn clockwise: "RGB-" has red and green above blue and
        // grey, and turned it has blue and red above grey and green, "BR-G". The DNG does not take
        // this rotation on and still reads upright.
        EXPECT_EQ(quadrants(result.render()), isDng ? "RGB-" : "BR-G");

        ImageStatus status;
        const auto preview = Ref<Image>::Adopt(LoadSmallImage(file, status));
        ASSERT_TRUE(preview) << status.message;
        // The temporary agent lives to the end of the full expression, so its target is still
        // valid while renderLevel uses it.
        EXPECT_EQ(quadrants(renderLevel(*Agent(*preview).AddTarget(CorrectionMode::Display, {}), 0)),
                  quadrants(result.render()));
    }
}

TEST(Save, APhotographThatNamesNoCameraGivesOutputsThatNameNone)
{
    Photo photo({.maker = "", .model = ""});
    // Empty strings in the spec must read as absent, not as empty text; otherwise the checks on
    // the outputs would start from a wrong source.
    EXPECT_EQ(photo.image().GetMetadata()->Get<std::string>(TagId::Make), std::nullopt);
    for (const ExportType type : kTypes) {
        SCOPED_TRACE(type);
        const fs::path file = photo.save(type);
        const Photo output(file);
        const Metadata::Metadata& metadata = *output.image().GetMetadata();
        EXPECT_EQ(metadata.Get<std::string>(TagId::Make), std::nullopt);
        EXPECT_EQ(metadata.Get<std::string>(TagId::Model), std::nullopt);
    }

    // A DNG names a model for its colour profiles all the same, as the standard asks.
    const fs::path dng = photo.save(ExportType::Dng);
    const std::unique_ptr<TIFF, decltype(&TIFFClose)> tiff(TIFFOpen(dng.c_str(), "r"), TIFFClose);
    const char* text = nullptr;
    EXPECT_EQ(TIFFGetField(tiff.get(), TIFFTAG_MAKE, &text), 0) << text;
    EXPECT_EQ(TIFFGetField(tiff.get(), TIFFTAG_MODEL, &text), 0) << text;
    ASSERT_EQ(TIFFGetField(tiff.get(), TIFFTAG_UNIQUECAMERAMODEL, &text), 1);
    // One or more words with single spaces between them: no empty name, and no stray space where a
    // missing maker or model would have stood.
    EXPECT_THAT(text, testing::MatchesRegex("[^ ]+( [^ ]+)*"));
}

TEST(Save, TiffHoldsTheRenderedPixelsInEachVariant)
{
    // Rows of 400 pixels fill their stride, and uncompressed strips are then written from the pixels as they lie, each
    // as soon as its rows are rendered: those are tall enough for several rows of tiles. Rows of 402 are padded, and
    // are copied at the end.
    for (const auto& [width, height] : {std::pair{402, 330}, std::pair{400, 1400}}) {
        SCOPED_TRACE(width);
        Photo photo({.width = width, .height = height, .noise = 0.01, .scene = texturedScene});
        const PixelData rendered = photo.render();
        for (const bool isEightBit : {true, false}) {
            for (const bool isCompressed : {true, false}) {
                const fs::path file = photo.save(ExportType::Tiff, {}, tiffOptions(isEightBit, isCompressed));
                // Eight-bit files must give the very same pixels back. Sixteen-bit ones are
                // rendered down to 8 bits once more, and rounding may move a value by one.
                EXPECT_LE(largestDifference(rendered, Photo(file).render()), isEightBit ? 0 : 1);

                const std::unique_ptr<TIFF, decltype(&TIFFClose)> tiff(TIFFOpen(file.c_str(), "r"), TIFFClose);
                // Zero is neither of the expected depths, so a depth tag that cannot be read fails
                // the check.
                std::uint16_t bits = 0, compression = 0;
                TIFFGetField(tiff.get(), TIFFTAG_BITSPERSAMPLE, &bits);
                TIFFGetField(tiff.get(), TIFFTAG_COMPRESSION, &compression);
                EXPECT_EQ(bits, isEightBit ? 8 : 16);
                EXPECT_EQ(compression != COMPRESSION_NONE, isCompressed);
            }
        }
    }
}

TEST(Save, AStreamedTiffGivesBackTheRowsItHasWrittenAndHoldsThemAll)
{
    // Rows of 18,000 bytes end anywhere in a page, and so do the strips of 15 rows.
    constexpr int kWidth = 3000, kHeight = 200;
    const auto pixels = Decode::allocateRgb(SampleType::UInt16, {kWidth, kHeight});
    // The default seed gives the same pixels on each run.
    std::mt19937 random;
    for (int y = 0; y < kHeight; ++y)
        std::ranges::generate_n(pixels->Row<std::uint16_t>(y), 3 * kWidth, [&] { return std::uint16_t(random()); });
    // The writer clears rows of `pixels` as it goes, so the comparisons need a copy taken before
    // it starts.
    const std::vector<std::uint8_t> original(pixels->Buffer(), pixels->Buffer() + pixels->Stride() * kHeight);
    const auto rowIsZero = [&](int y) {
        return std::ranges::all_of(std::span(pixels->Row(y), pixels->Stride()), [](std::uint8_t b) { return b == 0; });
    };
    const auto rowIsAsWas = [&](int y) {
        return std::memcmp(pixels->Row(y), original.data() + y * pixels->Stride(), pixels->Stride()) == 0;
    };

    const fs::path path = scratchFile("streamed.tif");
    Metadata::OutputDescription description;
    description.type = ExportType::Tiff;
    Write::OutputFile file(path);
    Write::TiffWriter tiff(file, *pixels, Write::TiffCompression::None, Color::srgbProfile(),
                           Metadata::EncodeOutputMetadata(*Photo(DngSpec{}).image().GetMetadata(), description));
    // The counts are running totals. With strips of 15 rows, 7 completes none and must leave all
    // rows alone, 61 completes four (60 rows), the second 61 adds nothing, and 130 brings the
    // total to eight (120 rows).
    for (const int finished : {7, 61, 61, 130}) {
        SCOPED_TRACE(finished);
        tiff.rowsFinished(finished);
        // The strips written, 15 rows each, lie before the last whole strip within the rows finished; a row within
        // them, beyond the page that the first row shares with what lies before the pixels, reads as zero.
        const int written = finished / 15 * 15;
        // The last written row is left out as well, since its page may also hold the start of the
        // next row, which is still needed.
        for (int y = 1; y < written - 1; ++y)
            EXPECT_TRUE(rowIsZero(y)) << y;
        // Rows not yet written must keep their values, or the later strips would be written from
        // zeros.
        for (int y = written; y < kHeight; ++y)
            ASSERT_TRUE(rowIsAsWas(y)) << y;
    }
    // Writes what is left after row 120, including the short last strip: 200 rows make 13 strips
    // of 15 and one of 5.
    tiff.finish({});
    file.finish();

    const std::unique_ptr<TIFF, decltype(&TIFFClose)> read(TIFFOpen(path.c_str(), "r"), TIFFClose);
    ASSERT_TRUE(read);
    std::vector<std::uint8_t> row(pixels->Stride());
    for (int y = 0; y < kHeight; ++y) {
        ASSERT_EQ(TIFFReadScanline(read.get(), row.data(), std::uint32_t(y)), 1);
        ASSERT_EQ(std::memcmp(row.data(), original.data() + y * pixels->Stride(), row.size()), 0) << y;
    }
}

TEST(Save, DngHoldsLinearCameraValuesThatDevelopAsTheSourceDoes)
{
    Photo photo(DngSpec{});
    // The lighting is asked for here but not in either render below, so the two agree only if the
    // DNG leaves corrections out of its values.
    const fs::path file = photo.save(ExportType::Dng, {{"LightingActive", true}, {"LightingV3Intensity", 100.0}});
    EXPECT_LE(largestDifference(photo.render(), Photo(file).render()), 1);

    const Decode::DecodedImage linear = Decode::decodeRawFile(file, {});
    // Samples are interleaved, so pixel 150 of row 100 starts at index 450. A channel with a
    // neutral of 1 would be expected at 0.18 * 65535, about 11796.
    for (int channel = 0; channel < 3; ++channel)
        EXPECT_NEAR(linear.rgb->Row<std::uint16_t>(100)[3 * 150 + channel], 0.18 * kDngNeutral[channel] * 65535, 8);
    // A JPEG holds no camera values to put into a DNG, so the save must be refused.
    EXPECT_EQ(SaveImage(Photo(photo.save(ExportType::Jpeg)).target(), scratchFile("a"), ExportType::Dng, {}).code,
              ImageStatusCode::Unsupported);
}

TEST(Save, DngCompressionKeepsEveryBit)
{
    // Differences of every size, a flat tile, and the step of 32768 that is coded without value bits.
    const auto pixels = Decode::allocateRgb(SampleType::UInt16, {300, 530});
    std::mt19937 random;
    for (int y = 0; y < 512; ++y) {
        // The shift sets the size of a row's values: none at y = 0, below 8192 at y = 3, all zero
        // at y = 16. Row 5 alternates 0 and 32768; as samples three apart differ in parity,
        // neighbours within one channel differ by 32768 too. Rows from 512 on stay as allocated
        // and form the flat tile.
        for (int i = 0; i < 900; ++i)
            pixels->Row<std::uint16_t>(y)[i] = y == 5 ? i % 2 * 0x8000 : std::uint16_t(random()) >> y % 17;
    }
    const auto preview = Decode::allocateRgb(SampleType::UInt8, {60, 54});
    const fs::path path = scratchFile("a.dng");
    Metadata::OutputDescription description;
    description.type = ExportType::Dng;
    Write::OutputFile file(path);
    Write::writeDng(file, {*pixels, *preview, *preview}, {},
                    Metadata::EncodeOutputMetadata(*Photo(DngSpec{}).image().GetMetadata(), description), {});
    file.finish();

    const Decode::DecodedImage read = Decode::decodeRawFile(path, {});
    // Must hold before the comparison, which reads the source's full extent from the decoded
    // buffer.
    ASSERT_EQ(read.size, pixels->GetSize());
    EXPECT_EQ(std::memcmp(read.rgb->Buffer(), pixels->Buffer(), pixels->Stride() * pixels->Height()), 0);
}

TEST(Save, ReportsRisingProgressAndLeavesNoFileAfterACancelOrFailure)
{
    Photo photo({.width = 600, .height = 400});
    const Target& target = photo.target();
    for (const ExportType type : kTypes) {
        SCOPED_TRACE(type);
        struct Recorder : Progress
        {
            void Report(double fraction) override { fractions.push_back(fraction); }
            std::vector<double> fractions;
        } recorder;
        ASSERT_FALSE(SaveImage(target, scratchFile("a"), type, {}, {}, &recorder).IsError());
        // The comparison finds a fault only where a value drops by more than 1e-9, so repeated
        // fractions and rounding noise pass.
        EXPECT_TRUE(std::ranges::is_sorted(recorder.fractions, [](double a, double b) { return a < b - 1e-9; }));
        EXPECT_DOUBLE_EQ(recorder.fractions.back(), 1);

        // At 0.0 CancelAt is cancelled before the first report, since it starts at 0; 0.95 cancels
        // when most of the work is done.
        for (const double fraction : {0.0, 0.5, 0.95}) {
            CancelAt cancel(fraction);
            const fs::path file = scratchFile("cancelled");
            EXPECT_EQ(SaveImage(target, file, type, {}, {}, &cancel).code, ImageStatusCode::Cancelled);
            EXPECT_FALSE(fs::exists(file));
        }
        // On Linux each write to this device fails for lack of space, which tests the error path
        // without filling a disk.
        EXPECT_EQ(SaveImage(target, "/dev/full", type, {}).code, ImageStatusCode::DiskFull);
        // scratchFile makes the folder around "no folder" but not "no folder" itself, so the file
        // cannot be created.
        EXPECT_EQ(SaveImage(target, scratchFile("no folder") / "a", type, {}).code, ImageStatusCode::WriteFailed);
    }
}

TEST(Save, EstimatesBracketTheRealSizes)
{
    const Size size(900, 600);
    Photo photo({.width = size.width, .height = size.height, .noise = 0.003, .scene = texturedScene});
    // The photograph has exactly the size that the estimates are given. The real size is returned
    // so that callers can compare one save with the next.
    const auto expectWithin = [&](const FileSizeEstimate& estimate, ExportType type, const Dictionary& options) {
        const std::uintmax_t real = fs::file_size(photo.save(type, {}, options));
        EXPECT_THAT(real, testing::AllOf(testing::Ge(estimate->first), testing::Le(estimate->second)))
            << type << options;
        return real;
    };

    expectWithin(GetEstimatedFileSizeDNG(size, {}), ExportType::Dng, {});
    for (int variant = 0; variant < 4; ++variant) {
        // The high bit picks 8-bit samples and the low bit compression: variant 2 is 8-bit
        // uncompressed, variant 1 is 16-bit compressed.
        const Dictionary options = tiffOptions(variant / 2, variant % 2);
        expectWithin(GetEstimatedFileSizeTiff(size, {}, options), ExportType::Tiff, options);
    }
    std::uintmax_t previous = 0;
    for (const int quality : {10, 60, 90, 100}) {
        const Dictionary options{{kImageSaveOptionJPEGQuality, quality}};
        const std::uintmax_t real =
            expectWithin(GetEstimatedFileSizeJpeg(size, {}, options), ExportType::Jpeg, options);
        // Each step up in quality must give a strictly larger file, which shows that the option
        // reaches the encoder.
        EXPECT_GT(real, previous);
        previous = real;
    }
    // An empty size gives no estimate at all, rather than a range around zero.
    EXPECT_FALSE(GetEstimatedFileSizeDNG({}, {}));
}
