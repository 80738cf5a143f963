/*
 * Checks which file names processed photographs get and which files already on disk may be
 * replaced or are recognised as earlier outputs. The tests write real photographs and JPEG outputs
 * with XMP metadata into scratch folders, pass batches of source and configuration to FileNaming,
 * and compare the paths that come back; some call OutputNamer or OutputPath directly to test one
 * rule alone. Where a modal dialog is expected, its answer must be queued before the call that
 * opens it, because that call returns only once the dialog is closed.
 */
#include "Photos.h"
#include "app/config/DestinationSettings.h"
#include "app/config/FileNaming.h"
#include "app/config/MetadataLoading.h"
#include "app/config/NamingBehaviorPrompt.h"
#include "app/config/OutputNamer.h"
#include "app/config/ProcessedOutputs.h"
#include "app/config/XTransImagesMessageBox.h"
#include "support/Files.h"
#include "support/Look.h"
#include "support/Preferences.h"

#include <QCheckBox>
#include <QImage>

#include <gmock/gmock.h>

#include <unistd.h>

using Arvo::ExportType;
using TestSupport::newScratchDir;
using TestSupport::writeFile;

namespace {

constexpr auto Unique = NamingBehavior::UniqueNames;
constexpr auto Overwrite = NamingBehavior::Overwrite;

// The folder decides the kind of destination: an absolute path becomes a custom folder, while a
// relative one such as "Arvo" becomes a subfolder, so that /x/a.dng gets its output in /x/Arvo.
// The output formats keep their defaults unless the test sets them.
ProcessingConfig configFor(const QString& folder, const QString& pattern, NamingBehavior behavior)
{
    ProcessingConfig config;
    config.outputDirType = QDir::isAbsolutePath(folder) ? OutputDirType::CustomFolder : OutputDirType::Subfolder;
    config.outputDir = folder;
    config.namingConfig = {true, pattern, behavior};
    return config;
}

// Queues a click for a dialog that is not open yet. The zero timer fires once an event loop runs,
// which is the dialog's own loop, so call this directly before the code that opens the dialog. A
// dialog with a button of that object name must come up, since neither pointer is checked.
void answerNextDialog(const QString& buttonName, const std::function<void(QWidget&)>& before = {})
{
    // Captures by value, because the timer fires after this function has returned and its
    // arguments are gone.
    QTimer::singleShot(0, [=] {
        QWidget* dialog = QApplication::activeModalWidget();
        // Runs ahead of the click, while the dialog's labels and check boxes can still be read or
        // changed.
        if (before)
            before(*dialog);
        dialog->findChild<QAbstractButton*>(buttonName)->click();
    });
}

// Writes a small JPEG that carries the metadata by which an output is recognised: the name of its
// raw file, the program that wrote it and the shooting time. The path must end in .jpg, as the
// image format follows from the suffix and the metadata is spliced in as a JPEG segment.
QString writeOutput(const QString& path, const std::string& source, const std::string& software,
                    const std::string& shotAt = {})
{
    QDir().mkpath(QFileInfo(path).path());
    QImage(8, 8, QImage::Format_RGB32).save(path);
    // In a JPEG, an XMP segment starts with this namespace text and a closing null byte. The null
    // is added separately because constructing a QByteArray from a literal stops at the first
    // null.
    const QByteArray segment =
        QByteArray("http://ns.adobe.com/xap/1.0/") + '\0'
        + xmpPacket("<crs:RawFileName>" + source + "</crs:RawFileName><xmp:CreatorTool>" + software
                    + "</xmp:CreatorTool><photoshop:DateCreated>" + shotAt + "</photoshop:DateCreated>")
              .c_str();
    // The marker FFE1 is followed by a two-byte length that counts itself but not the marker. A
    // segment of 300 bytes gives 302, which is 12e in hexadecimal, padded to 012e; without the
    // padding fromHex would yield the wrong bytes.
    const QByteArray header =
        QByteArray::fromHex("ffe1" + QByteArray::number(segment.size() + 2, 16).rightJustified(4, '0'));
    // Offset 2 lies just behind the two-byte start-of-image marker, which has to stay first in the
    // file.
    return writeFile(path, TestSupport::readFile(path).insert(2, header + segment));
}

// GoogleTest constructs this fixture anew for each test, so each has its own root and nothing one
// test writes there can clash with the names of another.
class OutputNamesTest : public testing::Test
{
protected:
    OutputNamesTest() { TestSupport::usePreferences(); }

