/*
 * Tests how the settings for a run come about and what is worked out from them. A ProcessingConfig
 * made without arguments reads what the panels saved, while PresetManager fills one from the XML
 * files in the presets folder. LogDetail::join() writes a configuration as text, which many tests
 * compare in place of single fields. The later tests cover the correction dictionary and the
 * estimates of time and size. Damaged, unknown or oversized input is a theme throughout: it has to
 * end in a default or in no result.
 */
#include "app/common/AppContext.h"
#include "app/config/CorrectionDictionary.h"
#include "app/config/DestinationSettings.h"
#include "app/config/PresetManager.h"
#include "app/config/ProcessingEstimationManager.h"
#include "app/config/SavedSettings.h"
#include "app/config/SizeEstimationUtils.h"
#include "support/Files.h"
#include "support/LogCapture.h"
#include "support/Preferences.h"
#include "utils/core/Settings.h"

#include <gmock/gmock.h>

using namespace ARVO_Brisav4;
using Arvo::ExportType;
using LensSoftness = OpticalCorrections::LensSoftness;
using testing::EndsWith;
using testing::HasSubstr;

namespace {

// The preferences are set up before each test body, since even a plain ProcessingConfig() reads
// the saved settings.
class Configuration : public testing::Test
{
protected:
    Configuration() { TestSupport::usePreferences(); }

    // Writes the given elements into the preset "Studio Fine" and reads it back. The surroundings
    // are untidy on purpose: a malformed file lies beside it, its own file has no extension and
    // another root element, and an empty preset comes first. If the preset is not found, value()
    // throws and the test fails.
    static ProcessingConfig presetFrom(const QByteArray& children)
    {
        TestSupport::writeFile(CStorageLocation::presetsFilesPath() + "/broken.xml", "<presets><preset");
        TestSupport::writeFile(CStorageLocation::presetsFilesPath() + "/mine",
                               R"(<any><preset/><preset group="Studio" title="Fine">)" + children + "</preset></any>");
        return PresetManager("Studio Fine").processingConfig().value();
    }
};

} // namespace

TEST_F(Configuration, DefaultsAreWrittenToTheLog)
{
    // The 4 at the start is the number of the processing type, here NeoKLAR QM2s. The rest fixes
    // the order and wording of the lines as well as the default values.
    EXPECT_EQ(LogDetail::join(ProcessingConfig()),
              "4\n Jpeg quality: 90\n Luminance: 40\n Chrominance: 50\n Low Freq: 100\n Dead Pixels: 24\n Maze: 30"
              "\n Force details: 0\n Lens Softness: Standard\n Lens Softness Intensity: 1\n Lens Distortion: true"
              "\n Auto Crop: Image cropped to original ratio\n Chromatic aberration: true\n Vignetting: true"
              "\n Use Optical Module: true\n Tiff quality: 8-Bit\n Output File Formats: DNG\n Output Dir: Arvo"
              "\n Lumivo: true\n Lumivo Intensity: 25\n Output Dir Type: Subfolder in original folder"
              "\n Naming behavior: Unique names");

    ProcessingConfig config;
    config.collectionName = "Trip";
    // The collection name takes no part in the comparison.
    EXPECT_EQ(config, ProcessingConfig());
    // The name is written to the log only from here on, as the last line; the text above has no
    // such line.
    setApplicationKind(ApplicationKind::LightroomPlugin);
    EXPECT_THAT(LogDetail::join(config), EndsWith("\n Collection name: Trip"));
}

TEST_F(Configuration, TheLogNamesTheFolderThatTheOutputsGoTo)
{
    // The text must depend on the type alone: the subfolder reads the same with and without a
    // name, and a number outside the enumeration reads as Unknown.
    const struct
    {
        OutputDirType type;
        const char* folder;
        const char* text;
    } cases[] = {
        {OutputDirType::Subfolder, "Arvo", "Subfolder in original folder"},
        {OutputDirType::Subfolder, "", "Subfolder in original folder"},
        {OutputDirType::CustomFolder, "/out", "Custom folder"},
        {OutputDirType(7), "/out", "Unknown"},
    };
    for (const auto& [type, folder, text] : cases) {
        ProcessingConfig config;
        config.outputDirType = type;
        config.outputDir = folder;
        // The line breaks on both sides make sure that the whole line matches and not just the
        // start of a longer one.
        EXPECT_THAT(LogDetail::join(config), HasSubstr(std::string("\n Output Dir Type: ") + text + "\n")) << folder;
    }
}

