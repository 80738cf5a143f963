/*
 * Loads photos made on the spot and checks their tags, the rules for sidecars, the support judged
 * for a file and how much of it is read. The helpers write headers of CR3, CRW and JPEG by hand,
 * with sizes and offsets computed from the content, and DNGs come from the shared fixtures. Tests
 * then damage, grow, replace or disguise such files and compare items, status or log lines. Some
 * of the state used belongs to the whole process: the time zone, the bytes read, the peak of
 * memory and the engine's blacklist. Tests therefore measure against an earlier reading or put
 * things back.
 */
#include "Fixtures.h"
#include "support/EngineLog.h"

#include <arvo/Engine.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string_view>
#include <thread>
#include <tuple>
#include <vector>

namespace Arvo::Metadata {
namespace {

/// A box of the ISO media file format: its size, counting the header, then its type.
std::string box(const std::string& type, const std::string& content)
{
    // The header is four bytes of size and four of type, so an empty box has a size of 8. A type
    // of any other length than four characters would make the size wrong.
    const std::uint32_t size = std::uint32_t(content.size() + 8);
    return std::string{char(size >> 24), char(size >> 16), char(size >> 8), char(size)} + type + content;
}

// Gives the low bytes of the value, highest first, so that bigEndian(0x100, 2) is 01 00. Higher
// bytes that do not fit are dropped.
std::string bigEndian(std::uint32_t value, int bytes = 4)
{
    std::string text;
    for (int i = bytes - 1; i >= 0; --i)
        text += char(value >> (8 * i));
    return text;
}

/// The header of a Canon CR3 file of 64 x 48 pixels, with a body of the given model and no picture data. A stuck file
/// has a box after the first that claims a size of naught in its long form, and so never ends.
void writeCr3(const std::filesystem::path& path, const std::string& model, bool stuck = false)
{
    // The first IFD of a little-endian TIFF that holds the maker and the model.
    const std::string make = "Canon";
    // One directory entry of 12 bytes: tag, type 2 for ASCII, count and offset. Count and offset
    // are written as a single byte each, so both must stay below 256. The count includes the
    // closing NUL and must be above 4, since TIFF keeps shorter values in the entry itself in
    // place of an offset.
    const auto entry = [](int tag, std::size_t count, std::uint32_t offset) {
        return std::string{char(tag), char(tag >> 8), 2, 0, char(count), 0, 0, 0, char(offset), 0, 0, 0};
    };
    // Where the texts start: 8 bytes of header, 2 for the number of entries, two entries of 12 and
    // 4 for the next directory, 38 in all. The maker takes 6 bytes with its NUL, which puts the
    // model at 44.
    constexpr std::uint32_t kTexts = 8 + 2 + 2 * 12 + 4;
    // The length of 10 is given because the literal holds NULs, at the first of which it would
    // otherwise end. The four zeros after the entries say that no further directory follows.
    const std::string tiff = std::string("II*\0\x08\0\0\0\x02\0", 10) + entry(0x10f, make.size() + 1, kTexts)
                             + entry(0x110, model.size() + 1, kTexts + make.size() + 1) + std::string(4, '\0') + make
                             + '\0' + model + '\0';
    const std::string canonUuid("\x85\xc0\xb6\x87\x82\x0f\x11\xe0\x81\x11\xf4\xce\x46\x2b\x6a\x48", 16);

    constexpr std::uint32_t kWidth = 64, kHeight = 48, kBits = 14, kFourPlanes = 0x40;
    const std::string compression = bigEndian(0) + bigEndian(0x100, 2) + std::string(2, '\0') + bigEndian(kWidth)
                                    + bigEndian(kHeight) + bigEndian(kWidth) + bigEndian(kHeight)
                                    + std::string{char(kBits), char(kFourPlanes), 0, 0} + bigEndian(1)
                                    + std::string(52, '\0');
    // The 24 zeros and the two short sizes make 28 bytes, and the padding fills the fixed fields
    // up to 82, where the nested box begins.
    const std::string sampleEntry = box("CRAW", std::string(24, '\0') + bigEndian(kWidth, 2) + bigEndian(kHeight, 2)
                                                    + std::string(82 - 28, '\0') + box("CMP1", compression));
    const std::string data(4096, '\0');
    // Describes a single sample that is the whole of the data. The offset in co64 has 64 bits,
    // written as a high half of zero and a low half.
    const auto table = [&](std::uint32_t dataOffset) {
        return box("stbl", box("stsd", bigEndian(0) + bigEndian(1) + sampleEntry)
                               + box("stsz", bigEndian(0) + bigEndian(std::uint32_t(data.size())) + bigEndian(1))
                               + box("co64", bigEndian(0) + bigEndian(1) + bigEndian(0) + bigEndian(dataOffset)));
    };
    // A function of the offset because the offset has to be known inside the very box whose length
    // decides it. The tags lie in the uuid box, and the picture's size in the track.
    const auto movie = [&](std::uint32_t dataOffset) {
        return box("moov", box("uuid", canonUuid + box("CMT1", tiff))
                               + box("trak", box("mdia", box("hdlr", bigEndian(0) + bigEndian(0) + "vide")
                                                             + box("minf", table(dataOffset)))));
    };
    // A size of 1 announces a 64-bit size after the type. The stuck file has zero there, so a
    // reader that steps on by the size would stay where it is.
    const std::string type =
        box("ftyp", "crx " + bigEndian(1) + "crx isom") + (stuck ? bigEndian(1) + "free" + std::string(8, '\0') : "");
    // The offset is written in a fixed number of bytes, so movie(0) is as long as the final box
    // and can be measured first. The 8 is the header of the mdat box, which the data follows.
    const std::uint32_t dataOffset = std::uint32_t(type.size() + movie(0).size() + 8);
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // when the function returns.
    std::ofstream(path, std::ios::binary) << type << movie(dataOffset) << box("mdat", data);
}

/// A Canon CRW file's heap of records, with no picture data: the body, the sensor's size and the time of shooting, in
/// seconds on the camera's clock.
void writeCrw(const std::filesystem::path& path, std::uint32_t shotSeconds)
{
    // The low bytes of the value, lowest first, the reverse of the order in a CR3.
    const auto little = [](std::uint32_t value, int bytes = 4) {
        std::string text;
        for (int i = 0; i < bytes; ++i)
            text += char(value >> (8 * i));
        return text;
    };
    // The records' data, then their table of tag, size and offset, its count first, then where the table starts.
    const auto heap = [&](const std::vector<std::pair<int, std::string>>& records) {
        // A heap's offsets count from its own start, so a finished heap can be the data of a
        // record in another. That is how the camera's heap goes into the properties and those into
        // the outermost one.
        std::string data, table;
        for (const auto& [tag, record] : records) {
            // The offset is the size of the data so far, so the table's row must be written before
            // the record is appended.
            table += little(tag, 2) + little(record.size()) + little(data.size());
            // An odd record gets a byte of padding, which keeps the next one at an even offset.
            // The size in the table does not count it.
            data += record + std::string(record.size() % 2, '\0');
        }
        // The last four bytes give the table's place, which is the length of the data: a reader
        // starts from the end of the heap and works back.
        return data + little(records.size(), 2) + table + little(data.size());
    };
    // Maker and model, each closed by a NUL, are 25 bytes, and the length of 26 takes in the
    // literal's own terminator, which makes the record even.
    const std::string camera = heap({{0x080a, std::string("Canon\0Canon PowerShot G2\0", 26)}});
    const std::string properties =
        heap({{0x180e, little(shotSeconds) + std::string(8, '\0')},
              {0x1810, little(2272) + little(1704) + little(0x3f800000) + std::string(16, '\0')}, // square pixels
              {0x1031, little(0, 2) + little(2376, 2) + little(1728, 2) + std::string(10, '\0')},
              {0x2807, camera}});
    // The header's length is its own: 2 for the byte order, 4 for this number, 8 for the
    // signature, 4 and 8 for the rest make 26, where the heap begins.
    std::ofstream(path, std::ios::binary)
        << "II" << little(26) << "HEAPCCDR" << little(0x10002) << std::string(8, '\0') << heap({{0x300a, properties}});
}

TEST(Metadata, GivesEachItemItsKind)
{
    const MetadataPtr metadata = load(newDng({.orientation = 6,
                                              .exposureSeconds = 0.125,
                                              .exposureBias = -1.5,
                                              .digitalZoom = 2,
                                              .xmp = xmpPacket(kDescriptions)}));

    expectItems(*metadata, kDescribedItems);
    // Size, ISO, aperture, focal length, date and names are not set above, so these values must
    // match the defaults of the DNG fixture.
    expectItems(*metadata, {{TagId::Width, 192},
                            {TagId::Height, 128},
                            {TagId::Iso, 200},
                            {TagId::FNumber, 4.0},
                            {TagId::ExposureTime, 0.125},
                            {TagId::FocalLength, 35.0},
                            {TagId::ExposureBias, -1.5},
                            {TagId::DigitalZoomRatio, 2.0},
                            {TagId::ShotDate, DateTime{2024, 5, 17, 10, 20, 30}},
                            {TagId::Make, "Testmaker"},
                            {TagId::Model, "Test Camera"},
                            {TagId::Lens, "Test Lens 35mm"}});
}

TEST(Metadata, LeavesOutWhatTheCameraDidNotKnow)
{
    // Dashes, zeros and a date of zeros are placeholders, and each must come out as no item at all
    // instead of as a value. The preserved file name is simply never written.
    const MetadataPtr metadata = load(newDng({.lens = "----", .fNumber = 0, .iso = 0, .date = "0000:00:00 00:00:00"}));
    for (const TagId id : {TagId::Lens, TagId::FNumber, TagId::Iso, TagId::ShotDate, TagId::PreservedFileName})
        EXPECT_EQ(metadata->GetTagItem(id), std::nullopt) << static_cast<int>(id);
}

TEST(Metadata, SidecarReplacesWholePropertiesAndKeepsTheRest)
{
    const auto path = newDng({.xmp = xmpPacket(kDescriptions)});
    const auto sidecar = std::filesystem::path(path).replace_extension("xmp");
    // Lists are not merged: one subject in the sidecar leaves neither of the two in the photo,
    // while the headline, which the sidecar does not mention, stays.
    std::ofstream(sidecar) << xmpPacket("<dc:subject><rdf:Bag><rdf:li>sky</rdf:li></rdf:Bag></dc:subject>");

    expectItems(*load(path), {{TagId::Subject, StringList{"sky"}}, {TagId::Headline, "Harbour"}});
    expectItems(*load(path, Sidecar::Ignore), kDescribedItems);

    // Opening the stream again empties the sidecar first. XML that cannot be parsed must leave the
    // photo's own items untouched, not make the load fail.
    std::ofstream(sidecar) << "<x:xmpmeta><broken";
    expectItems(*load(path), kDescribedItems);
}

// An editor turns a photo in its sidecar and leaves the raw file as the camera wrote it: its outputs were turned as the
// camera had it.
TEST(Metadata, ASidecarsOrientationHoldsOverTheCamerasWhereItIsOneOfExifs)
{
    const struct
    {
        int camera;
        const char* sidecar;
        // Exif knows the orientations 1 to 8. So 6 over 1 gives 6 and 7 over 8 gives 7, while 9, 0
        // and a word are passed over and the camera's value stays.
        unsigned expected;
    } cases[] = {{1, "6", 6}, {6, "1", 1}, {8, "7", 7}, {3, "9", 3}, {6, "0", 6}, {6, "left", 6}};
    for (const auto& [camera, sidecar, expected] : cases) {
        SCOPED_TRACE(sidecar);
        const auto path = newDng({.orientation = camera});
        std::ofstream(std::filesystem::path(path).replace_extension("xmp"))
            << xmpPacket(std::string("<tiff:Orientation>") + sidecar + "</tiff:Orientation>");
        const auto orientationOf = [](const MetadataPtr& metadata) {
            return metadata->GetExifRepresentation()->GetValue(Exif::kMetaDataOrientationKey).AsUnsignedInt();
        };
        EXPECT_EQ(orientationOf(load(path)), expected);
        // Without the sidecar the camera's value is still there, which shows that the merge
        // happens on loading and leaves the raw file alone.
        EXPECT_EQ(orientationOf(load(path, Sidecar::Ignore)), unsigned(camera));
    }
}

// A sidecar's caption over the camera's IPTC one: a record that says otherwise goes, and one that says the same stays
// for readers of IPTC alone.
TEST(Metadata, ASidecarsCaptionClearsOnlyAnIptcRecordThatSaysOtherwise)
{
    // The photo's IPTC caption is the same in both cases; only the sidecar's differs. The second
    // member tells whether the IPTC record should outlive the load.
    for (const auto& [sidecar, kept] : {std::pair{"Harbour", true}, {"Harbour at dawn", false}}) {
        SCOPED_TRACE(sidecar);
        const auto path = newDng({.iptcCaption = "Harbour"});
        std::ofstream(std::filesystem::path(path).replace_extension("xmp"))
            << xmpPacket(std::string("<dc:description><rdf:Alt><rdf:li xml:lang=\"x-default\">") + sidecar
                         + "</rdf:li></rdf:Alt></dc:description>");
        const MetadataPtr metadata = load(path);
        EXPECT_EQ(metadata->Get<std::string>(TagId::Description), sidecar);
        // The description follows the sidecar either way, so only this line tells a cleared record
        // from a kept one.
        EXPECT_EQ(metadata->GetExifRepresentation()->GetValue("Iptc.Application2.Caption").IsValid(), kept);
    }
}

// A pipe, a device, a file too large and a link to no file were passed over without a word, and the sidecar of the
// plain name, which may be another photo's, taken in their place; a file that grew after the look at its size was read
// whole.
TEST(Metadata, ASidecarThatCannotBeReadWithinBoundsIsReportedAndThePhotoLoadsWithoutIt)
{
    namespace fs = std::filesystem;
    const struct
    {
        const char* what;
        std::function<void(const fs::path&)> make;
        // The start of the reason in the log. For the broken link it is the system's own text for
        // a missing file.
        const char* reason;
    } cases[] = {
        {"a pipe that nothing writes to", [](const fs::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
         "it is no regular file"},
        {"a link to an endless device", [](const fs::path& path) { fs::create_symlink("/dev/zero", path); },
         "it is no regular file"},
        {"a link that leads nowhere", [](const fs::path& path) { fs::create_symlink("gone.xmp", path); },
         "No such file or directory"},
        {"a file of 4 GiB",
         [](const fs::path& path) {
             // Growing an empty file leaves a hole, so the 4 GiB take next to no disk space. The
             // cast comes before the shift, because 4 << 30 does not fit an int of 32 bits.
             std::ofstream(path) << "";
             fs::resize_file(path, std::uintmax_t(4) << 30);
         },
         "it holds more than 16 MiB"},
    };
    for (const auto& [what, make, reason] : cases) {
        SCOPED_TRACE(what);
        const fs::path path = newDng({.xmp = xmpPacket(kDescriptions)});
        // Appends to the whole name, giving "été 01.dng.xmp", whereas the other sidecar below
        // replaces the extension and becomes "été 01.xmp".
        const fs::path sidecar = fs::path(path).concat(".xmp");
        make(sidecar);
        // A readable decoy under the plain name. If the engine fell back on it, the subject would
        // be "another photo's" and not the two words that the photo itself holds.
        std::ofstream(fs::path(path).replace_extension("xmp"))
            << xmpPacket("<dc:subject><rdf:Bag><rdf:li>another photo's</rdf:li></rdf:Bag></dc:subject>");

        // The log must be watched before the load, or the line about the sidecar would already
        // have gone by.
        const TestSupport::EngineLogLines log;
        expectItems(*load(path), kDescribedItems);
        const std::string expected = "Cannot read the sidecar " + sidecar.string() + ": " + reason;
        // Compares the start only, so more detail may follow the reason without breaking the test.
        EXPECT_TRUE(std::ranges::any_of(log.lines(), [&](const std::string& line) {
            return line.starts_with(expected);
        })) << testing::PrintToString(log.lines());
    }
}

TEST(Metadata, XTransHasFewerDenoisers)
{
    const MetadataPtr bayer = load(newDng());
    EXPECT_TRUE(SupportsKLAR(*bayer) && SupportsDeepRaw2RGBv2(*bayer) && SupportsDeepRaw2RGBv4(*bayer));

    // Only the middle one of the three methods takes this sensor, though the image is a raw mosaic
    // all the same.
    const MetadataPtr xTrans = load(newDng({.sensor = TestSupport::Sensor::XTrans}));
    EXPECT_EQ(xTrans->GetImageType(), ImageType::RawMosaic);
    EXPECT_FALSE(SupportsKLAR(*xTrans));
    EXPECT_TRUE(SupportsDeepRaw2RGBv2(*xTrans));
    EXPECT_FALSE(SupportsDeepRaw2RGBv4(*xTrans));

    // Full colour is denoised as such.
    const MetadataPtr linear = load(newDng({.sensor = TestSupport::Sensor::Linear}));
    EXPECT_EQ(linear->GetImageType(), ImageType::RawLinear);
    EXPECT_TRUE(SupportsKLAR(*linear) && SupportsDeepRaw2RGBv2(*linear) && SupportsDeepRaw2RGBv4(*linear));
}

// Any pattern of 6 x 6 was taken for X-Trans, whose decoding then refused it: meanwhile the photographer was told that
// it was a Fuji camera's file, and that it would be processed with another method than the one chosen.
TEST(Metadata, APatternOfSixBySixThatIsNoXTransIsNotTakenForOne)
{
    // Turns letters into the colour numbers a DNG stores, one byte each: R is 0, G is 1 and B is
    // 2, so "GGR" becomes 01 01 00.
    const auto channelsOf = [](std::string_view letters) {
        std::string channels;
        for (const char letter : letters)
            channels += char(std::string_view("RGB").find(letter));
        return channels;
    };
    const std::filesystem::path file = newDng({.sensor = TestSupport::Sensor::XTrans});
    std::string content;
    {
        std::ifstream in(file, std::ios::binary);
        content.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Finds the pattern by its 36 bytes in the finished file. Should the fixture ever write
    // another X-Trans phase, the check below stops the test before anything is replaced.
    const std::size_t at = content.find(channelsOf("GGRGGBGGBGGRBRGRBGGGBGGRGGRGGBRBGBRG"));
    ASSERT_NE(at, std::string::npos);
    // Diagonal stripes with 12 pixels of each colour, where X-Trans has 20 green, 8 red and 8
    // blue. The length is again 36, so no offset in the file moves.
    const std::string_view stripes = "RGBRGBGBRGBRBRGBRGRGBRGBGBRGBRBRGBRG";
    content.replace(at, stripes.size(), channelsOf(stripes));
    std::ofstream(file, std::ios::binary | std::ios::trunc) << content;

    const MetadataPtr six = load(file);
    EXPECT_EQ(six->GetSensorLayout(), SensorLayout::Other);
    EXPECT_TRUE(SupportsKLAR(*six) && SupportsDeepRaw2RGBv2(*six) && SupportsDeepRaw2RGBv4(*six));
}

TEST(Metadata, ManyThreadsReadAtOnce)
{
    // The extra property has a namespace outside the usual schemas, so every thread also meets a
    // prefix that has to be learnt from the file.
    const auto path = newDng({.xmp = xmpPacket(kDescriptions + "<agency:Job>7</agency:Job>")});
    constexpr int kThreads = 8;
    // Declared after the path, so that the threads are joined before the path they refer to is
    // destroyed. An exception from a load inside a thread would end the whole process instead of
    // failing the test.
    std::vector<std::jthread> threads;
    threads.reserve(kThreads);
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&] {
            for (int round = 0; round < 10; ++round)
                expectItems(*load(path), kDescribedItems);
        });
    }
}

TEST(Metadata, AFileChangedWhileItsTagsAreReadIsReadWholeOrFailsAsUnreadable)
{
    namespace fs = std::filesystem;
    // The pointer beyond the end makes the reader log a warning halfway through the tags, and that
    // line is the moment at which the file is changed.
    const TestSupport::DngSpec spec{.width = 1024, .height = 768, .iso = 800, .nextDirectoryBeyondEnd = true};
    // Each case has a name, the change and whether the load should still succeed.
    const auto cases = std::to_array<std::tuple<const char*, std::function<void(const fs::path&)>, bool>>({
        {"cut short", [](const fs::path& file) { fs::resize_file(file, fs::file_size(file) / 2); }, false},
        {"grown", [](const fs::path& file) { std::ofstream(file, std::ios::app) << std::string(1 << 20, 'x'); },
         true},
        {"replaced",
         [&](const fs::path& file) {
             // Renaming over the file gives its name to a new one, while a reader that has the old
             // one open keeps it. The items expected are therefore still those of "Test Camera" at
             // ISO 800, not of "Other" at 100.
             fs::rename(TestSupport::makeDng(file.parent_path() / "other.dng", {.model = "Other", .iso = 100}), file);
         },
         true},
    });
    for (const auto& [change, make, isRead] : cases) {
        SCOPED_TRACE(change);
        const fs::path path = newDng(spec);
        ExifStatus status;
        MetadataPtr metadata;
        {
            const TestSupport::ActionOnEngineLog changing("Next pointer is out of bounds",
                                                          [&, &make = make] { make(path); });
            // Called directly and not through the throwing helper, since a failure with its status
            // is one of the results wanted.
            metadata = Metadata::LoadMetadata(path, status);
            // Without this, a reworded warning would leave the file unchanged and the cases that
            // should succeed would pass for nothing.
            ASSERT_TRUE(changing.hasActed());
        }
        if (isRead) {
            ASSERT_TRUE(metadata) << status.message;
            expectItems(*metadata, {{TagId::Model, "Test Camera"}, {TagId::Iso, 800}, {TagId::Width, 1024}});
        } else {
            EXPECT_FALSE(metadata);
            EXPECT_EQ(status.code, ExifStatusCode::CannotOpen);
            EXPECT_NE(status.message.find(path.string()), std::string::npos) << status.message;
        }
    }
    // The same file left alone loads, so the failure above comes from the change and not from the
    // stray pointer.
    expectItems(*load(newDng(spec)), {{TagId::Iso, 800}});
}

/// What this process has read from files so far.
std::uint64_t bytesRead()
{
    // Linux counts here what read calls have returned, from the cache as well as from the disk.
    // The number only grows, so callers take the difference of two readings.
    std::ifstream counts("/proc/self/io");
    std::string name;
    std::uint64_t value = 0;
    while (counts >> name >> value) {
        if (name == "rchar:")
            return value;
    }
    throw std::runtime_error("The system does not count what is read");
}

/// A JPEG of 16 x 16 pixels after twenty segments of an application's data, as a phone's depth map takes, in a file
/// that holes take to `length`.
std::filesystem::path newLongJpeg(std::uintmax_t length)
{
    // The size counts its own two bytes but not the marker: a payload of 64000 is written as
    // 64002, or fa 02. It has 16 bits, so a payload may have at most 65533.
    const auto segment = [](int marker, const std::string& payload) {
        const std::size_t size = payload.size() + 2;
        return std::string{'\xff', char(marker), char(size >> 8), char(size)} + payload;
    };
    // The frame header carries the height and the width, 16 each, and is the source of the size
    // that the tests expect.
    const std::string frame = segment(0xc0, std::string("\x08\0\x10\0\x10\x01\x01\x11\0", 9));
    const std::string scan = segment(0xda, std::string("\x01\x01\0\0\x3f\0", 6)) + std::string(16, '\0');
    const auto path = TestSupport::newScratchFolder() / "long.jpg";
    std::ofstream file(path, std::ios::binary);
    file << "\xff\xd8";
    // Twenty segments of 64004 bytes put the frame header about 1.2 MiB into the file, so reading
    // only the first part would miss the size.
    for (int i = 0; i < 20; ++i)
        file << segment(0xe5, std::string(64000, 'x'));
    file << frame << scan << "\xff\xd9";
    // What is still buffered must be on file before the resize, or it would be written afterwards.
    // The length must exceed what was written, as a smaller one would cut the picture off.
    file.close();
    std::filesystem::resize_file(path, length);
    return path;
}

// What is not read yet is zeros, through which Exiv2 looks for the next marker of a JPEG.

TEST(Metadata, AJpegWhoseSegmentsGoOnPastTheFirstBlocksIsReadAsFarAsThem)
{
    const auto path = newLongJpeg(std::uintmax_t(256) << 20);
    const std::uint64_t before = bytesRead();
    const MetadataPtr metadata = load(path);
    // The limit of 4 MiB leaves room for the segments of about 1.2 MiB but not for the 256 MiB of
    // the file.
    EXPECT_LT(bytesRead() - before, std::uint64_t(4) << 20);
    expectItems(*metadata, {{TagId::Width, 16}, {TagId::Height, 16}});
}

TEST(Metadata, AJpegInASparseFileOfATerabyteHasItsTagsReadInLittleMemory)
{
    const auto path = newLongJpeg(std::uintmax_t(1) << 40);
    // Linux gives the peak in KiB. It never falls, so the difference shows only growth beyond the
    // highest use before this test.
    const auto peakKib = [] {
        struct rusage usage = {};
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_maxrss;
    };
    const long before = peakKib();
    expectItems(*load(path), {{TagId::Width, 16}, {TagId::Height, 16}});
    // 64 << 10 KiB are 64 MiB, against a file of 1 TiB.
    EXPECT_LT(peakKib() - before, 64 << 10);
}

TEST(Metadata, ACr3WhoseBoxesTakeMoreThanAPhotographsTagsIsRefusedWithoutBeingHeld)
{
    // Forty boxes of 16 MiB after its picture data, each a header in a sparse file, and Exiv2 reads each whole.
    const auto path = TestSupport::newScratchFolder() / "IMG_0001.CR3";
    writeCr3(path, "Canon EOS R7");
    constexpr std::uint64_t kBoxBytes = 16 << 20;
    std::uint64_t end = std::filesystem::file_size(path);
    {
        // Opening for reading as well as writing keeps the content; for writing alone it would
        // empty the file.
        std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
        // A size of 1 sends the reader to the 64-bit size after the type, here 16 MiB including
        // these 16 bytes of header. Only the headers are written, and what lies between them is
        // holes.
        for (int i = 0; i < 40; ++i, end += kBoxBytes)
            file.seekp(std::streamoff(end)) << bigEndian(1) << "free" << bigEndian(0) << bigEndian(kBoxBytes);
    }
    // Takes the file to the end of the last box, so that none of the forty is cut short and the
    // refusal is for their amount.
    std::filesystem::resize_file(path, end);

    const std::uint64_t before = bytesRead();
    ExifStatus status;
    EXPECT_FALSE(Metadata::LoadMetadata(path, status));
    // All the boxes come to 640 MiB. The limit of 257 MiB is sixteen of them and one more MiB, so
    // reading has to stop long before the end.
    EXPECT_LE(bytesRead() - before, std::uint64_t(257) << 20);
    EXPECT_EQ(status.code, ExifStatusCode::UnknownFormat) << status.message;
    EXPECT_NE(status.message.find(path.string()), std::string::npos) << status.message;
}

TEST(Formats, SupportIsJudgedByContent)
{
    const auto raw = newDng();
    const auto folder = raw.parent_path();
    std::filesystem::copy(raw, folder / "disguised.jpg");
    std::filesystem::copy(raw, folder / "cut.dng");
    // Forty bytes still hold the 8 of the TIFF header, so the start looks right and only the rest
    // is gone.
    std::filesystem::resize_file(folder / "cut.dng", 40);
    std::ofstream(folder / "text.nef") << "not an image";
    std::ofstream(folder / "empty.cr2").flush();
    writeCr3(folder / "canon.cr3", "Canon EOS R7");
    writeCr3(folder / "stuck.cr3", "Canon EOS R7", true);
    // Opening a pipe for reading normally waits for a writer, and there is none, so an engine that
    // did so would hang here instead of answering.
    ASSERT_EQ(mkfifo((folder / "pipe.arw").c_str(), 0600), 0);

    using enum ImageFormatStatus;
    const std::pair<const char*, ImageFormatStatus> cases[]{{"disguised.jpg", Supported}, {"cut.dng", UnknownFormat},
                                                            {"text.nef", UnknownFormat},  {"empty.cr2", UnknownFormat},
                                                            {"pipe.arw", CannotOpen},     {"missing.dng", CannotOpen},
                                                            {"canon.cr3", Supported},     {"stuck.cr3", UnknownFormat}};
    for (const auto& [name, status] : cases)
        EXPECT_EQ(IsImageSupported(folder / name, {LoadingType::Raw}), status) << name;
    // The file is a good raw photo, so the answer differs from an unknown format: its kind is
    // merely not among those asked for.
    EXPECT_EQ(IsImageSupported(raw, {LoadingType::Rgb, LoadingType::ProcessedDng}), WrongLoadingType);
}

TEST(Formats, ReadsTheHeaderOfACr3)
{
    const auto path = TestSupport::newScratchFolder() / "IMG_0001.CR3";
    writeCr3(path, "Canon EOS R7");
    expectItems(*load(path),
                {{TagId::Make, "Canon"}, {TagId::Model, "Canon EOS R7"}, {TagId::Width, 64}, {TagId::Height, 48}});
}

/// Runs `work` with this machine's clock in the given zone.
void inMachineZone(const char* machineZone, const std::function<void()>& work)
{
    // Copied into a string, because the pointer from getenv need not survive the setenv below.
    const std::string zone = getenv("TZ") ? getenv("TZ") : "";
    setenv("TZ", machineZone, 1);
    // Makes the C library take up the new zone. It holds for the whole process, so no other thread
    // should be working with local time meanwhile.
    tzset();
    work();
    zone.empty() ? unsetenv("TZ") : setenv("TZ", zone.c_str(), 1);
    tzset();
}

TEST(Formats, ACrwKeepsTheCamerasClockInEveryTimeZone)
{
    // 2022-01-20 08:13:24 on the camera's clock.
    const auto path = TestSupport::newScratchFolder() / "CRW_0001.CRW";
    // The seconds are those of 08:13:24 read as if the camera's clock were UTC. A conversion to
    // local time would give 17:13:24 in Tokyo, which is why the loop tries zones on both sides.
    writeCrw(path, 1642666404);
    for (const char* machineZone : {"UTC", "Asia/Tokyo", "America/Sao_Paulo"}) {
        inMachineZone(machineZone, [&] {
            expectItems(*load(path), {{TagId::Make, "Canon"}, {TagId::ShotDate, DateTime{2022, 1, 20, 8, 13, 24}}});
        });
    }
}

TEST(Formats, ADateOfTheFileCountsAsItStands)
{
    // Without a time of shooting, the date of the file's last change stands for it.
    const std::tuple<std::string, const char*, std::optional<TagItem>> cases[]{
        {"2024:05:17 10:20:30", "UTC", DateTime{2024, 5, 17, 10, 20, 30}},
        // An hour that this machine's clock skipped for summer time, which the camera's clock need not do.
        {"2024:03:31 02:30:00", "Europe/Berlin", DateTime{2024, 3, 31, 2, 30, 0}},
        {"2024:13:45 99:99:99", "UTC", std::nullopt},
    };
    for (const auto& [text, machineZone, shotDate] : cases) {
        SCOPED_TRACE(text);
        // An empty shooting date leaves the date of change as the only one to go by.
        const auto path = newDng({.date = "", .modifyDate = text});
        inMachineZone(machineZone, [&, &text = text, &shotDate = shotDate] {
            const MetadataPtr metadata = load(path);
            EXPECT_EQ(metadata->GetTagItem(TagId::ShotDate), shotDate);
            // The date is also filled in where Exif keeps the time of shooting, with the same text
            // and not an hour shifted by the zone.
            EXPECT_EQ(metadata->GetExifRepresentation()->GetValue("Exif.Photo.DateTimeOriginal").StringRepr(),
                      shotDate ? text : "");
        });
    }
}

TEST(Formats, ExtensionsNameTheFormats)
{
    // Capitals do not matter, and only the last part of the path counts: a dot in a folder's name
    // gives no extension.
    EXPECT_EQ(GetFileFormatFromPath("/a.b/photo.CR3"), FileFormat::Raw);
    EXPECT_EQ(GetFileFormatFromPath("/a.jpg/photo"), FileFormat::None);
    EXPECT_EQ(*ListExtensionsForExport({ExportType::Jpeg}).begin(), "jpg");
    EXPECT_EQ(*ListExtensionsForExport({ExportType::Tiff}).begin(), "tif");

    const auto sources = ListExtensionsForLoading({LoadingType::Raw});
    EXPECT_TRUE(sources.contains("dng") && sources.contains("nef") && !sources.contains("tif"));
}

TEST(Formats, ReadsTheCamerasOf2021To2024)
{
    int major = 0, minor = 0, patch = 0;
    ASSERT_EQ(std::sscanf(GetRawDecoderVersion().c_str(), "LibRaw %d.%d.%d", &major, &minor, &patch), 3);
    // Tuples compare from the left, so 0.22.1 and 1.0.0 pass while 0.21.9 does not.
    EXPECT_GE(std::tuple(major, minor, patch), std::tuple(0, 22, 0));

    // Bodies of 2021 and 2022, then of 2023 and 2024. The list notes limits after the model, as in "Nikon Z 8 (HE/HE*
    // formats are not supported yet)".
    const char* const bodies[]{"Canon EOS R3", "Canon EOS R7", "Nikon Z 9", "Sony ILCE-7M4", "FujiFilm X-H2S",
                               "OM Digital Solutions OM-1", "Leica M11", "Pentax K-3 Mark III",
                               // 2023 and 2024
                               "Canon EOS R6 Mark II", "Canon EOS R8", "Canon EOS R50", "Canon EOS R5 Mark II",
                               "Canon EOS R1", "Nikon Z 8", "Nikon Z f", "Nikon Z 6 III", "Sony ILCE-6700",
                               "Sony ILCE-9M3", "Sony ILCE-7CR", "FujiFilm X-T5", "FujiFilm X-S20", "FujiFilm X100VI",
                               "FujiFilm GFX 100 II", "Panasonic DC-G9 Mark II", "Panasonic DC-GH7", "Panasonic DC-S9",
                               "OM Digital Solutions OM-1 Mark II", "Leica SL3", "Leica Q3"};
    const std::vector<std::string> cameras = ListRawCameras();
    for (const std::string body : bodies) {
        EXPECT_TRUE(std::ranges::any_of(cameras, [&](const std::string& camera) {
            // The space after the name admits a note behind the model but keeps "Canon EOS R10"
            // from vouching for "Canon EOS R1".
            return camera == body || camera.starts_with(body + ' ');
        })) << body;
    }
}

TEST(Formats, BlacklistRefusesOneBodyUntilTheEngineEnds)
{
    const auto refused = newDng();
    // The key is the body type as the engine reads it from the photo, so a file is loaded first to
    // obtain it.
    AddCameraBodyToBlackList(load(refused)->GetBodyType(), {{kCameraBodyBlacklistImageRaw, true}});

    EXPECT_EQ(IsImageSupported(refused, {LoadingType::Raw}), ImageFormatStatus::BlacklistedCamera);
    EXPECT_EQ(IsImageSupported(newDng({.model = "Other"}), {LoadingType::Raw}), ImageFormatStatus::Supported);
    // Ending the engine empties the list. This also keeps the refusal of the fixtures' default
    // camera from reaching other tests in the same process.
    EXPECT_TRUE(Engine::Finalize());
    EXPECT_EQ(IsImageSupported(refused, {LoadingType::Raw}), ImageFormatStatus::Supported);
}

} // namespace
} // namespace Arvo::Metadata