    const QString root = newScratchDir();
};

} // namespace

TEST_F(OutputNamesTest, ClashesGetAnIndexAboveTheHighest)
{
    // Another extension is no clash, so A.tif leaves A.jpg free. Once a name is taken, the next
    // index is one above the highest found, not the first gap: A.jpg with A-5.jpg gives A-6.jpg. A
    // name at the end of a longer one counts too, so xA-7.jpg leads to A-8.jpg. Indexes may exceed
    // 32 bits, and brackets or dots in a name are matched literally.
    const struct
    {
        QString name;
        NamingBehavior behavior;
        // Under Unique these files count as clashes. Under Overwrite they do not raise the index:
        // with A-5.jpg on disk and A.jpg reserved, the result is A-2.jpg.
        QStringList onDisk;
        // Paths promised to other outputs. They count under both behaviors and by file name alone:
        // /queued/A.jpg blocks A.jpg although the case runs in a different folder.
        QStringList reserved;
        QString expected;
    } cases[] = {
        {"A", Unique, {"A.tif", "A.jpg.xmp"}, {}, "A.jpg"},
        {"A", Unique, {"A.jpg"}, {}, "A-2.jpg"},
        {"A", Unique, {"A.jpg", "A-5.jpg"}, {}, "A-6.jpg"},
        {"A", Unique, {"A-2.jpg"}, {"/queued/A.jpg"}, "A-3.jpg"},
        {"A", Unique, {"OLD_A.jpg"}, {}, "A-2.jpg"},
        {"A", Unique, {"A-2.jpg.jpg", "xA-7.jpg"}, {}, "A-8.jpg"},
        {"1_iso1600", Unique, {"11_iso1600.jpg"}, {}, "1_iso1600-2.jpg"},
        {"1_iso1600", Overwrite, {"11_iso1600.jpg"}, {"/queued/21_iso1600-4.jpg"}, "1_iso1600-5.jpg"},
        {"A", Unique, {"A-4294967295.jpg", "A-4294967296.jpg"}, {}, "A-4294967297.jpg"},
        {"IMG[1]", Unique, {"IMG[1].jpg"}, {}, "IMG[1]-2.jpg"},
        {".A", Unique, {".A.jpg"}, {}, ".A-2.jpg"},
        {"A", Overwrite, {"A.jpg", "A-5.jpg"}, {}, "A.jpg"},
        {"A", Overwrite, {"A-5.jpg"}, {"/queued/A.jpg"}, "A-2.jpg"},
    };
    for (const auto& test : cases) {
        // A folder for each case, or the files of one case would raise the indexes of the next.
        const QDir folder(newScratchDir());
        for (const QString& name : test.onDisk)
            writeFile(folder.filePath(name));
        EXPECT_EQ(OutputNamer({}, test.reserved).take(folder, test.name, ".jpg", test.behavior, {}),
                  folder.filePath(test.expected));
    }
}

TEST_F(OutputNamesTest, ANameFoundInsideAnotherCountsAsItsPlainForm)
{
    ProcessingConfig config = configFor("Arvo", "<tag_filename>", Unique);
    config.outputFormats = {ExportType::Dng};
    // Neither source exists on disk, so the clash comes from the batch alone. The order matters:
    // 11_iso1600.dng is named first, and 1_iso1600.dng is then found at its end and gets index 2.
    const Batch batch = {{root + "/11_iso1600.dng", config}, {root + "/1_iso1600.dng", config}};

    const OutputNames names = FileNaming::generateOutputNames(batch);

    EXPECT_EQ(names[root + "/11_iso1600.dng"].first(), root + "/Arvo/11_iso1600.dng");
    EXPECT_EQ(names[root + "/1_iso1600.dng"].first(), root + "/Arvo/1_iso1600-2.dng");
}