TEST_F(Configuration, FollowsWhatThePanelsSaved)
{
    const OpticalCorrections corrections{
        true, LensSoftness::Hard, false, OpticalCorrections::AutoCrop::MaximumRectangle, false, true};
    // Values away from the defaults, so a setting that was not saved or not read shows up in the
    // comparison.
    const ProcessingConfig expected(ProcessingOptions::NeoKlar, {150, 2, 3, 4, 5, 6}, 70, std::nullopt, corrections,
                                    true, TiffQuality::Bits16, {ExportType::Jpeg, ExportType::Tiff},
                                    OutputDirType::CustomFolder, "/out", {false, "<tag_filename>"});
    saveProcessingType(expected.processingType);
    saveAdvancedSettings(expected.advancedSettings);
    saveJpegQuality(70);
    saveLumivo(std::nullopt);
    saveOpticalCorrections(corrections);
    saveTiffQuality(expected.tiffQuality);
    saveOutputFormats(expected.outputFormats);
    saveRenamingEnabled(false);
    // Folder type and folder are stored apart, and the configuration brings them together as
    // CustomFolder and "/out".
    OutputPath::setUseCustomDestinationFolder(true);
    OutputPath::setCustomDestinationFolder("/out");
    EXPECT_EQ(ProcessingConfig(), expected);

    saveProcessingType(ProcessingOptions::Klar);
    // Hard was saved and applied with NeoKlar; with Klar the configuration gives Soft, whatever
    // was saved.
    EXPECT_EQ(ProcessingConfig().opticalCorrections.lensSoftness, LensSoftness::Soft);
}

// Nothing in this process has used the types yet, as in a program that has just started.
TEST_F(Configuration, TypedValuesOfAnEarlierRunAreReadAndSoArePlainNumbers)
{
    // QSettings keeps a value of a program's own type under the name of that type and can read it
    // only once the name is registered. The file is therefore written as text and read before
    // anything here could have registered the types.
    TestSupport::writeFile(qEnvironmentVariable("XDG_CONFIG_HOME") + "/Arvo/Arvo Brisa 4.conf", R"([General]
DefaultOutputFormat=@Variant(\0\0\0\x7f\0\0\0\x17QSet<Arvo::ExportType>\0\0\0\0\x2\0\0\0\0\0\0\0\x1)
TiffCompressionSavedValue=@Variant(\0\0\0\x7f\0\0\0\fTiffQuality\0\0\0\0\x2)
LensSoftnessSavedValue=2
AutoCropValue=77
ProcessingOptionDefault=-1
JpegQualitySavedValue=high
)");
    EXPECT_EQ(savedTiffQuality(), TiffQuality::Bits16);
    EXPECT_EQ(Utils::exportTypeToString(savedOutputFormats()), "JPEG+TIFF");
    // This setting was a plain 2 in the file, with no type beside it, and must still be
    // understood.
    EXPECT_EQ(savedLensSoftness(), LensSoftness::Strong);
    // 77 is no known way to crop, -1 no processing type and "high" no number, so these three fall
    // back to their defaults.
    EXPECT_EQ(savedOpticalCorrections().autoCrop, OpticalCorrections::AutoCrop::OriginalRatio);
    EXPECT_EQ(savedProcessingType(), ProcessingOptions::NeoKlarQM2s);
    EXPECT_EQ(savedJpegQuality(), 90);

    CSettings().setValue("DefaultOutputFormat", QStringList{"2", "0"});
    // The list holds the numbers as texts, with 2 before 0, but the names come out in a fixed
    // order: JPEG before DNG.
    EXPECT_EQ(Utils::exportTypeToString(savedOutputFormats()), "JPEG+DNG");
}

