#include "Photo.h"

#include "engine/correction/decode/ImageError.h"
#include "engine/correction/decode/RawDecoder.h"
#include "engine/correction/decode/RawFile.h"
#include "engine/correction/decode/RawMosaic.h"
#include "engine/correction/render/PreparedImage.h"
#include "support/EngineLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <span>
#include <string_view>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>

using namespace Arvo;
using namespace TestSupport;
namespace fs = std::filesystem;

namespace {

ImageStatusCode failureOf(const fs::path& file, Progress* progress = nullptr)
{
    ImageStatus status;
    EXPECT_FALSE(Ref<Image>::Adopt(LoadFullImage(file, {}, status, progress))) << file;
    EXPECT_FALSE(status.message.empty()) << file;
    return status.code;
}

std::string contentOf(const fs::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), {}};
}

/// Returns once the file system would stamp a change to the file with a later time than its last. Where its clock moves
/// in ticks, a rewrite within the tick of the file's last change leaves the change time as it was, and a rewrite that
/// keeps the size and the time of modification would pass for no change.
void waitForTheNextChangeTime(const fs::path& file)
{
    struct stat last = {};
    ASSERT_EQ(::stat(file.c_str(), &last), 0);
    const fs::path probe = file.parent_path() / "clock";
    std::ofstream(probe) << "";
    for (struct stat now = last;
         std::tie(now.st_ctim.tv_sec, now.st_ctim.tv_nsec) <= std::tie(last.st_ctim.tv_sec, last.st_ctim.tv_nsec);) {
        ASSERT_EQ(::utimensat(AT_FDCWD, probe.c_str(), nullptr, 0), 0);
        ASSERT_EQ(::stat(probe.c_str(), &now), 0);
    }
    fs::remove(probe);
}

fs::path fileOf(const std::string& name, const std::string& content)
{
    const fs::path file = scratchFile(name);
    std::ofstream(file, std::ios::binary) << content;
    return file;
}

/// The start of a directory entry that holds one SHORT.
std::string shortEntry(int tag, int value)
{
    return {char(tag), char(tag >> 8), 3, 0, 1, 0, 0, 0, char(value), char(value >> 8)};
}

/// Changes a tag that holds one SHORT, the first one from `after` on.
void setShortTag(std::string& tiff, int tag, int from, int to, std::size_t after = 0)
{
    tiff.replace(tiff.find(shortEntry(tag, from), after), shortEntry(tag, to).size(), shortEntry(tag, to));
}

/// Changes the tag that holds one LONG.
void setLongTag(std::string& tiff, int tag, std::uint32_t to)
{
    constexpr int kLong = 4;
    const std::string entry{char(tag), char(tag >> 8), kLong, 0, 1, 0, 0, 0};
    const std::size_t at = tiff.find(entry);
    ASSERT_NE(at, std::string::npos);
    for (int i = 0; i < 4; ++i)
        tiff[at + entry.size() + std::size_t(i)] = char(to >> 8 * i);
}

/// Changes one entry of the table of LONGs that the tag points at.
void setTableEntry(std::string& tiff, int tag, int entries, int index, std::size_t value)
{
    constexpr int kLong = 4;
    const std::string entry{char(tag), char(tag >> 8), kLong, 0, char(entries), 0, 0, 0};
    const std::size_t at = tiff.find(entry);
    ASSERT_NE(at, std::string::npos);
    std::size_t table = 0;
    for (int i = 3; i >= 0; --i)
        table = table << 8 | std::uint8_t(tiff[at + entry.size() + std::size_t(i)]);
    for (int i = 0; i < 4; ++i)
        tiff[table + 4 * std::size_t(index) + std::size_t(i)] = char(value >> 8 * i);
}

/// Points one entry of the table of tile offsets elsewhere.
void setTileOffset(std::string& tiff, int tiles, int tile, std::size_t offset)
{
    constexpr int kTileOffsetsTag = 324;
    setTableEntry(tiff, kTileOffsetsTag, tiles, tile, offset);
}

/// Moves the tiles of the last row beyond the end of the file, as a copy that stopped short has them: its
/// directories and table of tile offsets are whole, its tiles are not there.
void moveLastTileRowBeyondEnd(std::string& tiff, int tiles, int tilesPerRow)
{
    for (int tile = tiles - tilesPerRow; tile < tiles; ++tile)
        setTileOffset(tiff, tiles, tile, tiff.size() + 4096 * std::size_t(tile));
}

} // namespace

TEST(Load, EachLoaderGivesItsPixelsUnrotated)
{
    const fs::path file = makeDng(scratchFile("a.dng"), {.orientation = 6});
    ImageStatus status;

    const auto info = Ref<Image>::Adopt(LoadInfoImage(file, {}, status));
    ASSERT_TRUE(info);
    EXPECT_FALSE(info->GetSize());
    EXPECT_EQ(info->Width(), 192);
    EXPECT_FALSE(Agent(*info).AddTarget(CorrectionMode::Corrected, {}));

    const auto small = Ref<Image>::Adopt(LoadSmallImage(file, status));
    ASSERT_TRUE(small);
    EXPECT_EQ(small->GetSize(), Size(96, 64));
    EXPECT_EQ(quadrants(renderLevel(*Agent(*small).AddTarget(CorrectionMode::Corrected, {}), 0)), "RGB-");

    Photo full(file);
    EXPECT_EQ(full.image().GetSize(), full.image().GetMetadata()->GetRGBImageSize());
    EXPECT_EQ(quadrants(full.render()), "RGB-");

    EXPECT_FALSE(LoadSmallImage(makeDng(scratchFile("b.dng"), {.thumbnail = false}), status));
    EXPECT_EQ(status.code, ImageStatusCode::NoPreview);
}

TEST(Load, RefusesWhatIsNoImage)
{
    EXPECT_EQ(failureOf(scratchFile("missing.dng")), ImageStatusCode::Unreadable);
    EXPECT_NE(failureOf(fileOf("empty.nef", "")), ImageStatusCode::Ok);
    EXPECT_EQ(failureOf(fileOf("text.cr2", std::string(5000, 'x'))), ImageStatusCode::Unsupported);

    CancelAt cancel(0);
    EXPECT_EQ(failureOf(makeDng(scratchFile("a.dng")), &cancel), ImageStatusCode::Cancelled);
}

TEST(Load, RefusesRawDataThatIsMissingOrAbsurd)
{
    const std::string sound = contentOf(makeDng(scratchFile("a.dng"), {.thumbnail = false}));
    constexpr int kWidthTag = 256, kHeightTag = 257, kBitsTag = 258;

    // LibRaw 0.20 read past the end of packed samples without a word; whatever the version, the file is refused.
    for (const int bits : {16, 12}) {
        std::string taller = sound;
        setShortTag(taller, kHeightTag, 128, 200);
        setShortTag(taller, kBitsTag, 16, bits);
        EXPECT_EQ(failureOf(fileOf("cut.dng", taller)), ImageStatusCode::Damaged) << bits;
    }

    std::string huge = sound;
    setShortTag(huge, kWidthTag, 192, 60000);
    setShortTag(huge, kHeightTag, 128, 60000);
    EXPECT_NE(failureOf(fileOf("huge.dng", huge)), ImageStatusCode::Ok);
}