TEST_F(OutputNamesTest, ALongNameGivesUpWholeCharactersToItsIndex)
{
    // Each name with ".jpg" is the 255 bytes that the volume allows.
    const QString accents = QString(125, QChar(0xE9)) + 'a';
    // Cutting by code points would leave the last e without its accent.
    const QString combined = "ab" + QString("e\u0301").repeated(83);
    // The index needs two bytes, so at most 249 of the 251 remain for the name. Plain letters lose
    // exactly two. The accents lose the "a", which leaves 250 bytes, and then a whole two-byte
    // letter, which leaves 124 letters in 248 bytes. The combined form loses one three-byte pair
    // of letter and accent, which leaves 82 pairs.
    const struct
    {
        QString name;
        QString second;
        QString third;
    } cases[] = {
        {QString(251, 'x'), QString(249, 'x') + "-2", QString(249, 'x') + "-3"},
        {accents, QString(124, QChar(0xE9)) + "-2", QString(124, QChar(0xE9)) + "-3"},
        {combined, "ab" + QString("e\u0301").repeated(82) + "-2", "ab" + QString("e\u0301").repeated(82) + "-3"},
    };
    // Overwriting keeps the outputs of one batch apart as well.
    for (const NamingBehavior behavior : {Unique, Overwrite}) {
        for (const auto& test : cases) {
            SCOPED_TRACE(test.name.toStdString());
            const QDir folder(newScratchDir());
            // Confirms that the table is right in bytes as stored on disk, since the length in
            // characters says little for accented names.
            ASSERT_EQ(QFile::encodeName(test.name + ".jpg").size(), 255);
            // One namer serves all three calls, since the names it has already given are what push
            // the second and third to an index.
            OutputNamer batch({}, {});
            for (const QString& expected : {test.name, test.second, test.third}) {
                const QString path = batch.take(folder, test.name, ".jpg", behavior, {});
                EXPECT_EQ(path, folder.filePath(expected + ".jpg"));
                // Opening creates the file, so this proves that the volume accepts the name and
                // also leaves the file there for the next call to meet.
                ASSERT_TRUE(QFile(path).open(QIODevice::WriteOnly)) << "the volume refuses the name";
            }
        }
    }
}

TEST_F(OutputNamesTest, ANameAsLongAsACaptionIsCutToFitAndLogsNothingOfIt)
{
    // Static, because a Qt message handler is a plain function pointer: its lambda can capture
    // nothing but may still use a static variable.
    static QStringList messages;
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { messages.append(text); });
    ProcessingConfig config = configFor(root + "/out", "<tag_description>", Unique);
    config.outputFormats = {ExportType::Jpeg};
    // Occupies the name that the caption has once it is cut to 251 letters, so that the output
    // needs an index and gives up two more letters to "-2".
    const QString plain = writeFile(root + "/out/" + QString(251, 'x') + ".jpg");

    // The expression that looks for the index of a name so long was too large to use, and each file that it was
    // matched against logged a warning that held the whole name. A name was cut one character at a time from its
    // end, which took minutes for the longer one, and for a longer caption hours.
    for (const int length : {100'000, 4'000'000}) {
        const QString source = makePhoto(root + QString("/%1.dng").arg(length),
                                         "<dc:description><rdf:Alt><rdf:li xml:lang=\"x-default\">"
                                             + std::string(length, 'x') + "</rdf:li></rdf:Alt></dc:description>");
        EXPECT_EQ(FileNaming::generateOutputNames({{source, config}}).value(source).first(),
                  root + "/out/" + QString(249, 'x') + "-2.jpg");
    }
    // The previous handler goes back before the check, as the handler is shared by the whole
    // process and later tests would otherwise log into this list.
    qInstallMessageHandler(previous);
    // The base name is 251 letters x, which any message holding a full caption would contain as
    // well.
    EXPECT_EQ(messages.filter(QFileInfo(plain).completeBaseName()).size(), 0);
}