// A later version that writes a fifth format: the batch modes sent it to the saver and crashed on its time estimate.
TEST_F(Configuration, SavedFormatsThatThisVersionCannotWriteAreLeftOut)
{
    // The backslashes are doubled so that the escapes reach the settings file as written and are
    // left to QSettings to read.
    const auto storedSet = [](const QByteArray& members) {
        return "@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x17QSet<Arvo::ExportType>\\0\\0\\0\\0" + members + ")";
    };
    // The last case expects no format at all, so the time estimate below must cope with an empty
    // set as well.
    const std::pair<QByteArray, ExportTypes> cases[] = {
        {storedSet("\\x2\\0\\0\\0\\x2\\0\\0\\0\\x3"), {ExportType::Dng}},
        {storedSet("\\x2\\0\\0\\0\\0\\0\\0\\0\\x5"), {ExportType::Jpeg}},
        {storedSet("\\x1\\0\\0\\0\\x3"), {ExportType::Dng}},
        {storedSet("\\0"), {}},
    };
    for (const auto& [stored, formats] : cases) {
        // Names the stored text in any failure, since the loop runs the same checks for each case.
        SCOPED_TRACE(stored.toStdString());
        TestSupport::writeFile(qEnvironmentVariable("XDG_CONFIG_HOME") + "/Arvo/Arvo Brisa 4.conf",
                               "[General]\nDefaultOutputFormat=" + stored + "\n");
        EXPECT_EQ(savedOutputFormats(), formats);
        const ProcessingConfig config;
        // Made from the configuration and not from the set above, so the formats take the same way
        // as in a real run.
        EXPECT_GE(
            CProcessingEstimationManager::calculateAvgTimeInSecForMpx(10, config.processingType, config.outputFormats),
            0);
    }
}

TEST_F(Configuration, EachDictionaryStartsFromTheBuiltInPreset)
{
    EXPECT_EQ(predefinedCorrection().Count(), 30u);
    // Only the format differs between calls, so any difference between two dictionaries comes from
    // it.
    const auto dictionary = [](ExportType type) { return makeCorrectionDictionary({}, type, false, false); };
    const Arvo::Dictionary tiff = dictionary(ExportType::Tiff);
    EXPECT_TRUE(tiff.GetBool("HLRActive", false));
    EXPECT_NE(tiff.GetString("NoiseRemovalMethod"), "standard");
    EXPECT_NE(dictionary(ExportType::Jpeg), tiff);
    // A second dictionary for TIFF equals the first, so making the one for JPEG in between left
    // nothing behind in the preset they share.
    EXPECT_EQ(dictionary(ExportType::Tiff), tiff);
}

