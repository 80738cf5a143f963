/*
 * Checks that the metadata of a source picture reaches an exported one. Most cases make a DNG,
 * some add tags to it through Exiv2, and then load it, encode its metadata for output, put the
 * encoded blocks into a JPEG on disk and load that again, so that the encoder and the reader are
 * tested together. A few decode or search the encoded blocks directly, where loading them again
 * would not show the detail. The size cases push XMP or Exif past what a JPEG segment holds and
 * check which items give way and which stay.
 */
#include "engine/correction/metadata/OutputMetadata.h"

#include "Fixtures.h"

#include <exiv2/jpgimage.hpp>
#include <gmock/gmock.h>

#include <map>
#include <string>

namespace Arvo::Metadata {
namespace {

using testing::HasSubstr;
using testing::Not;

/// A JPEG file without pixels that holds the encoded metadata.
std::filesystem::path jpegWith(const EncodedMetadata& encoded)
{
    // The file has to be written to disk because the tests read it back by path. Exif and IPTC are
    // decoded into the image's own containers, while XMP is handed over as a packet. Exiv2 throws
    // from writeMetadata when the Exif or XMP is too large for its JPEG segment, so an oversized
    // block fails the calling test here.
    const auto path = TestSupport::newScratchFolder() / "output.jpg";
    const auto image = Exiv2::ImageFactory::create(Exiv2::ImageType::jpeg, path);
    Exiv2::ExifParser::decode(image->exifData(), encoded.exif.data(), encoded.exif.size());
    Exiv2::IptcParser::decode(image->iptcData(), encoded.iptc.data(), encoded.iptc.size());
    image->setXmpPacket(encoded.xmp);
    image->writeMetadata();
    return path;
}

// The full round trip: load the source, encode for the given output, write the JPEG, load that.
// With no output given, the defaults of OutputDescription apply.
MetadataPtr carriedOver(const std::filesystem::path& source, const OutputDescription& output = {})
{
    return load(jpegWith(EncodeOutputMetadata(*load(source), output)));
}

TEST(OutputMetadata, CarriesExifIptcAndXmp)
{
    const auto source = newDng({.xmp = xmpPacket(kDescriptions)});
    const auto image = Exiv2::ImageFactory::open(source.string());
    image->readMetadata();
    // The byte E9 is é in Latin-1 and not valid UTF-8 on its own, so the creator comes out as
    // "René" only if the text is converted on the way.
    image->iptcData()["Iptc.Application2.Byline"] = "Ren\xE9";
    Exiv2::ExifData& exif = image->exifData();
    // The digits are a decimal fraction of a second: "4" means 0.4 s and is expected as 400
    // milliseconds, not 4.
    exif["Exif.Photo.SubSecTimeOriginal"] = "4";
    exif["Exif.Photo.OffsetTimeOriginal"] = "-02:30";
    exif["Exif.Photo.ExposureProgram"] = "3";
    // ISOSpeedRatings is a 16-bit tag, and 65535 is the highest value it can hold. The true speed,
    // 102400, stands in RecommendedExposureIndex and must win.
    exif["Exif.Photo.ISOSpeedRatings"] = "65535";
    exif["Exif.Photo.RecommendedExposureIndex"] = "102400";
    // Degrees, minutes and seconds: 48 + 30/60 gives 48.5, and 4 + 15/60 gives 4.25, which the
    // reference W makes negative.
    exif["Exif.GPSInfo.GPSLatitude"] = "48/1 30/1 0/1";
    exif["Exif.GPSInfo.GPSLongitude"] = "4/1 15/1 0/1";
    exif["Exif.GPSInfo.GPSLongitudeRef"] = "W";
    image->writeMetadata();

    const MetadataPtr output = carriedOver(source);
    expectItems(*output, kDescribedItems);
    expectItems(*output,
                {{TagId::Creator, StringList{"René"}},
                 {TagId::ShotDate, DateTime{2024, 5, 17, 10, 20, 30, 400, {TimeZoneOffset::kMinus, 2, 30, true}}},
                 {TagId::ExposureProgram, ExposureProgram::AperturePriority},
                 {TagId::Iso, 102400},
                 {TagId::GpsPosition, GPSLatitudeAndLongitude{48.5, -4.25}},
                 {TagId::Lens, "Test Lens 35mm"},
                 {TagId::Software, kEngineSoftwareName}});
    EXPECT_EQ(output->GetImageType(), ImageType::Rgb);
}

TEST(OutputMetadata, RecordsTheSourcesIdentity)
{
    const std::string rawName = "<crs:RawFileName>raw.nef</crs:RawFileName>";
    // The rows are in rising precedence: with neither property the expected name is the DNG's,
    // RawFileName replaces it, and PreservedFileName wins when both are present.
    const std::pair<std::string, std::string> cases[]{
        {"", "été 01.dng"},
        {rawName, "raw.nef"},
        {rawName + "<xmpMM:PreservedFileName>first.nef</xmpMM:PreservedFileName>", "first.nef"}};
    for (const auto& [properties, identity] : cases)
        expectItems(*carriedOver(newDng({.xmp = xmpPacket(properties)})), {{TagId::PreservedFileName, identity}});
}

TEST(OutputMetadata, CustomItemsReplaceTheSources)
{
    // The values are chosen to be awkward: a leading space and the XML characters & and < must
    // survive, and "lang=fr" must stay plain text although Exiv2 reads a leading lang= in a
    // language alternative as a qualifier. The two subjects must replace the source's keywords,
    // not join them.
    const TagItems custom{{TagId::Software, "Arvo Brisa 4"},
                          {TagId::PreservedFileName, " odd & <name>.nef"},
                          {TagId::Title, "lang=fr"},
                          {TagId::Subject, StringList{"one", "two"}},
                          {TagId::Rating, 5}};
    expectItems(*carriedOver(newDng({.xmp = xmpPacket(kDescriptions)}), {.customItems = custom}), custom);
}

TEST(OutputMetadata, OrientationIsAppliedExactlyOnce)
{
    struct Case
    {
        int source;
        // Clockwise: orientation 6 asks for a quarter turn clockwise, and one turn leaves 1,
        // nothing more to do.
        int quarterTurns;
        // The Exif orientation the output must carry so that a viewer finishes what the pixels
        // still lack. Example: 5 means mirror left to right, then three quarter turns. If the
        // pixels got the turns but not the mirroring, the missing mirroring now lies across the
        // turned picture, top to bottom, hence 4. If they got the mirroring but no turns, three
        // turns remain, hence 8.
        unsigned remaining;
        bool mirrored = false;
    };
    // 2 mirrors left and right, 4 top and bottom. The last seven had their pixels mirrored left to right as well,
    // before they were turned.
    const Case cases[] = {{6, 1, 1},       {8, 3, 1},       {3, 2, 1},       {6, 0, 6},       {2, 0, 2},
                          {4, 2, 2},       {5, 3, 4},       {7, 1, 4},       {2, 0, 1, true}, {4, 2, 1, true},
                          {5, 3, 1, true}, {7, 1, 1, true}, {1, 0, 2, true}, {6, 1, 4, true}, {5, 0, 8, true}};
    for (const Case& test : cases) {
        const MetadataPtr output = carriedOver(newDng({.orientation = test.source}),
                                               {.quarterTurns = test.quarterTurns, .mirrored = test.mirrored});
        EXPECT_EQ(output->GetExifRepresentation()->GetValue(Exif::kMetaDataOrientationKey), test.remaining)
            << test.source;
    }
}

TEST(OutputMetadata, DropsWhatWouldBeAppliedTwice)
{
    // Crop and orientation must go from the XMP, while a property of an unfamiliar namespace is
    // kept. The digital zoom of 2 puts a matching item into the source's Exif for the check
    // further down.
    const std::string xmp = xmpPacket("<crs:CropLeft>0.2</crs:CropLeft><tiff:Orientation>6</tiff:Orientation>"
                                      "<agency:Job>7</agency:Job>");
    const EncodedMetadata encoded = EncodeOutputMetadata(*load(newDng({.digitalZoom = 2, .xmp = xmp})), {});

    EXPECT_THAT(encoded.xmp, AllOf(HasSubstr("agency:Job"), Not(HasSubstr("CropLeft")), Not(HasSubstr("Orientation"))));
    Exiv2::ExifData exif;
    Exiv2::ExifParser::decode(exif, encoded.exif.data(), encoded.exif.size());
    // The pattern matches anywhere in a key, so it covers whole families of tags that describe the
    // raw file's pixels and not the output's.
    for (const Exiv2::Exifdatum& datum : exif)
        EXPECT_THAT(datum.key(), Not(testing::ContainsRegex("DNG|Crop|Zoom|ColorMatrix|Strip|ImageWidth")));
}

TEST(OutputMetadata, OversizedXmpStillFitsIntoAJpeg)
{
    // 100,000 letters cannot go into one JPEG segment, whose 16-bit length ends at 65,535. The
    // bulky property has to give way, not the descriptions beside it.
    const std::string history = "<agency:History>" + std::string(100'000, 'x') + "</agency:History>";
    const MetadataPtr output = carriedOver(newDng({.xmp = xmpPacket(kDescriptions + history)}));

    expectItems(*output, kDescribedItems);
    expectItems(*output, {{TagId::PreservedFileName, "été 01.dng"}});
}

TEST(OutputMetadata, KeywordsTooManyForAJpegLeaveItTheOtherDescriptions)
{
    std::string keywords;
    // The list comes to 143,890 bytes: 25 bytes of markup and fixed text for each of the 5000
    // entries, plus 18,890 digits. It could not fit even if all else were dropped.
    for (int i = 0; i < 5000; ++i)
        keywords += "<rdf:li>keyword " + std::to_string(i) + "</rdf:li>";
    std::string properties = kDescriptions;
    const std::string few = "<rdf:li>sea</rdf:li><rdf:li>boat</rdf:li>";
    // This relies on kDescriptions holding the two keywords in exactly this form. If the text is
    // not found, replace throws std::out_of_range and the test fails.
    properties.replace(properties.find(few), few.size(), keywords);

    // Capturing has to surround the encoding, since the log must name the item left out, by the
    // number of its TagId.
    testing::internal::CaptureStderr();
    const MetadataPtr output = carriedOver(newDng({.xmp = xmpPacket(properties)}));
    EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("item " + std::to_string(int(TagId::Subject))));

    TagItems described = kDescribedItems;
    described.erase(TagId::Subject);
    expectItems(*output, described);
    expectItems(*output, {{TagId::PreservedFileName, "été 01.dng"}, {TagId::Lens, "Test Lens 35mm"}});
    EXPECT_EQ(output->GetTagItem(TagId::Subject), std::nullopt);
}

TEST(OutputMetadata, KeywordsShortButManyGoBeforeALongerHeadlineThatFits)
{
    // The keywords' letters are fewer than the headline's, their markup many times more than a segment holds.
    std::string keywords;
    // One entry takes 18 bytes for a single letter, so the list needs 144,000 bytes but has only
    // 8000 letters against the headline's 20,000. Choosing by length of text would drop the
    // headline, which fits, and still leave the packet too large.
    for (int i = 0; i < 8000; ++i)
        keywords += "<rdf:li>k</rdf:li>";
    const std::string headline(20'000, 'h');
    std::string properties = kDescriptions;
    const std::string few = "<rdf:li>sea</rdf:li><rdf:li>boat</rdf:li>";
    properties.replace(properties.find(few), few.size(), keywords);
    // 7 is the length of "Harbour", the headline's text in kDescriptions.
    properties.replace(properties.find("Harbour"), 7, headline);

    const MetadataPtr output = carriedOver(newDng({.xmp = xmpPacket(properties)}));
    TagItems described = kDescribedItems;
    described.erase(TagId::Subject);
    described.erase(TagId::Headline);
    expectItems(*output, described);
    // Not compared by the helper, which would print the whole of it.
    EXPECT_TRUE(output->GetTagItem(TagId::Headline) == std::optional<TagItem>(headline)) << "the headline is left out";
    EXPECT_EQ(output->GetTagItem(TagId::Subject), std::nullopt);
}

TEST(OutputMetadata, OversizedExifStillFitsIntoAJpeg)
{
    const auto source = newDng({.orientation = 6});
    const auto image = Exiv2::ImageFactory::open(source.string());
    image->readMetadata();
    // Each text would fit alone, but the nine together take 72,000 bytes, more than a segment
    // holds.
    const std::string text(8000, 'x');
    for (const char* key : {"Exif.Image.Artist", "Exif.Image.Copyright", "Exif.Image.ImageDescription",
                            "Exif.Photo.UserComment", "Exif.Photo.LensMake", "Exif.Photo.CameraOwnerName",
                            "Exif.Photo.BodySerialNumber", "Exif.Photo.ImageUniqueID", "Exif.Photo.LensSerialNumber"})
        image->exifData()[key] = text;
    image->writeMetadata();

    const EncodedMetadata encoded = EncodeOutputMetadata(*load(source), {});
    // The bound stays below 65,535 because the segment also has to hold its own length field and
    // the Exif signature.
    EXPECT_LE(encoded.exif.size(), 65'480U);
    const MetadataPtr output = load(jpegWith(encoded));
    // Small items must outlast the long texts. A lost orientation would show the picture turned
    // the wrong way.
    EXPECT_EQ(output->GetExifRepresentation()->GetValue(Exif::kMetaDataOrientationKey), 6U);
    expectItems(*output, {{TagId::Software, kEngineSoftwareName}});
}

TEST(OutputMetadata, TextsThatTheSourceLeftUnendedAreEnded)
{
    // The source's key, and the output's: a TIFF/EP file keeps the serial number in its main directory.
    const std::pair<std::string, std::string> keys[]{{"Exif.Image.Copyright", "Exif.Image.Copyright"},
                                                     {"Exif.Image.CameraSerialNumber", "Exif.Photo.BodySerialNumber"}};
    // The second holds two texts, as a copyright holds the photographer's and the editor's; the last is unended.
    const std::string texts[]{"Kodak DC120 ZOOM Digital Camera K", std::string("Photographer\0Editor", 19)};
    for (const std::string& text : texts) {
        const auto source = newDng({});
        const auto image = Exiv2::ImageFactory::open(source.string());
        image->readMetadata();
        const auto unended = Exiv2::Value::create(Exiv2::asciiString);
        // Reading from a byte buffer takes the bytes as they are, whereas assigning a string would
        // have Exiv2 add the final null. The explicit 19 above matters likewise: it counts 12 + 1
        // + 6 characters, where a plain literal would stop at the inner null.
        unended->read(reinterpret_cast<const Exiv2::byte*>(text.data()), long(text.size()), Exiv2::littleEndian);
        for (const auto& [sourceKey, outputKey] : keys)
            image->exifData()[sourceKey].setValue(unended.get());
        image->writeMetadata();

        const EncodedMetadata encoded = EncodeOutputMetadata(*load(source), {.type = ExportType::Tiff});
        Exiv2::ExifData exif;
        Exiv2::ExifParser::decode(exif, encoded.exif.data(), encoded.exif.size());
        for (const auto& [sourceKey, outputKey] : keys) {
            const auto found = exif.findKey(Exiv2::ExifKey(outputKey));
            ASSERT_NE(found, exif.end()) << outputKey;
            // The raw bytes are compared, as the text form of an ASCII value does not show its
            // final null. For the second text, 20 bytes are expected: the inner null stays and one
            // is added at the end.
            std::string bytes(std::size_t(found->size()), 'x');
            found->copy(reinterpret_cast<Exiv2::byte*>(bytes.data()), Exiv2::littleEndian);
            EXPECT_EQ(bytes, text + '\0') << outputKey;
        }
    }
}

TEST(OutputMetadata, LongTextsAreCarriedAsFarAsTheExifHoldsThemAndTheRestNamedInTheLog)
{
    const auto source = newDng({});
    const auto image = Exiv2::ImageFactory::open(source.string());
    image->readMetadata();
    // The first two take 60,000 bytes together and can share one Exif block; the third is too long
    // for it even alone.
    const std::map<std::string, std::size_t> lengths{
        {"Exif.Image.Artist", 20'000}, {"Exif.Image.Copyright", 40'000}, {"Exif.Image.ImageDescription", 70'000}};
    for (const auto& [key, length] : lengths)
        image->exifData()[key] = std::string(length, 'a');
    image->writeMetadata();

    // The same outcome is expected for both types, so a TIFF gets no longer texts than a JPEG.
    for (const ExportType type : {ExportType::Tiff, ExportType::Jpeg}) {
        SCOPED_TRACE(static_cast<int>(type));
        testing::internal::CaptureStderr();
        const EncodedMetadata encoded = EncodeOutputMetadata(*load(source), {.type = type});
        const std::string log = testing::internal::GetCapturedStderr();
        Exiv2::ExifData exif;
        Exiv2::ExifParser::decode(exif, encoded.exif.data(), encoded.exif.size());
        for (const auto& [key, length] : lengths) {
            const auto found = exif.findKey(Exiv2::ExifKey(key));
            const bool fits = length < 65'536;
            // A missing key counts as length 0, so this checks that a text is carried whole or not
            // at all, never cut short.
            EXPECT_EQ(found != exif.end() ? found->toString().size() : 0, fits ? length : 0) << key;
            // The log must name a key exactly when its text was left out, so a needless message
            // fails as well.
            EXPECT_EQ(log.find(key) != std::string::npos, !fits) << key << '\n' << log;
        }
    }
}

} // namespace
} // namespace Arvo::Metadata