TEST_F(OutputNamesTest, NoOutputReplacesASourceOrAnotherOutputOrLeavesItsFolder)
{
    // Metadata that would steer a path if used as it stands: steps to a parent folder, a
    // placeholder like those of QString::arg, a tab, a bare ".." and an original name equal to one
    // of the sources.
    const std::string hostile = "<photoshop:Headline>../../etc/%1&#9;x</photoshop:Headline>"
                                "<photoshop:Credit>..</photoshop:Credit>"
                                "<xmpMM:PreservedFileName>IMG.dng</xmpMM:PreservedFileName>";
    const QString shoot = root + "/shoot";
    // The link must stay first: the loop below creates every source but this one, and the link is
    // made afterwards at sources[0]. The two files called IMG.dng lie in different folders and
    // compete for one name when the outputs go to a common folder.
    QStringList sources = {root + "/link.dng", root + "/other/IMG.dng"};
    for (const char* name : {"IMG.dng", "IMG-2.dng", "IMG-3.dng", "IMG[1].dng", ".dng", "%1.dng", "1.dng"})
        sources.append(shoot + '/' + name);
    for (const QString& source : sources.mid(1))
        makePhoto(source, hostile);
    // The batch holds the link but not its target as an entry of its own. An output named link.dng
    // in the shoot folder would replace the photograph behind the link, which the comparison of
    // resolved paths catches.
    ASSERT_TRUE(QFile::link(makePhoto(shoot + "/link.dng"), sources[0]));
    // A second path to the shoot folder, so outputs sent to the alias land among the sources
    // although the paths differ as text.
    ASSERT_TRUE(QFile::link(shoot, root + "/alias"));

    const QStringList patterns = {"",
                                  "<tag_filename>",
                                  "<tag_originalFilename>",
                                  "<tag_sequence1>",
                                  "<tag_headline>",
                                  "<tag_creditLine>",
                                  "<tag_GPS>",
                                  "../<tag_filename>",
                                  "/tmp/x",
                                  ".",
                                  "IMG",
                                  "link"};
    const QStringList folders = {"", ".", "Arvo", "../shoot", shoot, root + "/alias", root + "/missing/deeper"};
    // Runs 12 patterns in 7 folders under both behaviors, which makes 168 batches of 9 sources
    // with 2 outputs each.
    for (const QString& pattern : patterns) {
        for (const QString& folder : folders) {
            for (const NamingBehavior behavior : {Unique, Overwrite}) {
                SCOPED_TRACE((pattern + " in " + folder).toStdString());
                ProcessingConfig config = configFor(folder, pattern, behavior);
                config.outputFormats = {ExportType::Dng, ExportType::Jpeg};
                Batch batch;
                for (const QString& source : sources)
                    batch.push_back({source, config});

                // Resolves links and dot segments for the part of the path that exists and tidies
                // the rest, which is needed because the outputs, and sometimes their folders, do
                // not exist yet.
                const auto real = [](const QString& path) {
                    return std::filesystem::weakly_canonical(path.toStdString());
                };
                // Starts with the resolved sources and then gathers each output. An insertion that
                // adds nothing means that the output would land on a source or on another output
                // of the batch.
                std::set<std::filesystem::path> taken;
                for (const QString& source : sources)
                    taken.insert(real(source));
                const OutputNames names = FileNaming::generateOutputNames(batch);
                for (const QString& source : sources) {
                    ASSERT_EQ(names[source].size(), 2);
                    for (const QString& path : names[source]) {
                        EXPECT_TRUE(taken.insert(real(path)).second) << path.toStdString();
                        // Appending an empty part ends both paths with a separator, so a folder
                        // written with a trailing slash equals the same folder without one.
                        EXPECT_EQ(real(path).parent_path() / "", real(config.getOutputDirPath(QFileInfo(source))) / "");
                    }
                }
            }
        }
    }
}

TEST_F(OutputNamesTest, APatternThatGivesNoNameFallsBackOnTheFileNameAsItsTagGivesIt)
{
    // Only a presets file edited by hand holds a pattern made of texts that only look like tags.
    const QString source = makePhoto(root + QString::fromUtf16(u"/a:b\u202Egpj.dng"));
    ProcessingConfig config = configFor(root + "/out", "<tag_GPS><tag_x>", Unique);
    config.outputFormats = {ExportType::Dng};

    // The colon and the invisible right-to-left override, which would make the name display
    // backwards, each become an underscore: "a:b", the override and "gpj" give a_b_gpj.
    EXPECT_EQ(FileNaming::generateOutputNames({{source, config}}).value(source).first(), root + "/out/a_b_gpj.dng");
}