TEST_F(Configuration, PresetsAreReadAndMended)
{
    // Each text is a piece of the log that shows one rule. An empty preset has its own defaults,
    // type 2 and 16-Bit, not those of the application. A quality of 900 becomes 100, -3 becomes 1,
    // and "best" becomes 90. The unknown format PNG is dropped, and KLAR turns Hard into Soft.
    // "TRUE" counts as false, since case matters.
    const std::pair<QByteArray, const char*> cases[] = {
        {"", "2\n Jpeg quality: 90"},
        {"", "16-Bit\n Output File Formats: DNG"},
        {"<method>NeoKLAR QM2s</method><format_jpg_quality>95</format_jpg_quality>", "4\n Jpeg quality: 95"},
        {"<method>Magic</method><format_jpg_quality>best</format_jpg_quality>", "2\n Jpeg quality: 90"},
        {"<format_jpg_quality>900</format_jpg_quality>", "Jpeg quality: 100\n"},
        {"<format_jpg_quality>-3</format_jpg_quality>", "Jpeg quality: 1\n"},
        {"<format>TIFF</format><format>PNG</format><format>JPG</format>", "Formats: JPEG+TIFF\n"},
        {"<tiff_quality>8-bitCompressed</tiff_quality>", "Tiff quality: 8-Bit Compressed"},
        {"<lens_softness>Hard</lens_softness>", "Lens Softness: Hard"},
        {"<method>KLAR</method><lens_softness>Hard</lens_softness>", "Lens Softness: Soft"},
        {"<lens_distortion>TRUE</lens_distortion>", "Lens Distortion: false"},
    };
    const TestSupport::LogCapture log;
    for (const auto& [children, expected] : cases)
        EXPECT_THAT(LogDetail::join(presetFrom(children)), HasSubstr(expected)) << children.toStdString();
    // The entry gives the path and line of the malformed file, so that a user can find the
    // mistake.
    EXPECT_TRUE(log.contains("is not well-formed XML, so none of its presets is offered: "
                             + CStorageLocation::presetsFilesPath() + "/broken.xml, line 1"));

    // The file manager's menu offers nothing of a file so large either.
    const QString huge = CStorageLocation::presetsFilesPath() + "/huge.xml";
    // The preset is sound and only spaces follow it, 16 << 20 = 16,777,216 of them, so the size
    // alone is what keeps it out.
    TestSupport::writeFile(huge,
                           R"(<presets><preset group="Huge" title="Fine"/></presets>)" + QByteArray(16 << 20, ' '));
    EXPECT_FALSE(PresetManager("Huge Fine").hasProcessingConfig());
    EXPECT_TRUE(log.contains("bytes, so none of its presets is offered: " + huge));

    // Nor of one nested so deep that reading it would hold up the launch, far longer at its largest; also where an
    // element's name has a prefix that no namespace declares, which is well-formed to a reader that takes names whole.
    constexpr int kLevels = 20'000;
    for (const auto& [name, notes] : {std::pair("deep.xml", "notes"), std::pair("prefixed.xml", "my:notes")}) {
        const QString deep = CStorageLocation::presetsFilesPath() + '/' + name;
        // The preset stands complete before the deep part, so a reader that stopped at the nesting
        // could still offer it. The file has to be refused as a whole.
        TestSupport::writeFile(deep, R"(<presets><preset group="Deep" title="Fine"/><)" + QByteArray(notes) + '>'
                                         + QByteArray("<a>").repeated(kLevels) + QByteArray("</a>").repeated(kLevels)
                                         + "</" + notes + "></presets>");
        EXPECT_FALSE(PresetManager("Deep Fine").hasProcessingConfig()) << name;
        EXPECT_TRUE(log.contains("levels deep, so none of its presets is offered: " + deep)) << name;
    }

    // Nor of one that declares entities, which would be expanded anew at each reference; a document type that only
    // names the document element or its external definition is no harm.
    const struct
    {
        // The title also goes into the file name and the preset's name, so each case is looked up
        // and found in the log on its own.
        const char* title;
        const char* doctype;
        bool loads;
    } doctypes[] = {
        {"Named", "<!DOCTYPE presets>", true},
        {"External", R"(<!DOCTYPE presets SYSTEM "presets.dtd">)", true},
        {"Entity", R"(<!DOCTYPE presets [<!ENTITY t "x">]>)", false},
        {"Parameter", R"(<!DOCTYPE presets [<!ENTITY % t "x">]>)", false},
    };
    for (const auto& [title, doctype, loads] : doctypes) {
        const QString typed = CStorageLocation::presetsFilesPath() + "/typed-" + title + ".xml";
        TestSupport::writeFile(
            typed, QString("%1<presets><preset group=\"Typed\" title=\"%2\"/></presets>").arg(doctype, title).toUtf8());
        EXPECT_EQ(PresetManager(QString("Typed ") + title).hasProcessingConfig(), loads) << title;
        // The log must name the file exactly when it is refused, so a document type that does no
        // harm causes no entry.
        EXPECT_EQ(log.contains("declares entities in its document type, so none of its presets is offered: " + typed),
                  !loads)
            << title;
    }
    // All the refused files still lie in the folder, and the good preset among them is offered as
    // before.
    EXPECT_TRUE(PresetManager("Studio Fine").hasProcessingConfig());
}