TEST(Load, RefusesSamplesThatCannotReachAboveTheBlackLevel)
{
    // Samples read in fewer bits than were written all lie below the black level of 1024: such a file was developed
    // black, and the save reported done. Through a linearization table, 8 bits reach above it.
    const std::string sound = contentOf(makeDng(scratchFile("a.dng"), {.thumbnail = false}));
    constexpr int kBitsTag = 258;
    for (const int bits : {8, 10}) {
        std::string fewer = sound;
        setShortTag(fewer, kBitsTag, 16, bits);
        ImageStatus status;
        EXPECT_FALSE(Ref<Image>::Adopt(LoadFullImage(fileOf("fewer.dng", fewer), {}, status))) << bits;
        EXPECT_EQ(status.code, ImageStatusCode::Damaged) << bits;
        EXPECT_EQ(status.message, "The black level is not below the largest value of the samples") << bits;
    }
    EXPECT_EQ(quadrants(Photo({.linearized = true}).render()), "RGB-");
}

TEST(Load, RefusesALinearizationTableThatADamagedByteTookOutOfOrder)
{
    // Every pixel of the sample whose level a damaged byte changed took that level: speckles, reported done. The
    // table's first levels stay level, as sound ones may.
    std::string tiff = contentOf(makeDng(scratchFile("a.dng"), {.thumbnail = false, .linearized = true}));
    constexpr int kTableTag = 50712, kShort = 3, kLevels = 256;
    const std::string entry{char(kTableTag), char(kTableTag >> 8), kShort, 0, 0, kLevels >> 8, 0, 0};
    const std::size_t at = tiff.find(entry);
    ASSERT_NE(at, std::string::npos);
    std::size_t table = 0;
    for (int i = 3; i >= 0; --i)
        table = table << 8 | std::uint8_t(tiff[at + entry.size() + std::size_t(i)]);
    for (const int level : {1, 100, 254}) {
        SCOPED_TRACE(level);
        std::string damaged = tiff;
        damaged[table + 2 * std::size_t(level) + 1] ^= 0x10;
        ImageStatus status;
        EXPECT_FALSE(Ref<Image>::Adopt(LoadFullImage(fileOf("damaged.dng", damaged), {}, status)));
        EXPECT_EQ(status.code, ImageStatusCode::Damaged);
        EXPECT_EQ(status.message, "The raw file is damaged: a level of its linearization table is out of order");
    }
}

TEST(Load, CallsARawThatEndsBeforeItsImageDataIncomplete)
{
    const auto expectIncomplete = [](const std::string& content) {
        ImageStatus status;
        EXPECT_FALSE(Ref<Image>::Adopt(LoadFullImage(fileOf("cut.dng", content), {}, status)));
        EXPECT_EQ(status.code, ImageStatusCode::Damaged);
        EXPECT_EQ(status.message, "The raw file is incomplete: it ends before its image data does");
    };
    const std::string sound = contentOf(makeDng(scratchFile("a.dng"), {.thumbnail = false}));
    constexpr int kHeightTag = 257, kBitsTag = 258;
    for (const int bits : {16, 12, 14}) {
        std::string taller = sound;
        setShortTag(taller, kHeightTag, 128, 4000);
        setShortTag(taller, kBitsTag, 16, bits);
        ImageStatus status;
        EXPECT_FALSE(Ref<Image>::Adopt(LoadFullImage(fileOf("cut.dng", taller), {}, status)));
        EXPECT_EQ(status.message, "The raw file is incomplete: it ends before its image data does") << bits;
    }

    // A copy of a large photograph cut short within its header's first blocks: the header states far more pixels
    // than the bytes that are left could hold, and its data begin beyond the end.
    constexpr int kStripOffsetsTag = 273;
    std::string headerOnly = sound;
    setShortTag(headerOnly, kHeightTag, 128, 30000);
    setLongTag(headerOnly, kStripOffsetsTag, std::uint32_t(sound.size() + 1'000'000));
    expectIncomplete(headerOnly);

    // The same of a camera's tiled DNG, where the data offset is that of the table of tile offsets, which the header
    // holds: the first tile begins beyond the end.
    std::string tiledHeader = contentOf(makeDng(scratchFile("a.dng"), {.thumbnail = false, .losslessTiles = true}));
    moveLastTileRowBeyondEnd(tiledHeader, 6, 6);
    setShortTag(tiledHeader, kHeightTag, 128, 30000);
    expectIncomplete(tiledHeader);

    // The decoder of lossless JPEG tiles stops without a word at a tile it cannot find, and the rest stays black.
    std::string tiled = contentOf(makeDng(scratchFile("a.dng"), {.thumbnail = false, .losslessTiles = true}));
    moveLastTileRowBeyondEnd(tiled, 6, 3);
    const fs::path cut = fileOf("cut.dng", tiled);
    ImageStatus status;
    EXPECT_FALSE(Ref<Image>::Adopt(LoadFullImage(cut, {}, status)));
    EXPECT_EQ(status.message, "The raw file is incomplete: it ends before its image data does");
    Decode::RawFile whole(cut.string());
    ASSERT_LT(whole.bandHeight(), 128);
    try {
        whole.unpackSensor({});
        ADD_FAILURE() << "Unpacked whole";
    } catch (const ImageError& error) {
        EXPECT_STREQ(error.what(), "The raw file is incomplete: it ends before its image data does");
    }

    // A copy cut just before a tile has that tile start at its end, where no read fails: the decoder stopped there,
    // and the rest of the picture kept what the memory held.
    for (const int height : {64, 128}) {
        std::string tiles =
            contentOf(makeDng(scratchFile("a.dng"), {.height = height, .thumbnail = false, .losslessTiles = true}));
        const int last = height / 64 * 3 - 1;
        setTileOffset(tiles, last + 1, last, tiles.size());
        EXPECT_FALSE(Ref<Image>::Adopt(LoadFullImage(fileOf("cut.dng", tiles), {}, status)));
        EXPECT_EQ(status.message, "The raw file is incomplete: it ends before its image data does") << height;
    }
}