TEST_F(OutputNamesTest, NamesCarryTheMethodReallyUsedAndThePlaceInTheBatch)
{
    ProcessingConfig config = configFor("Arvo", "<tag_filename>-<tag_sequence01>-<tag_processingMethod>", Overwrite);
    config.processingType = ProcessingOptions::Klar;
    // Both entries ask for Klar and differ in the last flag. With true the name says Arvo_KLAR,
    // with false it says Arvo_Norv. The sequence number is the place in the batch, written with
    // two digits as 01 and 02.
    const Batch batch = {{root + "/a.cr3", config, true}, {root + "/b.raf", config, false}};

    const OutputNames names = FileNaming::generateOutputNames(batch);

    EXPECT_EQ(names[root + "/a.cr3"][ExportType::Dng], root + "/Arvo/a-01-Arvo_KLAR.dng");
    EXPECT_EQ(names[root + "/b.raf"][ExportType::Dng], root + "/Arvo/b-02-Arvo_Norv.dng");
}

TEST_F(OutputNamesTest, OverwritingSparesEveryPhotographThatAnotherProgramWrote)
{
    const QString source = makePhoto(root + "/card/a.dng");
    // Asks for one format at a time, so that first() is the name for that format. Nothing is
    // written, so the archive stays as the test left it between calls.
    const auto nameFor = [&](ExportType format) {
        ProcessingConfig config = configFor(root + "/archive", "<tag_filename>", Overwrite);
        config.outputFormats = {format};
        return QFileInfo(FileNaming::generateOutputNames({{source, config}}).value(source).first()).fileName();
    };
    // An original outside the batch; the JPEG that a camera wrote beside its raw file, and other programs' pictures.
    makePhoto(root + "/archive/a.dng");
    EXPECT_EQ(nameFor(ExportType::Dng), "a-2.dng");
    for (const char* software : {"Canon EOS R5", "Another program", ""}) {
        writeOutput(root + "/archive/a.jpg", "a.dng", software);
        EXPECT_EQ(nameFor(ExportType::Jpeg), "a-2.jpg") << software;
    }
    // A complete image without any metadata about its origin is spared, in contrast to the file
    // below that is no readable image at all.
    ASSERT_TRUE(QImage(8, 8, QImage::Format_RGB32).save(root + "/archive/a.tif"));
    EXPECT_EQ(nameFor(ExportType::Tiff), "a-2.tif");

    // An earlier output, also one that was cut short.
    writeOutput(root + "/archive/a.jpg", "a.dng", "Arvo Brisa 4", "2024-05-17T10:20:30");
    // This relies on the time written above matching the one that makePhoto gives the source by
    // default, since the file name alone does not make an output replaceable.
    EXPECT_EQ(nameFor(ExportType::Jpeg), "a.jpg");
    writeFile(root + "/archive/a.jpg", "cut short");
    EXPECT_EQ(nameFor(ExportType::Jpeg), "a.jpg");

    // A folder of the name, which no save can replace.
    ASSERT_TRUE(QFile::remove(root + "/archive/a.jpg") && QDir().mkpath(root + "/archive/a.jpg"));
    EXPECT_EQ(nameFor(ExportType::Jpeg), "a-2.jpg");
}

// A hidden file gives no metadata, so that it passed for an output cut short, which overwriting replaces. No output
// takes a hidden name any more, but a hidden file is spared whatever the name.
TEST_F(OutputNamesTest, OverwritingSparesAHiddenOriginal)
{
    const QString source = makePhoto(root + "/card/a.dng");
    const QFileInfo hidden(makePhoto(root + "/archive/.a.dng"));
    ProcessingConfig config = configFor(root + "/archive", ".<tag_filename>", Overwrite);
    config.outputFormats = {ExportType::Dng};

    // The leading dot of ".a" becomes an underscore, so the name never meets the hidden file. That
    // is why the hidden file needs the direct check below.
    EXPECT_EQ(FileNaming::generateOutputNames({{source, config}}).value(source).first(), root + "/archive/_a.dng");
    const Arvo::MetadataPtr metadata = loadRawMetadataIfSupported(QFileInfo(source));
    ASSERT_TRUE(metadata);
    EXPECT_FALSE(OutputPath::mayBeReplacedBy(hidden, OutputPath::identityOfSource(QFileInfo(source), *metadata)));
}