// Group and title are joined with a space, so "a b" with "c" and "a" with "b c" both give "a b c".
// The group, where it is given, settles which one is meant.
TEST_F(Configuration, PresetsWhoseGroupsAndTitlesJoinToOneNameAreToldApartByTheirGroup)
{
    TestSupport::writeFile(CStorageLocation::presetsFilesPath() + "/one.xml",
                           R"(<presets><preset group="a b" title="c"><method>Norv</method></preset></presets>)");
    TestSupport::writeFile(CStorageLocation::presetsFilesPath() + "/two.xml",
                           R"(<presets><preset group="a" title="b c"><method>KLAR</method></preset>)"
                           R"(<preset group="Studio" title="Fine"><method>NeoKLAR QM</method></preset>)"
                           R"(<preset group="Mine" title="Not BrisaPresetLastUsed"><method>Norv</method></preset>)"
                           R"(</presets>)");
    // The group has three forms. A name must match exactly, so "" finds nothing here; no value
    // means that any group will do, as long as just one fits. No method stands for no preset
    // found.
    const struct
    {
        const char* name;
        std::optional<QString> group;
        std::optional<ProcessingOptions> method;
    } cases[] = {
        {"a b c", "a b", ProcessingOptions::Norv},
        {"a b c", "a", ProcessingOptions::Klar},
        {"a b c", "", std::nullopt},
        {"a b c", std::nullopt, std::nullopt},
        {"Studio Fine", std::nullopt, ProcessingOptions::NeoKlarQM},
        {"Studio Fine", "Studio", ProcessingOptions::NeoKlarQM},
        {"Studio Fine", "Studio Fine", std::nullopt},
        // The word for the last saved settings, in a title that the menu names with its group.
        {"Mine Not BrisaPresetLastUsed", "Mine", ProcessingOptions::Norv},
        {"Mine Not BrisaPresetLastUsed", std::nullopt, ProcessingConfig().processingType},
        {" BrisaPresetLastUsed", std::nullopt, ProcessingConfig().processingType},
    };
    for (const auto& [name, group, method] : cases) {
        const PresetManager presets(name, group);
        const std::optional<ProcessingConfig> config = presets.processingConfig();
        EXPECT_EQ(config ? std::optional(config->processingType) : std::nullopt, method)
            << name << " in " << group.value_or("no group").toStdString();
        // Both questions must have the same answer, so a caller may ask for either.
        EXPECT_EQ(presets.hasProcessingConfig(), method.has_value()) << name;
    }

    const TestSupport::LogCapture log;
    EXPECT_FALSE(PresetManager("a b c").processingConfig());
    // The groups are listed in sorted order and not in that of the files, where "a b" comes first.
    EXPECT_TRUE(log.contains(R"(Presets of several groups are named a b c: "a", "a b". None of them is run)"));
}

TEST_F(Configuration, APresetFileThatIsANamedPipeIsNotWaitedOn)
{
    // The folder's listing passes over a pipe in it, but not over a link to one.
    const TestSupport::PipeNobodyWrites inside(CStorageLocation::presetsFilesPath() + "/inside.xml");
    // Opening a pipe for reading normally blocks until someone writes to it. Nobody does here, so
    // a careless open would hang the start of the program.
    const TestSupport::PipeNobodyWrites elsewhere(TestSupport::newScratchDir() + "/pipe");
    const QString link = CStorageLocation::presetsFilesPath() + "/link.xml";
    ASSERT_TRUE(QFile::link(elsewhere.path(), link));
    const TestSupport::LogCapture log;
    // A sound preset in the same folder is still read, past the pipe and the link.
    EXPECT_EQ(presetFrom("<method>Norv</method>").processingType, ProcessingOptions::Norv);
    EXPECT_TRUE(log.contains("Cannot open preset file for reading: " + link));
    EXPECT_FALSE(inside.heldAReader());
    // It is not enough that reading went on: neither pipe may have been opened by a reader at any
    // time.
    EXPECT_FALSE(elsewhere.heldAReader());
}

