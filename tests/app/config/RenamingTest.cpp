/*
 * Checks how file names are made from tag patterns and how the list of patterns is stored. The tag
 * tests build the data of a photograph, with or without metadata, and compare the text that comes
 * out. The preset tests first point the preferences at a scratch folder, then use short-lived
 * models that share the presets file there and the saved choice. Without a file a model starts
 * with four presets, so added ones begin at row 4.
 */
#include "Photos.h"
#include "app/config/RenamingPresetsModel.h"
#include "app/config/RenamingTags.h"
#include "app/config/SavedSettings.h"
#include "support/Files.h"
#include "support/LogCapture.h"
#include "support/Preferences.h"

#include <gmock/gmock.h>

using namespace FileRenamingTagConvertor;
using TestSupport::newScratchDir;

namespace {

QString text(const RenamingPresetsModel& model, int row, int role)
{
    return model.index(row).data(role).toString();
}

} // namespace

TEST(RenamingTags, EveryTagGivesItsValue)
{
    // The %1 in the title must come out as written; a QString::arg applied after the title was put
    // in would replace it.
    const std::string properties = R"(
        <dc:creator><rdf:Seq><rdf:li>Ann</rdf:li><rdf:li>Bob</rdf:li></rdf:Seq></dc:creator>
        <dc:subject><rdf:Bag><rdf:li>sea</rdf:li></rdf:Bag></dc:subject>
        <dc:title><rdf:Alt><rdf:li xml:lang="x-default">Été %1</rdf:li></rdf:Alt></dc:title>
        <dc:description><rdf:Alt><rdf:li xml:lang="x-default">Calm</rdf:li></rdf:Alt></dc:description>
        <dc:rights><rdf:Alt><rdf:li xml:lang="x-default">(c) Ann</rdf:li></rdf:Alt></dc:rights>
        <xmpRights:UsageTerms><rdf:Alt><rdf:li xml:lang="x-default">Ask</rdf:li></rdf:Alt></xmpRights:UsageTerms>
        <xmp:Rating>4</xmp:Rating> <xmp:CreatorTool>Firmware 2</xmp:CreatorTool>
        <xmpMM:PreservedFileName>DSC_0815.v2.NEF</xmpMM:PreservedFileName>
        <photoshop:AuthorsPosition>Chief</photoshop:AuthorsPosition> <photoshop:Credit>Agency</photoshop:Credit>
        <photoshop:CaptionWriter>Cy</photoshop:CaptionWriter> <photoshop:Headline>News</photoshop:Headline>
        <photoshop:Country>Spain</photoshop:Country> <photoshop:State>Galicia</photoshop:State>
        <photoshop:Instructions>Hold</photoshop:Instructions> <photoshop:Source>Archive</photoshop:Source>
        <photoshop:TransmissionReference>J7</photoshop:TransmissionReference>
        <Iptc4xmpCore:IntellectualGenre>Feature</Iptc4xmpCore:IntellectualGenre>
        <Iptc4xmpCore:CountryCode>ES</Iptc4xmpCore:CountryCode> <Iptc4xmpCore:Location>Pier</Iptc4xmpCore:Location>
        <Iptc4xmpCore:Scene><rdf:Bag><rdf:li>011900</rdf:li></rdf:Bag></Iptc4xmpCore:Scene>
        <Iptc4xmpCore:CreatorContactInfo Iptc4xmpCore:CiAdrExtadr="1 Rue" Iptc4xmpCore:CiAdrCity="Lyon"
            Iptc4xmpCore:CiAdrRegion="Rhône" Iptc4xmpCore:CiAdrPcode="69001" Iptc4xmpCore:CiAdrCtry="France"
            Iptc4xmpCore:CiTelWork="555" Iptc4xmpCore:CiUrlWork="ann.example"/>)";
    // The name ends in -2, yet its number suffix is 0042; the preserved name DSC_0815.v2.NEF
    // likewise gives 0815.
    const QString photo = makePhoto(
        newScratchDir() + "/Coast/IMG_0042-2.dng", properties,
        {.exposureBias = -0.5, .date = "2024:03:05 14:07:09", .exposureProgram = 1, .meteringMode = 3, .flash = 1});
    // The 7 is the sequence number, which the sequence tags pad to their own width: 00007 for five
    // digits, 7 for one.
    const FileDataForConversion data(QFileInfo(photo), "NeoKLAR", 7);

    // Names are split at spaces and results joined with |, so both sides of a row must keep the
    // same order.
    const std::pair<const char*, const char*> cases[] = {
        {"filename filenameNumberSuffix filenameWithExt folderName", "IMG_0042-2|0042|IMG_0042-2-dng|Coast"},
        {"originalFilename originalFilenameNumberSuffix processingMethod", "DSC_0815.v2|0815|Arvo_NeoKLAR"},
        {"sequence00001 sequence0001 sequence001 sequence01 sequence1", "00007|0007|007|07|7"},
        {"dateDD dateMM dateMon dateMonth dateMonthDDYYYY", "05|03|Mar|March|March 05, 2024"},
        {"dateYY dateYYMMDD dateYYYY dateYYYYMMDD", "24|240305|2024|20240305"},
        {"hourHH minuteMM secondSS timeHHMMSS", "14|07|09|14-07-09"},
        {"cameraMaker cameraModel lens dimension", "Testmaker|Test Camera|Test Lens 35mm|192x128"},
        {"exposure exposureBias focalLength fNumber iso rating", "0.008|-0.5|35|4|200|4"},
        {"creator subject scene creatorJobTitle", "(Ann, Bob)|(sea)|(011900)|Chief"},
        {"address city state postalCode country phone website", "1 Rue|Lyon|Rhône|69001|France|555|ann.example"},
        {"location stateImage countryImage ISOCountryCode", "Pier|Galicia|Spain|ES"},
        {"title headline description descriptionWriter intellectualGenre", "Été %1|News|Calm|Cy|Feature"},
        {"jobIdentifier instructions source creditLine", "J7|Hold|Archive|Agency"},
        {"copyrightNotice rightsUsageTerms", "(c) Ann|Ask"},
    };
    for (const auto& [names, expected] : cases) {
        QStringList values;
        for (const QString& name : QString(names).split(' '))
            values.append(tagValue("<tag_" + name + ">", data));
        EXPECT_EQ(values.join('|'), expected);
    }

    // The wording of the remaining ones is the engine's.
    EXPECT_EQ(tokensData().size(), 65);
    // The rows above name 61 tags; of the others this loop asks just that they give some text. A
    // new tag breaks the count of 65 until that is raised.
    for (const QString& tag : tokensData().keys())
        EXPECT_NE(tagValue(tag, data), "") << tag.toStdString();
}