// A copy of a large photograph cut within its image data, with less than a byte left for each 64 pixels that its
// header states, was said to state a size that it cannot have. A header that states more pixels than its data hold
// still says so. Each copy here keeps its header whole, and its image data begin in it and end beyond it.
TEST(Load, CallsARawCutShortFarWithinItsImageDataIncomplete)
{
    constexpr int kHeightTag = 257, kStripOffsetsTag = 273, kStripByteCountsTag = 279, kTileLengthTag = 323;
    constexpr char kIncomplete[] = "The raw file is incomplete: it ends before its image data does";
    constexpr char kImpossible[] = "The raw file states a size that it cannot have";
    const auto taller = [](std::string& tiff) { setShortTag(tiff, kHeightTag, 128, 30000); };
    // As many tiles as before, each taller.
    const auto tallerTiles = [](std::string& tiff) {
        setShortTag(tiff, kHeightTag, 128, 32768);
        setShortTag(tiff, kTileLengthTag, 64, 16384);
    };
    const struct
    {
        const char* file;
        DngSpec spec;
        std::function<void(std::string&)> change;
        const char* message;
    } cases[] = {
        {"one strip cut",
         {.thumbnail = false},
         [&](std::string& tiff) {
             taller(tiff);
             setLongTag(tiff, kStripByteCountsTag, 192 * 30000 * 2);
         },
         kIncomplete},
        {"strips cut",
         {.thumbnail = false, .stripRows = 32},
         [&](std::string& tiff) {
             taller(tiff);
             setTableEntry(tiff, kStripOffsetsTag, 4, 3, tiff.size() + 4096);
         },
         kIncomplete},
        {"tiles cut",
         {.thumbnail = false, .losslessTiles = true},
         [&](std::string& tiff) {
             tallerTiles(tiff);
             moveLastTileRowBeyondEnd(tiff, 6, 3);
         },
         kIncomplete},
        {"one strip whole", {.thumbnail = false}, taller, kImpossible},
        {"strips whole", {.thumbnail = false, .stripRows = 32}, taller, kImpossible},
        {"tiles whole", {.thumbnail = false, .losslessTiles = true}, tallerTiles, kImpossible},
    };
    for (const auto& [file, spec, change, message] : cases) {
        SCOPED_TRACE(file);
        std::string tiff = contentOf(makeDng(scratchFile("a.dng"), spec));
        change(tiff);
        ImageStatus status;
        EXPECT_FALSE(Ref<Image>::Adopt(LoadFullImage(fileOf("a.dng", tiff), {}, status)));
        EXPECT_EQ(status.code, ImageStatusCode::Damaged);
        EXPECT_EQ(status.message, message);
    }
}

// Deflate packs a flat frame, a dark one or a shot with the lens cap on, into far less than a byte for each 64 pixels:
// such a file was said to state a size that it cannot have, as damaged, with LibRaw built with zlib or without. A file
// that states more pixels than even Deflate packs into it is still refused before anything is unpacked.
TEST(Load, TakesAFlatDeflatedDngAndRefusesOneThatStatesMoreThanDeflatePacks)
{
    constexpr int kHeightTag = 257, kTileLengthTag = 323;
    constexpr char kImpossible[] = "The raw file states a size that it cannot have";
    const bool hasZlib = LibRaw::capabilities() & LIBRAW_CAPS_ZLIB;
    const DngSpec flat{
        .width = 2048, .height = 1536, .scene = flatScene({0, 0, 0}), .thumbnail = false, .floats = true};
    std::string taller = contentOf(makeDng(scratchFile("small.dng"), {.thumbnail = false, .floats = true}));
    setShortTag(taller, kHeightTag, 128, 32768);
    setShortTag(taller, kTileLengthTag, 64, 16384);
    const std::pair<fs::path, std::string> cases[]{
        {makeDng(scratchFile("flat.dng"), flat),
         hasZlib ? "" : "The raw data is compressed with Deflate, which is not supported"},
        {fileOf("taller.dng", taller), kImpossible},
    };
    for (const auto& [file, refusal] : cases) {
        SCOPED_TRACE(file.filename().string());
        ImageStatus status;
        const auto image = Ref<Image>::Adopt(LoadFullImage(file, {}, status));
        if (refusal.empty()) {
            ASSERT_TRUE(image) << status.message;
            EXPECT_EQ(image->GetSize(), Size(flat.width, flat.height));
            continue;
        }
        EXPECT_FALSE(image);
        EXPECT_EQ(status.message, refusal);
    }
}

TEST(Load, RefusesLosslessTilesThatItsDecoderWouldLeaveBlack)
{
    // The decoder stops without a word at a tile whose header it cannot read, and fills a tile larger than the JPEG
    // it holds only in part: such files were developed black from that tile on, or in stripes, and reported done.
    // So it does where the file states more samples for each pixel than the JPEG holds: half of each tile, or a
    // third, had samples.
    constexpr int kTileWidthTag = 322, kTileLengthTag = 323, kSamplesTag = 277;
    const std::pair<int, std::function<void(std::string&)>> cases[]{
        {128, [](std::string& tiff) { setTileOffset(tiff, 6, 4, 8); }},
        {64, [](std::string& tiff) { setTileOffset(tiff, 3, 1, 0); }},
        {128, [](std::string& tiff) { setShortTag(tiff, kTileWidthTag, 64, 0); }},
        {128, [](std::string& tiff) { setShortTag(tiff, kTileLengthTag, 64, 128); }},
        {64, [](std::string& tiff) { setShortTag(tiff, kTileWidthTag, 64, 192); }},
        {128, [](std::string& tiff) { setShortTag(tiff, kSamplesTag, 1, 2); }},
        {64, [](std::string& tiff) { setShortTag(tiff, kSamplesTag, 1, 3); }},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& [height, damage] = cases[i];
        SCOPED_TRACE(i);
        std::string tiff =
            contentOf(makeDng(scratchFile("a.dng"), {.height = height, .thumbnail = false, .losslessTiles = true}));
        damage(tiff);
        ImageStatus status;
        EXPECT_FALSE(Ref<Image>::Adopt(LoadFullImage(fileOf("damaged.dng", tiff), {}, status)));
        EXPECT_EQ(status.code, ImageStatusCode::Damaged);
        EXPECT_EQ(status.message, "The raw file is damaged: a tile of its image data is missing");
    }

    // The tiles of a full-colour DNG that states a fourth sample were read a quarter beyond each row of their JPEGs.
    constexpr int kPhotometricTag = 262, kLinearRaw = 34892;
    std::string linear = contentOf(Photo(DngSpec{}).save(ExportType::Dng));
    setShortTag(linear, kSamplesTag, 3, 4, linear.find(shortEntry(kPhotometricTag, kLinearRaw)));
    ImageStatus status;
    EXPECT_FALSE(Ref<Image>::Adopt(LoadFullImage(fileOf("damaged.dng", linear), {}, status)));
    EXPECT_EQ(status.message, "The raw file is damaged: a tile of its image data is missing");
}

TEST(Load, RefusesLosslessDataThatAMarkerCutsShort)
{
    // The bit reader of lossless JPEG stops for good at a marker within the data, as where a byte was damaged into
    // one of 0xff or a block of the card reads as all ones: the rest of the tile was developed flat, and reported done.
    const std::string sound = contentOf(makeDng(scratchFile("a.dng"), {.thumbnail = false, .losslessTiles = true}));
    const std::string scan("\xff\xda\x00\x08\x01\x01\x00\x01\x00\x00", 10);
    const std::size_t secondTile = sound.find(scan, sound.find(scan) + 1);
    ASSERT_NE(secondTile, std::string::npos);
    for (const std::string& damage : {std::string("\xff\x3a"), std::string(1024, '\xff')}) {
        SCOPED_TRACE(damage.size());
        std::string tiff = sound;
        tiff.replace(secondTile + 100, damage.size(), damage);
        ImageStatus status;
        EXPECT_FALSE(Ref<Image>::Adopt(LoadFullImage(fileOf("damaged.dng", tiff), {}, status)));
        EXPECT_EQ(status.code, ImageStatusCode::Damaged);
        EXPECT_EQ(status.message, "The raw data is corrupt");
    }
}