TEST_F(OutputNamesTest, OverwritingSparesAFileThatTheUserMayNotRead)
{
    // Only root can switch to another user and back, and root itself can read files whatever their
    // permissions, so the test would prove nothing without the switch.
    if (::geteuid() != 0)
        GTEST_SKIP() << "Needs root, to become a user who may not read a file";
    // A folder that a family shares, where each may add files and keeps their own photographs from the others.
    const TestSupport::FolderForNobody home("brisa-shared");
    const QString source = makePhoto(home.filePath("card/a.dng"));
    const QString shared = home.filePath("shared");
    ASSERT_TRUE(QDir().mkpath(shared));
    constexpr QFile::Permissions everyone = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                            | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther
                                            | QFile::ExeOther;
    // Set explicitly because the mode of a new folder is narrowed by the process's umask. The
    // other user needs access to the folder itself, so that only the photograph is closed to them.
    QFile::setPermissions(shared, everyone);
    // Readable by its owner, root, alone. The user sees that a.dng exists but cannot learn what it
    // is, and the expected a-2.dng shows that such a file is not mistaken for an output cut short.
    QFile::setPermissions(makePhoto(shared + "/a.dng"), QFile::ReadOwner | QFile::WriteOwner);
    writeOutput(shared + "/a.jpg", "a.dng", "Arvo Brisa 4", "2024-05-17T10:20:30");

    const auto nameFor = [&](ExportType format) {
        ProcessingConfig config = configFor(shared, "<tag_filename>", Overwrite);
        config.outputFormats = {format};
        // Changes the real and effective user but keeps root as the saved one, without which the
        // process could not switch back. The check is an EXPECT because ASSERT cannot be used in a
        // function that returns a value.
        EXPECT_EQ(::setresuid(TestSupport::kNobody, TestSupport::kNobody, 0), 0);
        const OutputNames names = FileNaming::generateOutputNames({{source, config}});
        // Returns to root before anything else happens, since the next call and the cleanup need
        // the rights again.
        EXPECT_EQ(::setresuid(0, 0, 0), 0);
        return QFileInfo(names.value(source).first()).fileName();
    };
    EXPECT_EQ(nameFor(ExportType::Dng), "a-2.dng");
    EXPECT_EQ(nameFor(ExportType::Jpeg), "a.jpg");
}

TEST_F(OutputNamesTest, OverwritingReplacesOnlyTheOutputsOfTheSamePhotograph)
{
    // Two cameras' IMG_0001, shot on different days, went into one folder together.
    const QString march = makePhoto(root + "/card1/IMG_0001.dng", {}, {.date = "2024:03:05 14:07:09"});
    const QString june = makePhoto(root + "/card2/IMG_0001.dng", {}, {.date = "2024:06:01 09:00:00"});
    writeOutput(root + "/archive/IMG_0001.jpg", "IMG_0001.dng", "Arvo Brisa 4", "2024-03-05T14:07:09");
    writeOutput(root + "/archive/IMG_0001-2.jpg", "IMG_0001.dng", "Arvo Brisa 4", "2024-06-01T09:00:00");
    ProcessingConfig config = configFor(root + "/archive", "<tag_filename>", Overwrite);
    config.outputFormats = {ExportType::Jpeg};
    // Processes one photograph alone and returns the chosen name with the text of the question.
    // The question is captured by reference, which holds because the dialog opens and closes
    // inside chooseOutputNames while the variable still exists.
    const auto overwrite = [&](const QString& source) {
        Batch batch = {{source, config}};
        QString question;
        answerNextDialog("pbActionAnother",
                         [&](QWidget& box) { question = box.findChild<QLabel*>("textLabel")->text(); });
        const auto names = FileNaming::chooseOutputNames(nullptr, batch);
        return std::pair(names ? QFileInfo(names->value(source).first()).fileName() : "cancelled", question);
    };

    // Each, processed again alone, replaces its own output, which the question names.
    const auto [juneName, juneQuestion] = overwrite(june);
    // The June photograph gets the indexed file because its shooting time matches that one. Going
    // by the name alone would have chosen IMG_0001.jpg, the output from March.
    EXPECT_EQ(juneName, "IMG_0001-2.jpg");
    EXPECT_TRUE(juneQuestion.startsWith("\"IMG_0001-2.jpg\" already exists.")) << juneQuestion.toStdString();
    EXPECT_EQ(overwrite(march).first, "IMG_0001.jpg");
}