TEST(RenamingTags, ConversionNeverFailsAndGivesAPlainName)
{
    // This file is not written, so there is no metadata. The number 123456 is wider than the three
    // digits of sequence001 and must not be cut.
    const FileDataForConversion withoutMetadata(QFileInfo(newScratchDir() + "/%2 photo.cr3"), "KLAR", 123456);
    const TestSupport::LogCapture log;
    // Without metadata the date and text tags give their display names, while dimension and iso
    // give zeros. The unknown tag_GPS vanishes, but tag_sequence2 and TAG_iso are not taken for
    // tags, and their brackets become underscores. In ../a:b the dots, the slash and the colon
    // become one underscore each, as do the four control characters after it. The NUL is added as
    // a QChar because a string literal would end there.
    const std::pair<QString, const char*> cases[] = {
        {"", ""},
        {"<tag_filenameWithExt>", "%2 photo-cr3"},
        {"<tag_dateYYYYMMDD>-<tag_creator>-<tag_originalFilename>", "Date (YYYYMMDD)-Creator-Original Filename"},
        {"<tag_dimension> <tag_iso> <tag_sequence001>", "0x0 0 123456"},
        {"a<tag_GPS>b<tag_sequence2><TAG_iso>", "ab_tag_sequence2__TAG_iso_"},
        {QString("../a:b") + QChar(0) + "\x01\x7f\n", "___a_b____"},
        // A name that begins with a dot would be hidden.
        {".<tag_filename>.", "_%2 photo."},
        // Marks that turn text around, or break it, would show a name other than the file's: "x<RLO>gpj.dng" reads
        // as a JPEG. A joiner, which emoji and some scripts need, shows nothing of its own.
        {QString::fromUtf16(u"x\u202Egpj\u2066b\u200F\u2028c\u200Dd"), "x_gpj_b__c\u200Dd"},
    };
    for (const auto& [pattern, expected] : cases)
        EXPECT_EQ(convert(withoutMetadata, pattern), expected);
    // Here the dots come from the tag's value, so cleaning the pattern alone would not be enough.
    EXPECT_EQ(convert(FileDataForConversion(QFileInfo(newScratchDir() + "/..x.cr3"), "KLAR", 1), "<tag_filename>"),
              "__x");
    const QStringList lines = log.lines().filter("FileRenamingTagConvertor::getShotDateTimeDataInFormat: ");
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_THAT(lines.first().toStdString(),
                testing::MatchesRegex(".*: ASSERT_X_RETURN_VALUE in RenamingTags.cpp line [0-9]+:Metadata is null"));

    EXPECT_EQ(tokensToDisplayText("<tag_filename>:<tag_GPS>"), "Filename:");
}