TEST(Load, RefusesLosslessDataWhoseCodesADamagedByteShifts)
{
    // A byte damaged into another shifts every code after it. The decoder takes them without a word and fills the
    // rest of the tile with noise, or with one colour from a code that no table holds: a picture with blocks of
    // garbage, reported done.
    const std::string sound =
        contentOf(makeDng(scratchFile("a.dng"), {.noise = 0.02, .thumbnail = false, .losslessTiles = true}));
    const std::string scan("\xff\xda\x00\x08\x01\x01\x00\x01\x00\x00", 10);
    const std::size_t secondTile = sound.find(scan, sound.find(scan) + 1);
    ASSERT_NE(secondTile, std::string::npos);
    constexpr int kDamagedBytes = 3;
    for (const std::size_t offset : {40, 300, 1200}) {
        SCOPED_TRACE(offset);
        std::string tiff = sound;
        for (char& damaged : std::span(tiff).subspan(secondTile + scan.size() + offset, kDamagedBytes)) {
            damaged = char(damaged ^ 0x5a);
            // Else a marker, which the test above has.
            ASSERT_TRUE(damaged != '\xff' && (&damaged)[-1] != '\xff');
        }
        ImageStatus status;
        EXPECT_FALSE(Ref<Image>::Adopt(LoadFullImage(fileOf("damaged.dng", tiff), {}, status)));
        EXPECT_EQ(status.code, ImageStatusCode::Damaged);
        EXPECT_EQ(status.message, "The raw data is corrupt");
    }
}

TEST(Load, RefusesLosslessDataWhoseDamageItsCodesOrSamplesShow)
{
    // Codes that a damaged byte shifted may fall back into step: the rest of the row, or of the tile, is shifted in
    // value, which shows where that takes a sample below naught or far above the white level. Codes that run into a
    // restart, or a restart out of turn, show a loss that the decoder skips over to the next restart. The raws of the
    // CR2 kind were not scanned at all. All these were developed with streaks or blocks of garbage, and reported done.
    // A flat scene is a tile of one sample: its first is 15 bits off its prediction of 32768, a code of 5 bits and 15
    // more, and every difference after it is naught, a code of 5 bits, so that every fifth byte of the data starts a
    // code. In the CR2, two samples of 12 bits each off their prediction of 8192 take 34 bits, and the 104th byte
    // starts the code of a sample near the end of the first row: the 16 of its component that follow it are fewer
    // than the decoder's own count of samples out of range lets pass.
    const Scene flat = flatScene({0.5f, 0.25f, 0.4f});
    const std::string flatTiles =
        contentOf(makeDng(scratchFile("a.dng"), {.scene = flat, .thumbnail = false, .losslessTiles = true}));
    const std::string restarts = contentOf(
        makeDng(scratchFile("a.dng"), {.noise = 0.02, .thumbnail = false, .losslessTiles = true, .restartRows = 8}));
    const std::string cr2 = contentOf(makeCr2(scratchFile("a.cr2"), {.noise = 0.02}));
    const std::string flatCr2 = contentOf(makeCr2(scratchFile("a.cr2"), {.scene = flat}));
    // Where the data of the last scan starts.
    const auto dataOf = [](const std::string& raw) {
        const std::size_t scan = raw.rfind("\xff\xda");
        return scan + 2 + std::size_t(std::uint8_t(raw[scan + 2]) << 8 | std::uint8_t(raw[scan + 3]));
    };
    const auto shiftCodes = [](std::string& raw, std::size_t at) {
        for (char& damaged : std::span(raw).subspan(at, 3)) {
            damaged = char(damaged ^ 0x5a);
            ASSERT_TRUE(damaged != '\xff' && (&damaged)[-1] != '\xff');
        }
    };
    const std::tuple<const char*, const std::string&, std::function<void(std::string&, std::size_t)>> cases[]{
        {"16-bit codes in step", flatTiles, [](std::string& raw, std::size_t data) { raw[data + 10] = '\x80'; }},
        {"14-bit codes in step", flatCr2, [](std::string& raw, std::size_t data) { raw[data + 103] = '\x80'; }},
        {"CR2 codes shifted", cr2, [&](std::string& raw, std::size_t data) { shiftCodes(raw, data + 300); }},
        {"codes run into a restart", restarts, [&](std::string& raw, std::size_t data) { shiftCodes(raw, data + 40); }},
        {"restart out of turn", restarts,
         [](std::string& raw, std::size_t data) { raw[raw.find("\xff\xd0", data) + 1] = '\xd1'; }},
    };
    for (const auto& [name, sound, damage] : cases) {
        SCOPED_TRACE(name);
        const std::string extension = sound == cr2 || sound == flatCr2 ? "cr2" : "dng";
        ImageStatus status;
        ASSERT_TRUE(Ref<Image>::Adopt(LoadFullImage(fileOf("sound." + extension, sound), {}, status)));
        std::string raw = sound;
        damage(raw, dataOf(raw));
        EXPECT_FALSE(Ref<Image>::Adopt(LoadFullImage(fileOf("damaged." + extension, raw), {}, status)));
        EXPECT_EQ(status.code, ImageStatusCode::Damaged);
        EXPECT_EQ(status.message, "The raw data is corrupt");
    }
}

TEST(Load, LosslessDataWithRestartsOrInSlicesGivesTheSamplesOfTheUncompressed)
{
    const Decode::DecodedImage plain = Decode::decodeRawFile(makeDng(scratchFile("plain.dng"), {.noise = 0.02}), {});
    ASSERT_TRUE(plain.mosaic);
    for (const fs::path& file : {
             makeDng(scratchFile("tiles.dng"), {.noise = 0.02, .losslessTiles = true, .restartRows = 8}),
             makeDng(scratchFile("strip.dng"),
                     {.noise = 0.02, .stripRows = 128, .losslessStrips = true, .restartRows = 5}),
             makeCr2(scratchFile("a.cr2"), {.noise = 0.02}),
             makeCr2(scratchFile("restarts.cr2"), {.noise = 0.02, .restartRows = 3}),
             makeDng(scratchFile("predictor6.dng"), {.noise = 0.02, .losslessTiles = true, .predictor = 6}),
         }) {
        SCOPED_TRACE(file.filename());
        const Decode::DecodedImage image = Decode::decodeRawFile(file, {});
        ASSERT_TRUE(image.mosaic);
        ASSERT_EQ(image.mosaic->height, plain.mosaic->height);
        ASSERT_EQ(image.mosaic->width, plain.mosaic->width);
        for (int y = 0; y < plain.mosaic->height; ++y)
            ASSERT_TRUE(
                std::equal(plain.mosaic->row(y), plain.mosaic->row(y) + plain.mosaic->width, image.mosaic->row(y)))
                << y;
    }
}

