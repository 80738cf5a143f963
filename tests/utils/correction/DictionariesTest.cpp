/*
 * Checks how processing options become engine dictionaries, and how those dictionaries travel
 * through a data stream or turn into Qt values. The dictionary tests build their input with
 * filled, which gives every noise setting its own number, and compare the result with lists of
 * entries put together by joined. The streaming tests write to a byte array and read it back into
 * a dictionary that already holds a stale key, so that leftovers show up. The display profile test
 * goes through the current path that IccProfile keeps between calls, so each expectation depends
 * on the path set just before it.
 */
#include "utils/correction/CEDictionaries.h"

#include "support/Files.h"
#include "support/LogCapture.h"
#include "utils/correction/CEConversions.h"
#include "utils/correction/CEStreaming.h"
#include "utils/correction/IccProfile.h"

#include <QColorSpace>

#include <gtest/gtest.h>

namespace {

using Arvo::Dictionary;
using Arvo::ExportType;
using Entries = std::vector<Dictionary::Entry>;

// The defaults describe a JPEG export without Lumivo or zoom, so a test names only what it varies.
Dictionary filled(ProcessingOptions method, ExportType type = ExportType::Jpeg, std::optional<int> lumivo = {},
                  bool zoom = false, bool zoomInPixels = false)
{
    Dictionary dictionary;
    // The six noise settings differ from each other, so a value written under the wrong key shows
    // in the comparison.
    CeUtils::fillDictionary(dictionary, method, {}, {1, 2, 3, 4, 5, 6}, type, lumivo, zoom, zoomInPixels);
    return dictionary;
}

Entries joined(std::initializer_list<Entries> groups)
{
    Entries entries;
    for (const Entries& group : groups)
        entries.insert(entries.end(), group.begin(), group.end());
    return entries;
}

TEST(ProcessingDictionary, EachMethodWritesItsOwnKeys)
{
    const auto method = [](const char* word) { return Entries{{"NoiseActive", true}, {"NoiseRemovalMethod", word}}; };
    const Entries softness{{"BlurActive", true}, {"BlurIntensity", 1.0}};
    const Entries details{{"NoiseLuminance", 1}, {"NoiseLuminanceAuto", false}, {"NoiseDetailsPreservation", 6}};
    // Settings 1 to 5 land here in order. The sixth, the details value, appears only in the
    // shorter list above, which leaves out 2 to 5.
    const Entries full{{"NoiseLuminance", 1},         {"NoiseLuminanceAuto", false},  {"NoiseChrominance", 2},
                       {"NoiseLuminanceContrast", 3}, {"NoiseDeadPixelIntensity", 4}, {"NoiseCrossTalkIntensity", 5}};
    const Entries optics{{"DistortionActive", true},
                         {"DistortionKeepRatio", true},
                         {"DistortionAnamorphosisKeepEntireImage", false},
                         {"ChromaticAberrationActive", true},
                         {"VignettingActive", true}};

    // Norv writes the noise values without naming a removal method, and an option outside the
    // known ones leaves just the optical corrections.
    const std::pair<ProcessingOptions, Entries> cases[]{
        {ProcessingOptions::Norv, joined({full, optics})},
        {ProcessingOptions::Klar, joined({method("ultra"), full, optics})},
        {ProcessingOptions::NeoKlar, joined({method("DeepRaw2RGB"), softness, details, optics})},
        {ProcessingOptions::NeoKlarQM, joined({method("DeepRaw2RGBv2"), softness, full, optics})},
        {ProcessingOptions::NeoKlarQM2s, joined({method("DeepRaw2RGBv4"), softness, details, optics})},
        {ProcessingOptions{-1}, optics}};
    for (const auto& [option, expected] : cases) {
        const Dictionary dictionary = filled(option);
        // Comparing vectors makes the order of the entries count as well as their keys and values.
        EXPECT_EQ(Entries(dictionary.begin(), dictionary.end()), expected) << static_cast<int>(option);
    }
}

TEST(ProcessingDictionary, LumivoIsForJpegAndPixelsNeedTheZoom)
{
    constexpr auto kNorv = ProcessingOptions::Norv;
    // An intensity of 0 is a set value and must be written, unlike an empty optional.
    EXPECT_EQ(filled(kNorv, ExportType::Jpeg, 0).GetValueForKey("LightingV3Intensity"), 0.0);
    // Neither the Lumivo value of 50 nor the pixel flag may leave a trace here: the first needs a
    // JPEG export, the second the zoom.
    EXPECT_EQ(filled(kNorv, ExportType::Tiff, 50, false, true), filled(kNorv));

    const Dictionary zoomed = filled(kNorv, ExportType::Dng, {}, true, true);
    EXPECT_EQ(zoomed.GetValueForKey("CropAuto"), true);
    EXPECT_EQ(zoomed.GetValueForKey("OutputSizeUnit"), "px");
    // The unit is chosen without a size, so a caller has to supply the size itself.
    EXPECT_FALSE(zoomed.GetValueForKey("OutputSize").IsValid());
}

TEST(ProcessingDictionary, LowEndMachinesGetTheFastMethodButNoNewKey)
{
    using namespace CeUtils;
    EXPECT_EQ(
        getAlteredProcessingDictionaryForLowEndMachines(getNoiseRemovalMethodInDictionary(ProcessingOptions::Klar)),
        (Dictionary{{"NoiseRemovalMethod", "standard"}}));
    // The method is replaced only where the key is present. Adding it to an empty dictionary would
    // turn a setting on that nobody chose.
    EXPECT_TRUE(getAlteredProcessingDictionaryForLowEndMachines({}).Empty());
}

TEST(ProcessingDictionary, OnlyAnRgbProfileBecomesTheDisplayProfile)
{
    const QString folder = TestSupport::newScratchDir();
    // The accent in the file name shows that the path reaches the dictionary as intact UTF-8.
    const std::string profile =
        TestSupport::writeFile(folder + "/écran.icc", QColorSpace(QColorSpace::DisplayP3).iccProfile()).toStdString();

    IccProfile::setCurrentPath(profile);
    EXPECT_EQ(CeUtils::getDisplayICCProfileDictionary(),
              (Dictionary{{"OutputICCProfile", "Custom"}, {"OutputICCProfilePath", profile}}));

    // 500 bytes of x are no ICC profile, so the dictionary falls back to sRGB and carries no path.
    IccProfile::setCurrentPath(TestSupport::writeFile(folder + "/bad.icc", QByteArray(500, 'x')).toStdString());
    EXPECT_EQ(CeUtils::getDisplayICCProfileDictionary(), (Dictionary{{"OutputICCProfile", "sRGB"}}));
}

TEST(OpticalCorrections, ListsWhatIsEnabled)
{
    EXPECT_EQ(OpticalCorrections().getArvoOpticalCorrectionsListString(),
              "Lens distortion( Image cropped to original ratio), Vignetting, Chromatic aberration, "
              "Lens Softness compensation( Standard)");

    const TestSupport::LogCapture log;
    // The softness value 4 has no text. The conversion logs an assertion and returns nothing,
    // which leaves the brackets empty but keeps the rest of the list usable.
    const OpticalCorrections odd{true, OpticalCorrections::LensSoftness{4}, false, {}, false, false};
    EXPECT_EQ(odd.getArvoOpticalCorrectionsListString(), "Lens Softness compensation( )");
    EXPECT_TRUE(log.contains("convertLensSoftnessToString: ASSERT in "));
    EXPECT_EQ(odd.convertAutoCropToString(), "None");
}

TEST(DictionaryStreaming, ReplacesTheTargetWithWhatWasSent)
{
    Dictionary sent = filled(ProcessingOptions::NeoKlarQM, ExportType::Jpeg, 25);
    sent.SetValueForKey("OutputICCProfilePath", "/profils/écran.icc");
    QByteArray bytes;
    QDataStream sender(&bytes, QIODevice::WriteOnly);
    // The tag follows the dictionary in the same stream. It reads back as -7 only if the
    // dictionary's reader took exactly the bytes its writer produced.
    sender << sent << Arvo::Metadata::TagId{-7};

    Dictionary received{{"stale", 1}};
    Arvo::Metadata::TagId tag{};
    QDataStream stream(bytes);
    stream >> received >> tag;
    EXPECT_EQ(stream.status(), QDataStream::Ok);
    EXPECT_EQ(received, sent);
    EXPECT_EQ(tag, Arvo::Metadata::TagId{-7});
}

TEST(DictionaryStreaming, TellsBadTextFromTextThatHasNotArrived)
{
    // The first text arrives whole but does not parse, and the second parses but holds no
    // dictionary: both are corrupt. The third has 18 characters, which QString streams as a length
    // and 36 bytes of UTF-16. With 4 bytes cut off only 32 remain, so the read runs past the end
    // and more data could still complete it.
    const std::tuple<QString, int, QDataStream::Status> cases[]{{"settings = {a = ", 0, QDataStream::ReadCorruptData},
                                                                {"settings = 5", 0, QDataStream::ReadCorruptData},
                                                                {"settings = {a = 1}", 4, QDataStream::ReadPastEnd},
                                                                {"settings = {}", 0, QDataStream::Ok}};
    for (const auto& [text, missingBytes, status] : cases) {
        QByteArray bytes;
        QDataStream sender(&bytes, QIODevice::WriteOnly);
        sender << text;
        Dictionary received{{"stale", 1}};
        QDataStream stream(bytes.chopped(missingBytes));
        stream >> received;
        EXPECT_EQ(stream.status(), status) << text.toStdString();
        // The target is emptied on failure too, so a caller never goes on with the old settings.
        EXPECT_TRUE(received.Empty());
    }
}

TEST(Conversions, NestedValuesBecomeVariants)
{
    const Dictionary dictionary{{"list", Arvo::ValueArray({1, std::string("é")})}, {"empty", Dictionary()}};
    EXPECT_EQ(CeUtils::arvoValueToQVariant(dictionary),
              QVariant(QVariantMap{{"list", QVariantList{1, "é"}}, {"empty", QVariantMap()}}));
}

TEST(Conversions, DatesKeepTheirZone)
{
    using ARVO_Brisav4::metadataDateTimeToQDateTime;
    // The offset is minus 2 hours 30 minutes. The half hour and the sign must both survive, as
    // must the 400 milliseconds.
    const Arvo::Metadata::TimeZoneOffset west{Arvo::Metadata::TimeZoneOffset::kMinus, 2, 30, true};
    EXPECT_EQ(metadataDateTimeToQDateTime({2023, 5, 1, 10, 20, 30, 400, west}).toString(Qt::ISODateWithMs),
              "2023-05-01T10:20:30.400-02:30");
    // Metadata without a date gives an invalid QDateTime, not some default day.
    EXPECT_FALSE(metadataDateTimeToQDateTime({}).isValid());
}

} // namespace