TEST(RenamingPresets, EditsAreShownAndOnlyChangesAreSaved)
{
    TestSupport::usePreferences({{"RenamingPresets/PathToFileRenamingPresets", newScratchDir() + "/not/yet"}});
    const QString file = RenamingPresetsModel::presetsFilePath();
    {
        RenamingPresetsModel model;
        ASSERT_EQ(model.rowCount(), 4);
        model.updateTempData(1);
        model.setTempPattern("x");
        EXPECT_EQ(text(model, 1, Qt::DisplayRole), "File Name-Sequence(001) (edited)");
        EXPECT_EQ(text(model, 1, Qt::UserRole), "x");
        // A second call loads the stored pattern of the row again and so drops the edit.
        model.updateTempData(1);
        EXPECT_EQ(text(model, 1, Qt::UserRole), "<tag_filename>-<tag_sequence001>");
    }
    EXPECT_FALSE(QFileInfo::exists(file));

    // Returns the row of the new preset. The model ends with this statement, so later ones can
    // find the preset only on disk.
    EXPECT_EQ(RenamingPresetsModel().addPreset("Mine", "<tag_iso>", false), 4);
    {
        const RenamingPresetsModel reader;
        EXPECT_TRUE(reader.isPresetDefault(reader.index(3)));
        EXPECT_FALSE(reader.isPresetDefault(reader.index(4)));
        // The reader still holds five presets when this one is added. If it wrote its list on
        // being destroyed, the count below would be five and not six.
        RenamingPresetsModel().addPreset("Added meanwhile", "y", false);
    }
    EXPECT_EQ(RenamingPresetsModel().rowCount(), 6);

    saveRenamingPresetIndex(4);
    EXPECT_EQ(savedNamingConfig(RenamingPresetsModel()).pattern, "<tag_iso>");
    // Row 40 is past the end, so the pattern falls back to date and file name. With renaming
    // disabled it is the bare file name.
    saveRenamingPresetIndex(40);
    EXPECT_EQ(savedNamingConfig(RenamingPresetsModel()).pattern, "<tag_dateYYYYMMDD>-<tag_filename>");
    saveRenamingEnabled(false);
    EXPECT_EQ(savedNamingConfig(RenamingPresetsModel()).pattern, "<tag_filename>");
}