TEST(Load, RefusesLosslessDataWhoseRestartsItsDecoderWouldPredictOtherwise)
{
    // The decoder predicts the first row after a restart as it does any other, where the standard predicts it from the
    // left: with any predictor but the first, such files were developed as noise and reported done.
    for (int predictor = 1; predictor <= 7; ++predictor) {
        SCOPED_TRACE(predictor);
        for (const int restartRows : {0, 8}) {
            const fs::path file = makeDng(scratchFile("a.dng"), {.noise = 0.02,
                                                                 .thumbnail = false,
                                                                 .losslessTiles = true,
                                                                 .restartRows = restartRows,
                                                                 .predictor = predictor});
            ImageStatus status;
            const bool loads = bool(Ref<Image>::Adopt(LoadFullImage(file, {}, status)));
            EXPECT_EQ(loads, predictor == 1 || restartRows == 0) << restartRows << ": " << status.message;
            if (!loads) {
                EXPECT_EQ(status.code, ImageStatusCode::Unsupported);
                EXPECT_EQ(status.message, "The raw data is stored in lossless JPEG with restarts and a predictor other "
                                          "than the first, which is not supported");
            }
        }
    }
}

TEST(Load, AMosaicUnpackedInBandsEqualsTheOneUnpackedWhole)
{
    // Uncompressed DNGs are unpacked some rows at a time, and tiled ones a row of tiles at a time, each band by a
    // reader of its own; the last band is short. Tiles of lossless JPEG give back the uncompressed samples.
    for (const auto& [sensor, height, tiles] : {std::tuple{Sensor::Bayer, 128, false},
                                                {Sensor::Bayer, 200, false},
                                                {Sensor::XTrans, 128, false},
                                                {Sensor::XTrans, 200, false},
                                                {Sensor::Bayer, 128, true},
                                                {Sensor::Bayer, 200, true},
                                                {Sensor::XTrans, 200, true}}) {
        SCOPED_TRACE(testing::Message() << int(sensor) << " " << height << " " << tiles);
        const fs::path path =
            makeDng(scratchFile("a.dng"), {.height = height, .sensor = sensor, .noise = 0.02, .losslessTiles = tiles});
        const Decode::DecodedImage banded = Decode::decodeRawFile(path, {});
        const auto file = std::make_shared<Decode::RawFile>(path);
        ASSERT_LT(file->bandHeight(), height);
        file->unpackSensor({});
        const std::optional<Imaging::Mosaic> whole = Decode::readMosaic(file);
        ASSERT_TRUE(banded.mosaic && whole);
        ASSERT_EQ(banded.mosaic->width, whole->width);
        ASSERT_EQ(banded.mosaic->height, whole->height);
        for (int i = 0; i < Imaging::ColorFilter::kMaxPeriod * Imaging::ColorFilter::kMaxPeriod; ++i)
            EXPECT_EQ(banded.mosaic->filter.at(i % 6, i / 6), whole->filter.at(i % 6, i / 6));
        EXPECT_EQ(banded.mosaic->black, whole->black);
        EXPECT_EQ(banded.mosaic->white, whole->white);
        for (int y = 0; y < whole->height; ++y)
            ASSERT_TRUE(std::equal(whole->row(y), whole->row(y) + whole->width, banded.mosaic->row(y))) << y;
        if (!tiles)
            continue;
        const Decode::DecodedImage plain = Decode::decodeRawFile(
            makeDng(scratchFile("plain.dng"), {.height = height, .sensor = sensor, .noise = 0.02}), {});
        ASSERT_TRUE(plain.mosaic);
        ASSERT_EQ(plain.mosaic->height, whole->height);
        for (int y = 0; y < whole->height; ++y)
            ASSERT_TRUE(std::equal(whole->row(y), whole->row(y) + whole->width, plain.mosaic->row(y))) << y;
    }
}

TEST(Load, BandsAreUnpackedFromTheFileOpenedThoughAnotherIsRenamedOverIt)
{
    // Each band has a reader of its own, which the first report of progress precedes.
    const auto samplesOf = [](const Decode::DecodedImage& image) {
        std::vector<std::uint16_t> samples;
        for (int y = 0; image.mosaic && y < image.mosaic->height; ++y)
            samples.insert(samples.end(), image.mosaic->row(y), image.mosaic->row(y) + image.mosaic->width);
        for (int y = 0; image.rgb && y < image.rgb->Height(); ++y) {
            const auto* row = image.rgb->Row<std::uint16_t>(y);
            samples.insert(samples.end(), row, row + 3 * image.rgb->Width());
        }
        return samples;
    };
    for (const auto& [sensor, tiles] :
         {std::pair{Sensor::Bayer, false}, {Sensor::Bayer, true}, {Sensor::Linear, false}}) {
        SCOPED_TRACE(testing::Message() << int(sensor) << " " << tiles);
        const fs::path path = makeDng(scratchFile("a.dng"), {.height = 200, .sensor = sensor, .losslessTiles = tiles});
        const std::vector<std::uint16_t> original = samplesOf(Decode::decodeRawFile(path, {}));
        const fs::path other =
            makeDng(scratchFile("b.dng"),
                    {.height = 200, .sensor = sensor, .scene = flatScene({0.1f, 0.1f, 0.1f}), .losslessTiles = tiles});
        bool isReplaced = false;
        const Imaging::Monitor replacing{{}, [&](double) {
                                             if (!std::exchange(isReplaced, true))
                                                 fs::rename(other, path);
                                         }};
        const std::vector<std::uint16_t> decoded = samplesOf(Decode::decodeRawFile(path, replacing));
        EXPECT_TRUE(isReplaced);
        EXPECT_FALSE(original.empty());
        EXPECT_TRUE(decoded == original);
    }
}

TEST(Load, ARawCutShortWhileItIsDecodedIsUnreadableRatherThanDamaged)
{
    // A load reports once before it reads the metadata, and again once the file is open for its pixels.
    class CuttingAtSecondReport : public Progress
    {
    public:
        explicit CuttingAtSecondReport(fs::path file)
            : m_file(std::move(file))
        {}
        void Report(double) override
        {
            if (++m_reports == 2)
                fs::resize_file(m_file, fs::file_size(m_file) / 2);
        }
        bool IsCancelled() const override { return false; }
        bool hasCut() const { return m_reports >= 2; }

    private:
        fs::path m_file;
        int m_reports = 0;
    };
    const DngSpec specs[] = {{.height = 64},
                             {.height = 200},
                             {.height = 200, .losslessTiles = true},
                             {.height = 200, .sensor = Sensor::Linear}};
    for (const DngSpec& spec : specs) {
        SCOPED_TRACE(testing::Message() << spec.height << " " << int(spec.sensor) << " " << spec.losslessTiles);
        const fs::path file = makeDng(scratchFile("a.dng"), spec);
        CuttingAtSecondReport cutting(file);
        ImageStatus status;
        EXPECT_FALSE(Ref<Image>::Adopt(LoadFullImage(file, {}, status, &cutting)));
        EXPECT_TRUE(cutting.hasCut());
        EXPECT_EQ(status.code, ImageStatusCode::Unreadable) << status.message;
        EXPECT_EQ(status.message.find("Cannot read " + file.string() + ": it ends at byte"), 0U) << status.message;
    }
}