// Without a shooting time an output names its photograph by the file name alone, which the cameras give again: a
// scanned or merged photograph's outputs and another camera's IMG_0001 went for each other's and were replaced.
TEST_F(OutputNamesTest, OverwritingSparesAnOutputOfTheNameWhenEitherShootingTimeIsUnknown)
{
    // Replacing needs both times to be known and equal. The photograph's date uses colons and the
    // output's the ISO form, yet 2024:05:17 10:20:30 and 2024-05-17T10:20:30 count as the same
    // moment. Two missing times are no match.
    const struct
    {
        std::string photoShot;
        std::string outputShot;
        const char* name;
    } cases[] = {
        {"2024:05:17 10:20:30", "2024-05-17T10:20:30", "a.jpg"},
        {"2024:05:17 10:20:30", "", "a-2.jpg"},
        {"", "2024-05-17T10:20:30", "a-2.jpg"},
        {"", "", "a-2.jpg"},
    };
    for (const auto& [photoShot, outputShot, name] : cases) {
        SCOPED_TRACE(photoShot + " / " + outputShot);
        const QString folder = newScratchDir();
        const QString source = makePhoto(folder + "/card/a.dng", {}, {.date = photoShot});
        const QString earlier = writeOutput(folder + "/archive/a.jpg", "a.dng", "Arvo Brisa 4", outputShot);
        ProcessingConfig config = configFor(folder + "/archive", "<tag_filename>", Overwrite);
        config.outputFormats = {ExportType::Jpeg};

        EXPECT_EQ(QFileInfo(FileNaming::generateOutputNames({{source, config}}).value(source).first()).fileName(),
                  name);
        const Arvo::MetadataPtr metadata = loadRawMetadataIfSupported(QFileInfo(source));
        ASSERT_TRUE(metadata);
        // Asks the underlying rule directly, so that a wrong name can be told apart from a wrong
        // decision about the file: it may be replaced exactly when the expected name has no index.
        EXPECT_EQ(
            OutputPath::mayBeReplacedBy(QFileInfo(earlier), OutputPath::identityOfSource(QFileInfo(source), *metadata)),
            QString(name) == "a.jpg");
    }
}

TEST_F(OutputNamesTest, UserDecidesAboutOutputsThatExist)
{
    const QString source = makePhoto(root + "/a.dng");
    // Not const, because chooseOutputNames writes the user's decision back into the behavior of
    // the batch's configurations. The steps below build on each other through this one batch.
    Batch batch = {{source, configFor("Arvo", "<tag_filename>", Unique)}};
    const auto chosenName = [&] {
        const auto names = FileNaming::chooseOutputNames(nullptr, batch);
        return names ? QFileInfo(names->value(source).first()).fileName() : "cancelled";
    };
    // No answer is queued, since no output exists and no dialog may open; an unexpected one would
    // leave the test waiting.
    EXPECT_EQ(chosenName(), "a.dng");
    // Nothing is there to overwrite, so a file that takes the name before the output is written stays.
    EXPECT_EQ(batch[0].config.namingConfig.behavior, Unique);

    writeFile(root + "/Arvo/a.dng");
    // Cancelling yields an empty result rather than names, which chosenName turns into a text of
    // its own.
    answerNextDialog("pbCancel");
    EXPECT_EQ(chosenName(), "cancelled");
    answerNextDialog("pbActionAnother");
    EXPECT_EQ(chosenName(), "a.dng");
    EXPECT_EQ(batch[0].config.namingConfig.behavior, Overwrite);
    // The batch still says Overwrite from the answer before. The question must come up all the
    // same, and this answer has to set the behavior back to Unique, which then gives index 2.
    answerNextDialog("pbActionDefault");
    EXPECT_EQ(chosenName(), "a-2.dng");
    EXPECT_EQ(batch[0].config.namingConfig.behavior, Unique);
}

TEST_F(OutputNamesTest, XTransNoticeRemembersItsCheckBoxWhateverTheAnswer)
{
    TestSupport::applyApplicationLook();
    const auto confirm = [] {
        return XTransImagesMessageBox::confirm({"a.raf", "b.raf", "c.raf"}, 10, ProcessingOptions::NeoKlarQM2s,
                                               nullptr);
    };
    // Ticks the check box and then declines, to show that the choice is stored even when the
    // answer is no.
    answerNextDialog("pbReject", [](QWidget& box) {
        EXPECT_TRUE(box.findChild<QLabel*>("lbTitle")->text().startsWith(
            "3 of 10 images will be processed using NeoKLAR QM RAW"));
        box.findChild<QCheckBox*>()->click();
        TestSupport::saveScreenshot(box, "xtrans");
    });
    EXPECT_FALSE(confirm());
    // No answer is queued this time: the stored choice must let confirm return true without
    // opening the notice, or the test would hang here.
    EXPECT_TRUE(confirm());
}