TEST(RenamingPresets, TheSavedChoiceKeepsItsPresetWhenAnotherInstanceDeletesOne)
{
    // The batch renaming's editor has presets of its own, apart from the panel that saved the choice. Where the chosen
    // preset goes, the choice is the one before, as the editor shows it.
    const std::pair<int, const char*> cases[] = {{4, "<tag_iso>"}, {6, "<tag_iso>"}, {5, "<tag_hourHH>"}};
    // The presets added below take rows 4, 5 and 6, and row 5 is chosen. Removing row 4 moves the
    // chosen preset up to row 4, so the saved index must move with it. Removing row 6 changes
    // nothing, and removing row 5 leaves row 4, the hourHH pattern.
    for (const auto& [removed, chosen] : cases) {
        TestSupport::usePreferences({{"RenamingPresets/PathToFileRenamingPresets", newScratchDir()}});
        {
            RenamingPresetsModel panel;
            panel.addPreset("Mine", "<tag_hourHH>", false);
            panel.addPreset("In use", "<tag_iso>", false);
            panel.addPreset("Later", "<tag_lens>", false);
        }
        saveRenamingPresetIndex(5);
        {
            RenamingPresetsModel batchRenaming;
            batchRenaming.removePattern(batchRenaming.index(removed));
        }
        EXPECT_EQ(savedNamingConfig(RenamingPresetsModel()).pattern, chosen) << removed;
    }
}

TEST(RenamingPresets, BadFilesAndFailedSavesLoseNothing)
{
    const QString folder = newScratchDir() + "/presets";
    TestSupport::usePreferences({{"RenamingPresets/PathToFileRenamingPresets", folder}});
    // A plain file in the folder's place makes the first save fail.
    TestSupport::writeFile(folder);
    RenamingPresetsModel model;
    model.removePattern(model.index(0));
    model.saveIfModified();
    QFile::remove(folder);
    // The failed save must have left the model marked as modified, or this one would write nothing
    // and the count would be 4 instead of 4 - 1 = 3.
    model.saveIfModified();
    EXPECT_EQ(RenamingPresetsModel().rowCount(), 3);

    // An empty list and broken JSON both give the four presets of a fresh start; in the third file
    // the number and the string are skipped, which leaves one. Loading must not change the file.
    const std::pair<QByteArray, int> files[] = {{"[]", 4}, {"{", 4}, {R"([1, {"Pattern": "p"}, "x"])", 1}};
    for (const auto& [content, rows] : files) {
        TestSupport::writeFile(RenamingPresetsModel::presetsFilePath(), content);
        EXPECT_EQ(RenamingPresetsModel().rowCount(), rows);
        EXPECT_EQ(TestSupport::readFile(RenamingPresetsModel::presetsFilePath()), content);
    }

    // A save replaces a file that gives presets, or none by being an empty list; one that cannot be read is kept.
    for (const QByteArray content : {"[]", "{", R"([1, {"Pattern": "p"}, "x"])", "[1]"}) {
        TestSupport::writeFile(RenamingPresetsModel::presetsFilePath(), content);
        // The row of the added preset plus one is the number of rows to expect: 4 + 1 = 5 for the
        // empty list, 1 + 1 = 2 for the mixed one.
        const int rows = RenamingPresetsModel().addPreset("Mine", "<tag_iso>", false) + 1;
        EXPECT_EQ(RenamingPresetsModel().rowCount(), rows) << content.constData();
        const QStringList aside = QDir(folder).entryList({"RenamingPresets-unreadable-*.json"});
        // The list [1] parses but holds no preset, so it is set aside like broken JSON and not
        // overwritten.
        const bool unreadable = content == "{" || content == "[1]";
        ASSERT_EQ(aside.size(), unreadable ? 1 : 0) << content.constData();
        if (unreadable) {
            EXPECT_EQ(TestSupport::readFile(QDir(folder).filePath(aside[0])), content);
            QFile::remove(QDir(folder).filePath(aside[0]));
        }
    }
}

TEST(RenamingPresets, AFileThatIsANamedPipeIsNotWaitedOn)
{
    TestSupport::usePreferences({{"RenamingPresets/PathToFileRenamingPresets", newScratchDir()}});
    // Opening a pipe for reading normally blocks until someone opens it for writing, so the model
    // has to look at the kind of file first, or this test would hang.
    const TestSupport::PipeNobodyWrites pipe(RenamingPresetsModel::presetsFilePath());
    const TestSupport::LogCapture log;
    EXPECT_EQ(RenamingPresetsModel().rowCount(), 4);
    EXPECT_TRUE(log.contains("Can't read from the renaming preset file: " + pipe.path()
                             + " with error: it is not a regular file"));
    EXPECT_FALSE(pipe.heldAReader());
}