TEST(Load, FailsAPhotoThatAnotherFileIsRenamedOverBetweenItsMetadataAndItsPixels)
{
    // The other file takes the name while the tags are read, before the pixels are.
    const std::pair<const char*, std::function<Image*(const fs::path&, ImageStatus&)>> loaders[] = {
        {"full", [](const fs::path& file, ImageStatus& status) { return LoadFullImage(file, {}, status); }},
        {"preview", [](const fs::path& file, ImageStatus& status) { return LoadSmallImage(file, status); }},
    };
    for (const auto& [kind, loader] : loaders) {
        SCOPED_TRACE(kind);
        const fs::path file = makeDng(scratchFile("a.dng"), {.nextDirectoryBeyondEnd = true});
        const fs::path other = makeDng(scratchFile("b.dng"), {.width = 128, .height = 192});
        ImageStatus status;
        {
            const ActionOnEngineLog replacing("Next pointer is out of bounds", [&] { fs::rename(other, file); });
            EXPECT_FALSE(Ref<Image>::Adopt(loader(file, status)));
            ASSERT_TRUE(replacing.hasActed());
        }
        EXPECT_EQ(status.code, ImageStatusCode::Unreadable);
        EXPECT_EQ(status.message.find(file.string()), 0U) << status.message;

        const auto image = Ref<Image>::Adopt(loader(file, status));
        ASSERT_TRUE(image) << status.message;
        EXPECT_EQ(image->GetMetadata()->GetRGBImageSize(), Size(128, 192));
    }
}

TEST(Load, RefusesAnXTransPatternWithoutItsSize)
{
    std::string file = contentOf(makeDng(scratchFile("a.dng"), {.sensor = Sensor::XTrans}));
    const std::string patternSize("\x8d\x82\3\0\2\0\0\0\6\0\6", 11);
    file[file.find(patternSize) + patternSize.size() - 1] = 2;
    EXPECT_NE(failureOf(fileOf("stray.dng", file)), ImageStatusCode::Ok);
}

// LibRaw takes any pattern of 6 x 6 for X-Trans, and its development failed with the system's "Input/output error",
// which called the file damaged: here stripes of the three colours, and X-Trans with a red and a green swapped.
TEST(Load, RefusesAPatternOfSixBySixThatIsNoXTransAsUnsupported)
{
    const std::string xTrans = contentOf(makeDng(scratchFile("a.dng"), {.sensor = Sensor::XTrans}));
    const auto channelsOf = [](std::string_view letters) {
        std::string channels;
        for (const char letter : letters)
            channels += char(std::string_view("RGB").find(letter));
        return channels;
    };
    const std::size_t at = xTrans.find(channelsOf("GGRGGBGGBGGRBRGRBGGGBGGRGGRGGBRBGBRG"));
    ASSERT_NE(at, std::string::npos);
    for (const std::string_view pattern :
         {"RGBRGBGBRGBRBRGBRGRGBRGBGBRGBRBRGBRG", "GGGRGBGGBGGRBRGRBGGGBGGRGGRGGBRBGBRG"}) {
        SCOPED_TRACE(pattern);
        std::string file = xTrans;
        file.replace(at, pattern.size(), channelsOf(pattern));
        ImageStatus status;
        EXPECT_FALSE(Ref<Image>::Adopt(LoadFullImage(fileOf("six.dng", file), {}, status)));
        EXPECT_EQ(status.code, ImageStatusCode::Unsupported);
        EXPECT_NE(
            status.message.find("colours in a pattern of 6 x 6 pixels that is not X-Trans, which is not supported"),
            std::string::npos)
            << status.message;
    }
}

// LibRaw turns the colours of a Bayer pattern into the planes that the file names, but kept those of an X-Trans
// pattern: red and blue came out swapped, and with green not the second plane the file was called damaged.
TEST(Load, ADngThatNamesItsPlanesInAnotherOrderDecodesAlike)
{
    for (const Sensor sensor : {Sensor::Bayer, Sensor::XTrans}) {
        const Decode::DecodedImage usual =
            Decode::decodeRawFile(makeDng(scratchFile("usual.dng"), {.sensor = sensor}), {});
        ASSERT_TRUE(usual.mosaic && usual.camera);
        for (const std::array<std::uint8_t, 3> planeColors : {std::array<std::uint8_t, 3>{2, 1, 0}, {1, 0, 2}}) {
            SCOPED_TRACE(testing::Message()
                         << int(sensor) << " " << int(planeColors[0]) << int(planeColors[1]) << int(planeColors[2]));
            const Decode::DecodedImage renamed = Decode::decodeRawFile(
                makeDng(scratchFile("renamed.dng"), {.sensor = sensor, .planeColors = planeColors}), {});
            ASSERT_TRUE(renamed.mosaic && renamed.camera);
            for (int i = 0; i < Imaging::ColorFilter::kMaxPeriod * Imaging::ColorFilter::kMaxPeriod; ++i)
                EXPECT_EQ(renamed.mosaic->filter.at(i % 6, i / 6), usual.mosaic->filter.at(i % 6, i / 6)) << i;
            EXPECT_EQ(renamed.camera->whiteBalance, usual.camera->whiteBalance);
            EXPECT_EQ(renamed.camera->toSrgb, usual.camera->toSrgb);
        }
    }
}

// A DNG keeps its planes in any order, its colour matrix's rows and its neutral in the same. LibRaw left camera RGB as
// it was where the matrix's first entry, red from the first plane, was not clearly positive, as with blue or green
// first, and the colours came out wrong without a word; with green first, Bayer demosaicing took the red plane for
// green, and an X-Trans file was called damaged.
TEST(Load, ADngThatKeepsItsPlanesInAnotherOrderDevelopsAlike)
{
    for (const auto& [sensor, planeOrder] : {std::pair{Sensor::Bayer, std::array<std::uint8_t, 3>{2, 1, 0}},
                                             {Sensor::Bayer, {1, 0, 2}},
                                             {Sensor::Bayer, {0, 2, 1}},
                                             {Sensor::XTrans, {2, 1, 0}},
                                             {Sensor::XTrans, {1, 0, 2}}}) {
        SCOPED_TRACE(testing::Message() << int(sensor) << " " << int(planeOrder[0]) << int(planeOrder[1])
                                        << int(planeOrder[2]));
        const Arvo::PixelData usual = Photo({.sensor = sensor}).render();
        const Arvo::PixelData reordered = Photo({.sensor = sensor, .planeOrder = planeOrder}).render();
        EXPECT_LE(largestDifference(usual, reordered), 1);
        EXPECT_EQ(quadrants(reordered), "RGB-");
    }
}