TEST_F(OutputNamesTest, OutputsOnDiskAreFoundByTheirMetadata)
{
    const QFileInfo source(makePhoto(root + "/a.dng"));
    // Loads the metadata and searches afresh at each call, so the changes made to the files and
    // the folder setting between the calls take effect.
    const auto outputs = [&] {
        return OutputPath::allProcessedOutputPathsForSource(source, loadRawMetadataIfSupported(source));
    };
    OutputPath::setCustomDestinationFolder(root + "/custom");
    const QString custom = writeOutput(root + "/custom/x.jpg", "a.dng", "Arvo Brisa 4");
    const QString beside = writeOutput(root + "/Arvo/renamed.jpg", "a.dng", "Arvo Correction Engine 25");
    writeOutput(root + "/Arvo/a.jpg", "a.dng", "Another program");
    writeOutput(root + "/Arvo/a-2.jpg", "b.dng", "Arvo Brisa 4");
    writeFile(root + "/Arvo/broken.tif", "no image");
    // The custom folder's output comes first. The others are left out for another program, another
    // raw file and an unreadable image, while the renamed file is found by its metadata. These
    // outputs carry no shooting time, which replacing would require but finding does not.
    EXPECT_EQ(outputs(), (QStringList{custom, beside}));

    // The custom folder is now the subfolder beside the source, spelled with a trailing slash.
    // Both places are searched, yet the output may be listed only once.
    OutputPath::setCustomDestinationFolder(root + "/Arvo/");
    EXPECT_EQ(outputs(), QStringList{beside});

    // The same path now names another raw file, so a result remembered by path would be out of
    // date.
    writeOutput(beside, "overwritten.dng", "Arvo Brisa 4");
    EXPECT_EQ(outputs(), QStringList());
    // The two loaders differ in what they accept: an output's JPEG has output metadata but is
    // refused as a raw file, and a hidden photograph is refused too.
    EXPECT_TRUE(loadOutputMetadataIfSupported(QFileInfo(beside)));
    EXPECT_FALSE(loadRawMetadataIfSupported(QFileInfo(beside)));
    EXPECT_FALSE(loadRawMetadataIfSupported(QFileInfo(makePhoto(root + "/.hidden.dng"))));
}

TEST_F(OutputNamesTest, AQuickSearchOfAFullFolderReadsOnlyImagesNamedAfterTheSource)
{
    const QFileInfo source(makePhoto(root + "/IMG_1.dng"));
    // Makes 110 files, IMG_10 to IMG_119, whose names begin with IMG_1 but continue with a digit.
    // Their metadata does name IMG_1.dng, so only the file name can keep them out of the quick
    // search.
    for (int i = 10; i < 120; ++i)
        writeOutput(root + QString("/IMG_%1.jpg").arg(i), "IMG_1.dng", "Arvo Brisa 4");
    const QStringList named = {writeOutput(root + "/IMG_1.jpg", "IMG_1.dng", "Arvo Brisa 4"),
                               writeOutput(root + "/IMG_1-2.jpg", "IMG_1.dng", "Arvo Brisa 4"),
                               writeOutput(root + "/2026 IMG_1 NeoKLAR.jpg", "IMG_1.dng", "Arvo Brisa 4")};
    using Search = OutputPath::OutputFinder::Search;
    const OutputPath::PhotoIdentity identity =
        OutputPath::identityOfSource(source, *loadRawMetadataIfSupported(source));

    // The quick search accepts the source's name followed by an index or standing between other
    // words, but not as the start of a longer number. Both lists are sorted because the order in
    // the folder is not under test.
    QStringList quick = OutputPath::OutputFinder().outputsIn(QDir(root), source, identity, Search::Quick);
    quick.sort();
    QStringList expected = named;
    expected.sort();
    EXPECT_EQ(quick, expected);
    // The complete search goes by the metadata whatever the file name, so it finds the 110
    // numbered files and the 3 named ones.
    EXPECT_EQ(OutputPath::OutputFinder().outputsIn(QDir(root), source, identity, Search::Complete).size(), 113);
}