TEST_F(Configuration, ShippedPresetsFillTheFolderAndLeaveTheUsersFiles)
{
    // The user made the folder for a preset of their own and changed a shipped one before the first start.
    const QDir folder(CStorageLocation::presetsFilesPath());
    // The folder exists before the installation, so its mere presence must not be taken as a sign
    // that the presets are there already.
    ASSERT_TRUE(folder.mkpath("."));
    const auto presetFile = [](const char* group, const char* method, const char* format) {
        return QString("<presets><preset group=\"%1\" title=\"Fine\"><method>%2</method><format>%3</format>"
                       "<format_jpg_quality>90</format_jpg_quality><tiff_quality>16-bit</tiff_quality>"
                       "</preset></presets>")
            .arg(group, method, format)
            .toUtf8();
    };
    const QByteArray changed = presetFile("Norv", "Norv", "TIFF");
    TestSupport::writeFile(folder.filePath("Studio.xml"), presetFile("Studio", "KLAR", "JPG"));
    // Has the name of a shipped file but other content, by which the test can tell whether it was
    // overwritten.
    TestSupport::writeFile(folder.filePath("Norv.xml"), changed);

    const TestSupport::LogCapture log;
    PresetManager::installShippedPresets();
    // Four methods and three formats: each of the twelve shipped presets must load and give
    // exactly the method and format in its name.
    for (const QString method : {"KLAR", "NeoKLAR", "NeoKLAR QM", "NeoKLAR QM2s"}) {
        for (const QString format : {"DNG", "JPEG", "TIFF"}) {
            const ProcessingConfig config = PresetManager(method + ' ' + format).processingConfig().value();
            EXPECT_EQ(processingOptionToString(config.processingType), method);
            EXPECT_EQ(Utils::exportTypeToString(config.outputFormats), format);
        }
    }
    EXPECT_FALSE(log.contains("will be used"));
    EXPECT_FALSE(log.contains("Cannot install"));
    EXPECT_TRUE(PresetManager("Studio Fine").hasProcessingConfig());
    EXPECT_EQ(TestSupport::readFile(folder.filePath("Norv.xml")), changed);
    EXPECT_TRUE(PresetManager("Norv Fine").hasProcessingConfig());
    // The shipped file would have brought this preset; as the user's own Norv.xml stays in place,
    // it is missing.
    EXPECT_FALSE(PresetManager("Norv JPEG").hasProcessingConfig());
    // Studio.xml, Norv.xml and four files more. Hidden files are counted too, so nothing temporary
    // may be left from the installation.
    EXPECT_EQ(folder.entryList(QDir::Files | QDir::Hidden).size(), 6);

    PresetManager lastUsed(" BrisaPresetLastUsed");
    EXPECT_EQ(lastUsed.processingConfig(), ProcessingConfig());
    lastUsed.clearPresetName();
    // With its name cleared, the manager no longer stands for the last used settings and gives no
    // configuration.
    EXPECT_FALSE(lastUsed.processingConfig());
}

TEST_F(Configuration, TimeEstimatesLearnFromRuns)
{
    using Estimates = CProcessingEstimationManager;
    const ExportTypes formats = {ExportType::Dng, ExportType::Jpeg};
    // Norv has no runs in this test, so these are the estimates from before any measurement.
    const auto firstEstimate = [](const ExportTypes& formats) {
        return Estimates::calculateAvgTimeInSecForMpx(12, ProcessingOptions::Norv, formats);
    };
    EXPECT_GT(firstEstimate({ExportType::Jpeg}), 0);
    // The time for several formats is the sum of the times for each.
    EXPECT_DOUBLE_EQ(firstEstimate(formats), firstEstimate({ExportType::Dng}) + firstEstimate({ExportType::Jpeg}));

    // A run of 0 seconds teaches nothing and must not count as data.
    Estimates::updateStoredMpxProcessingStatistic(24, 0, ProcessingOptions::NeoKlarQM, formats);
    EXPECT_FALSE(Estimates::isProcessingDataAvailable(ProcessingOptions::NeoKlarQM, formats));
    Estimates::updateStoredMpxProcessingStatistic(24, 48, ProcessingOptions::NeoKlarQM, formats);
    Estimates::updateStoredMpxProcessingStatistic(12, 36, ProcessingOptions::NeoKlarQM2s, formats);
    // 24 + 12 = 36 megapixels: NeoKLAR QM and QM2s share one statistic, kept for each set of
    // formats.
    EXPECT_EQ(CSettings().value("ProcessingEstimationRawNeoKlarQMCountMPXJPEG+DNG").toDouble(), 36);

    // 6000 x 3000 pixels are 18 megapixels, so two such images are 36. The statistic holds 48 + 36
    // = 84 seconds for 36 megapixels, which is the total expected here.
    BatchImage image{.sourcePath = "a", .config = {}, .size = {6000, 3000}};
    image.config.outputFormats = formats;
    EXPECT_DOUBLE_EQ(Estimates::calculateTotalTimeInSec({image, image}), 84);
    // A number that is no processing type gives 0 and not a guess.
    EXPECT_EQ(Estimates::calculateAvgTimeInSecForMpx(1, static_cast<ProcessingOptions>(5), formats), 0);

    // 3725 = 3600 + 2 x 60 + 5. The smaller units are kept even when they are 0, as in 1m0s.
    for (const auto& [seconds, text] : {std::pair{59, "59s"}, {60, "1m0s"}, {3725, "1h2m5s"}})
        EXPECT_EQ(Estimates::formatDuration(seconds), text);
}