// The samples around a DNG's default crop are there for the demosaicing; they came out with the picture, in every
// format, and the metadata gave the size with them.
TEST(Load, ADngGivesThePictureWithinItsActiveAreaAndDefaultCropAlone)
{
    constexpr DngArea kActive{.x = 6, .y = 4, .width = 180, .height = 120};
    constexpr DngArea kCrop{.x = 10, .y = 6, .width = 160, .height = 104};
    // What the sensor did not expose is white, so that it would show.
    const Scene scene = [&](int x, int y) {
        const bool exposed =
            x >= kActive.x && x < kActive.x + kActive.width && y >= kActive.y && y < kActive.y + kActive.height;
        return exposed ? texturedScene(x, y) : SceneColor{1, 1, 1};
    };
    for (const Sensor sensor : {Sensor::Bayer, Sensor::XTrans, Sensor::Linear}) {
        SCOPED_TRACE(int(sensor));
        Photo uncropped({.sensor = sensor, .scene = scene, .activeArea = kActive});
        const PixelData exposed = uncropped.render();
        ASSERT_EQ(exposed.GetSize(), Size(kActive.width, kActive.height));
        for (int x = 0; x < exposed.Width(); ++x)
            ASSERT_LT(std::ranges::max(pixelAt(exposed, x, 0)), 200) << x;

        Photo cropped({.sensor = sensor, .scene = scene, .activeArea = kActive, .defaultCrop = kCrop});
        const Size picture(kCrop.width, kCrop.height);
        EXPECT_EQ(cropped.image().GetSize(), picture);
        EXPECT_EQ(cropped.image().GetMetadata()->GetRGBImageSize(), picture);
        const PixelData rendered = cropped.render();
        ASSERT_EQ(rendered.GetSize(), picture);
        EXPECT_LE(largestDifference(exposed, rendered, {kCrop.x, kCrop.y}), 1);
        EXPECT_LE(largestDifference(renderLevel(uncropped.target(), 1), renderLevel(cropped.target(), 1), {5, 3}), 1);
        EXPECT_EQ(renderLevel(cropped.target(), 2).GetSize(), Size(40, 26));

        for (const ExportType type : {ExportType::Jpeg, ExportType::Tiff, ExportType::Dng}) {
            SCOPED_TRACE(type);
            const Photo output(cropped.save(type));
            EXPECT_EQ(output.image().GetSize(), picture);
            EXPECT_EQ(output.image().GetMetadata()->GetRGBImageSize(), picture);
        }
    }
}

TEST(Load, NamesTheCompressionsThatTheDecoderLacks)
{
    // Deflated floats need LibRaw built with zlib, and JPEG XL needs it built with the DNG SDK. Without them a file is
    // refused for what it is, not as damaged, and its preview is still shown.
    std::string jpegXl = contentOf(makeDng(scratchFile("a.dng")));
    constexpr int kCompressionTag = 259, kUncompressed = 1, kJpegXl = 52546;
    setShortTag(jpegXl, kCompressionTag, kUncompressed, kJpegXl);
    const std::pair<fs::path, std::string> cases[]{{makeDng(scratchFile("floats.dng"), {.floats = true}), "Deflate"},
                                                   {fileOf("xl.dng", jpegXl), "JPEG XL"}};
    for (const auto& [file, compression] : cases) {
        ImageStatus status;
        if (const auto image = Ref<Image>::Adopt(LoadFullImage(file, {}, status))) {
            EXPECT_EQ(quadrants(renderLevel(*Agent(*image).AddTarget(CorrectionMode::Corrected, {}), 0)), "RGB-");
        } else {
            EXPECT_EQ(status.code, ImageStatusCode::Unsupported) << compression;
            EXPECT_EQ(status.message, "The raw data is compressed with " + compression + ", which is not supported");
        }
        EXPECT_TRUE(Ref<Image>::Adopt(LoadSmallImage(file, status))) << compression;
    }
}

TEST(Load, RefusesStripsThatWouldBeReadFromOtherPlaces)
{
    // LibRaw reads uncompressed samples as one run from the first strip on, and of lossless JPEG only the first strip:
    // such files were developed from rows of other places, or black below their first strip.
    constexpr char kApart[] = "The raw data is stored in strips that do not follow each other in the file";
    constexpr char kLossless[] = "The raw data is stored in strips of lossless JPEG, which are not supported";
    const std::pair<DngSpec, std::string> cases[]{
        {{.height = 128, .stripRows = 16}, ""},
        {{.height = 128, .stripRows = 16, .stripsOutOfOrder = true}, kApart},
        {{.height = 64, .stripRows = 16, .stripsOutOfOrder = true}, kApart},
        {{.height = 128, .sensor = Sensor::Linear, .stripRows = 16, .stripsOutOfOrder = true}, kApart},
        {{.height = 128, .stripRows = 16, .losslessStrips = true}, kLossless},
    };
    for (const auto& [spec, refusal] : cases) {
        SCOPED_TRACE(testing::Message() << int(spec.sensor) << " " << spec.height << " " << refusal);
        const fs::path file = makeDng(scratchFile("a.dng"), spec);
        ImageStatus status;
        const auto image = Ref<Image>::Adopt(LoadFullImage(file, {}, status));
        if (refusal.empty()) {
            ASSERT_TRUE(image) << status.message;
            EXPECT_EQ(quadrants(renderLevel(*Agent(*image).AddTarget(CorrectionMode::Corrected, {}), 0)), "RGB-");
            continue;
        }
        EXPECT_FALSE(image);
        EXPECT_EQ(status.code, ImageStatusCode::Unsupported);
        EXPECT_EQ(status.message, refusal);
        EXPECT_TRUE(Ref<Image>::Adopt(LoadSmallImage(file, status)));
    }
}

TEST(Load, RefusesOutputsThatAreCutShort)
{
    Photo photo({.noise = 0.02});
    for (const ExportType type : {ExportType::Jpeg, ExportType::Tiff, ExportType::Dng}) {
        const fs::path file = photo.save(type);
        fs::resize_file(file, fs::file_size(file) * 3 / 4);
        EXPECT_NE(failureOf(file), ImageStatusCode::Ok) << type;
    }
}

TEST(Load, SeveralThreadsDevelopAtOnce)
{
    const fs::path file = makeDng(scratchFile("a.dng"), {.noise = 0.02});
    constexpr int kThreads = 6;
    std::vector<std::future<std::string>> results;
    results.reserve(kThreads);
    for (int i = 0; i < kThreads; ++i) {
        results.push_back(std::async(std::launch::async, [file, output = scratchFile("out"), type = ExportType(i % 3)] {
            SaveImage(Photo(file).target({{"NoiseActive", true}}), output, type, {});
            return quadrants(Photo(output).render());
        }));
    }
    for (auto& result : results)
        EXPECT_EQ(result.get(), "RGB-");
}

TEST(Load, TakesTheMetadataReadBeforeOnlyWhileTheFileAndItsSidecarAreUnchanged)
{
    using namespace std::chrono_literals;
    const Size upright(192, 128);
    const Size onItsSide(128, 192);
    const auto turn = [](const fs::path& file) { return makeDng(file, {.width = 128, .height = 192}); };
    struct Case
    {
        const char* change;
        std::function<void(const fs::path&)> make;
        Size size;
        Metadata::Sidecar readWith = Metadata::Sidecar::Read;
    };
    const Case cases[] = {
        {"none", [](const fs::path&) {}, upright},
        {"rewritten in place, turned on its side",
         [&](const fs::path& file) {
             const auto time = fs::last_write_time(file);
             turn(file);
             fs::last_write_time(file, time + 1s);
         },
         onItsSide},
        {"replaced by one of the same size and time",
         [&](const fs::path& file) {
             // Without its preview it is smaller, and zeros after its end fill it up.
             const fs::path other =
                 makeDng(file.parent_path() / "other.dng", {.width = 128, .height = 192, .thumbnail = false});
             ASSERT_LT(fs::file_size(other), fs::file_size(file));
             fs::resize_file(other, fs::file_size(file));
             fs::last_write_time(other, fs::last_write_time(file));
             fs::rename(other, file);
         },
         onItsSide},
        {"sidecar added", [](const fs::path& file) { std::ofstream(fs::path(file).replace_extension("xmp")) << ""; },
         upright},
        {"read without its sidecar", [](const fs::path&) {}, upright, Metadata::Sidecar::Ignore},
    };
    for (const auto& [change, make, size, readWith] : cases) {
        SCOPED_TRACE(change);
        const fs::path file = makeDng(scratchFile(change) / "a.dng");
        ExifStatus read;
        const MetadataPtr known = Metadata::Metadata::LoadMetadata(file, read, readWith);
        ASSERT_TRUE(known);
        make(file);

        const std::uint64_t readsBefore = Metadata::Metadata::ReadCount();
        ImageStatus status;
        const auto image = Ref<Image>::Adopt(LoadFullImage(file, {{kImageLoadOptionXMPSidecar, true}}, known, status));
        ASSERT_TRUE(image) << status.message;
        const bool isUnchanged = std::string_view(change) == "none";
        EXPECT_EQ(Metadata::Metadata::ReadCount() - readsBefore, isUnchanged ? 0U : 1U);
        EXPECT_EQ(image->GetMetadata() == known, isUnchanged);
        EXPECT_EQ(image->GetMetadata()->GetRGBImageSize(), size);
        EXPECT_EQ(image->GetSize(), size);
    }
}

TEST(Load, TakesThePixelsPreparedAheadOnlyForTheSameFileUnchanged)
{
    // A load that takes them reports no step of decoding between its start and its end.
    class Steps : public Progress
    {
    public:
        void Report(double fraction) override { hasDecoded = hasDecoded || (fraction > 0 && fraction < 1); }
        bool IsCancelled() const override { return false; }
        bool hasDecoded = false;
    };
    const Size upright(192, 128);
    const Size onItsSide(128, 192);
    const auto otherBeside = [](const fs::path& file) {
        // Without its preview it is smaller, and zeros after its end fill it up to the size of the first.
        const fs::path other =
            makeDng(file.parent_path() / "other.dng", {.width = 128, .height = 192, .thumbnail = false});
        fs::resize_file(other, fs::file_size(file));
        return other;
    };
    struct Case
    {
        const char* change;
        std::function<void(const fs::path&)> make;
        Size size;
    };
    const Case cases[] = {
        {"none", [](const fs::path&) {}, upright},
        {"rewritten in place, its size and time kept",
         [&](const fs::path& file) {
             const auto time = fs::last_write_time(file);
             const fs::path other = otherBeside(file);
             ASSERT_NO_FATAL_FAILURE(waitForTheNextChangeTime(file));
             std::ofstream(file, std::ios::binary | std::ios::in | std::ios::out) << contentOf(other);
             fs::last_write_time(file, time);
         },
         onItsSide},
        {"another renamed over it", [&](const fs::path& file) { fs::rename(otherBeside(file), file); }, onItsSide},
        {"another one prepared", [](const fs::path& file) { PrepareFullImage(makeDng(file.parent_path() / "b.dng")); },
         upright},
    };
    for (const auto& [change, make, size] : cases) {
        SCOPED_TRACE(change);
        const fs::path file = makeDng(scratchFile(change) / "a.dng");
        PrepareFullImage(file);
        Render::PreparedImage::waitUntilRead();
        make(file);

        Steps steps;
        ImageStatus status;
        const auto image = Ref<Image>::Adopt(LoadFullImage(file, {}, status, &steps));
        ASSERT_TRUE(image) << status.message;
        EXPECT_EQ(image->GetSize(), size);
        EXPECT_EQ(steps.hasDecoded, std::string_view(change) != "none");
    }
}

TEST(Load, AFileThatWasPreparedFailsAsItWouldHave)
{
    const auto cutShort = [](const fs::path& file) { fs::resize_file(file, fs::file_size(file) / 2); };
    const std::pair<const char*, std::function<void(const fs::path&)>> cases[] = {
        {"damaged before", cutShort},
        {"cut short after", cutShort},
        {"removed after", [](const fs::path& file) { fs::remove(file); }},
    };
    for (const auto& [change, make] : cases) {
        SCOPED_TRACE(change);
        const fs::path file = makeDng(scratchFile(change) / "a.dng", {.height = 200});
        const bool isBefore = std::string_view(change).ends_with("before");
        if (isBefore)
            make(file);
        PrepareFullImage(file);
        Render::PreparedImage::waitUntilRead();
        if (!isBefore)
            make(file);
        ImageStatus prepared;
        EXPECT_FALSE(Ref<Image>::Adopt(LoadFullImage(file, {}, prepared)));
        ImageStatus unprepared;
        EXPECT_FALSE(Ref<Image>::Adopt(LoadFullImage(file, {}, unprepared)));
        EXPECT_NE(prepared.code, ImageStatusCode::Ok);
        EXPECT_EQ(prepared.code, unprepared.code);
        EXPECT_EQ(prepared.message, unprepared.message);
    }
}

TEST(Load, APreparationLetGoOfLeavesNoThread)
{
    const auto threads = [] {
        return std::distance(fs::directory_iterator("/proc/self/task"), fs::directory_iterator());
    };
    const auto before = threads();
    PrepareFullImage(makeDng(scratchFile("a.dng"), {.width = 1920, .height = 1280}));
    DiscardPreparedImage();
    // A joined thread may still be listed for a moment while the kernel lets go of it; fewer where a thread of a case
    // before ends meanwhile.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (threads() > before && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    EXPECT_LE(threads(), before);
}