TEST_F(Configuration, DamagedTimeStatisticsCountAsNoneAndAreMeasuredAnew)
{
    using Estimates = CProcessingEstimationManager;
    const ExportTypes formats = {ExportType::Tiff};
    const QString count = "ProcessingEstimationRawKlarCountMPXTIFF";
    const QString average = "ProcessingEstimationRawKlarAvgTimePerMPXTIFF";
    // Taken before anything is stored, so it is the value that each damaged statistic must fall
    // back to.
    const double seed = Estimates::calculateAvgTimeInSecForMpx(10, ProcessingOptions::Klar, formats);
    ASSERT_GT(seed, 0);

    // A stored count or average that no run could have written: each made the window say 0s, a negative time, or
    // (not a number, infinite) whatever the conversion to whole seconds gave, as a measured estimate.
    for (const auto& [storedCount, storedAverage] : {std::pair<QVariant, QVariant>{12.0, "fast"},
                                                     {12.0, -0.5},
                                                     {12.0, 0.0},
                                                     {12.0, "nan"},
                                                     {12.0, "inf"},
                                                     {12.0, 1e300},
                                                     {-12.0, 0.5},
                                                     {"nan", 0.5},
                                                     {"many", 0.5}}) {
        SCOPED_TRACE((storedCount.toString() + " MP at " + storedAverage.toString() + " s/MP").toStdString());
        // Both values are set anew in every round, since the round before ended with a good
        // measurement.
        CSettings().setValue(count, storedCount);
        CSettings().setValue(average, storedAverage);
        EXPECT_FALSE(Estimates::isProcessingDataAvailable(ProcessingOptions::Klar, formats));
        EXPECT_DOUBLE_EQ(Estimates::calculateAvgTimeInSecForMpx(10, ProcessingOptions::Klar, formats), seed);

        Estimates::updateStoredMpxProcessingStatistic(12, 6, ProcessingOptions::Klar, formats);
        EXPECT_TRUE(Estimates::isProcessingDataAvailable(ProcessingOptions::Klar, formats));
        // 12 megapixels in 6 seconds make 0.5 seconds each, so 10 take 5. Any trace of the damaged
        // count or average would shift this.
        EXPECT_DOUBLE_EQ(Estimates::calculateAvgTimeInSecForMpx(10, ProcessingOptions::Klar, formats), 5);
    }
}

TEST_F(Configuration, SizeEstimatesFollowTheSaveOptions)
{
    using namespace SizeEstimationUtils;
    constexpr auto method = ProcessingOptions::NeoKlar;
    // At quality 1 there is no estimate, which an empty range stands for.
    EXPECT_EQ(getEstimatedFilesizeJPEG(24, method, 1), SizeRange());
    EXPECT_LT(getEstimatedFilesizeJPEG(24, method, 50), getEstimatedFilesizeJPEG(24, method, 100));
    // 24 million pixels with three channels of one byte make 72 million bytes, and two bytes a
    // channel make twice that. The tolerance leaves room for what the file holds besides the
    // pixels.
    EXPECT_NEAR(getEstimatedFilesizeTIFF(24, method, TiffQuality::Bits8).first, 72e6, 4e6);
    EXPECT_NEAR(getEstimatedFilesizeTIFF(24, method, TiffQuality::Bits16).first, 144e6, 8e6);
    // No exact figure is set for DNG; it only has to grow with the number of pixels.
    EXPECT_LT(getEstimatedFilesizeDNG(12, method), getEstimatedFilesizeDNG(24, method));
}
