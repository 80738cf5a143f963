#include "e2e/Batches.h"
#include "support/Desktop.h"
#include "support/HttpServer.h"
#include "support/Program.h"
#include "support/Sandbox.h"
#include "support/Saving.h"
#include "utils/core/Settings.h"
#include "utils/core/StorageLocation.h"

#include <QDirIterator>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gmock/gmock.h>

#include <memory>

#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace TestSupport;
using ARVO_Brisav4::CStorageLocation;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class PresetMode : public testing::Test
{
protected:
    /// Names outputs by their source and their method.
    void SetUp() override
    {
        ARVO_Brisav4::CSettings settings;
        settings.setValue("FileRenamingPresetsIndex", 2);
        settings.sync();
    }

    std::unique_ptr<Program> start(const QString& preset, const QStringList& files) const
    {
        writeFile(listPath, files.join('\n').toUtf8());
        return std::make_unique<Program>(QStringList{"--preset-name=" + preset, "--batch-file=" + listPath},
                                         Program::Options{.workingFolder = shoot});
    }

    QString raw(const QString& name, const DngSpec& spec = {}) const { return makeRaw(shoot + '/' + name, spec); }
    QString output(const QString& name) const { return shoot + "/Arvo/" + name; }
    QStringList outputs() const { return entriesOf(shoot + "/Arvo"); }

    void reportUsageTo(const HttpServer& server) const
    {
        writeFile(CStorageLocation::getDefaultPreferencesFilePath(), "[Statistic]\nHost=" + server.host().toUtf8());
    }

    /// The properties of the last such event; empty when there was none.
    static QJsonObject eventOf(const HttpServer& server, const QString& name)
    {
        QJsonObject properties;
        for (const HttpRequest& request : server.requests()) {
            const QString data = request.target.query(QUrl::FullyDecoded).section("data=", 1);
            const QJsonDocument event = QJsonDocument::fromJson(QByteArray::fromBase64(data.toLatin1()));
            if (event["event"] == name)
                properties = event["properties"].toObject();
        }
        return properties;
    }

    const QString shoot = newScratchDir();
    const QString listPath = newScratchDir() + "/list.txt";
};

} // namespace

TEST_F(PresetMode, WritesEveryFormatWithoutAClickThoughTheStatisticsServerIsSilent)
{
    const HttpServer statistics(HttpResponse::silence());
    reportUsageTo(statistics);
    writeFile(CStorageLocation::presetsFilesPath() + "/Own.xml", R"(<presets><preset group="My" title="three">
        <method>Norv</method><format>DNG</format><format>TIFF</format><format>JPEG</format></preset></presets>)");
    const QString first = raw("a 'b'.dng");
    const QByteArray original = readFile(first);
    raw("写真.dng", {.width = 96, .height = 64});

    // A missing entry would be reported, and the report waits for a click.
    const auto program = start("My three", {first, "写真.dng", first});

    ASSERT_EQ(program->waitForExit(), 0) << Program::log().toStdString();
    EXPECT_THAT(outputs(), ElementsAre("a 'b'-Arvo_Norv.dng", "a 'b'-Arvo_Norv.jpg", "a 'b'-Arvo_Norv.tif",
                                       "写真-Arvo_Norv.dng", "写真-Arvo_Norv.jpg", "写真-Arvo_Norv.tif"));
    for (const QString& name : outputs())
        EXPECT_EQ(decodedSize(output(name)), name.startsWith('a') ? QSize(192, 128) : QSize(96, 64));
    EXPECT_EQ(readFile(first), original);
    EXPECT_FALSE(QFile::exists(listPath));
}

TEST_F(PresetMode, WritesTheGoodFilesAmongBadOnesAndReportsTheCounts)
{
    const Desktop desktop;
    const HttpServer statistics(HttpResponse{.body = "1"});
    reportUsageTo(statistics);
    writeFile(shoot + "/blocked/Arvo");

    const auto program =
        start("NeoKLAR JPEG", {writeFile(shoot + "/text.nef", "text"), raw("good.dng"), raw("blocked/b.dng")});
    desktop.answer(isBox, "Escape");
    ASSERT_TRUE(program->waitForLog("Could not process file \"" + shoot + "/blocked/b.dng\""));
    desktop.answer(isProgressDialog, "Escape");

    EXPECT_EQ(program->waitForExit(), 0);
    EXPECT_THAT(outputs(), ElementsAre("good-Arvo_NeoKLAR.jpg"));
    EXPECT_TRUE(Program::log().contains("1 of 3 image(s) could not be imported."));
    ASSERT_TRUE(eventually([&] { return !eventOf(statistics, "Action ended").isEmpty(); }));
    EXPECT_EQ(eventOf(statistics, "Action ended")["Number of done items"], 1);
    EXPECT_EQ(eventOf(statistics, "Action ended")["Number of error items"], 1);
}

TEST_F(PresetMode, WritesTheGoodFilesOfAListAndNamesEachEntryThatNamesNothing)
{
    const Desktop desktop;
    raw("good.dng");
    raw("café.dng");
    raw("two\nlines.dng");
    QFile::link(shoot + "/loop.dng", shoot + "/loop.dng");
    QDir(shoot).mkdir("folder.dng");
    // Nobody writes to the pipe: opening it to read would wait for ever.
    ASSERT_EQ(::mkfifo(QFile::encodeName(shoot + "/pipe.dng").constData(), 0600), 0);
    const QByteArray folder = QFile::encodeName(shoot);
    writeFile(listPath, folder + "/good.dng\n" + folder + "/caf\xe9.dng\n" + folder + "/two\nlines.dng\n" + folder
                            + "/loop.dng\n" + folder + "/gone.dng\n" + folder + "/folder.dng\n" + folder
                            + "/pipe.dng\n");

    Program program({"--preset-name=Norv JPEG", "--batch-file=" + listPath}, {.workingFolder = shoot});
    // They are named before the batch begins, among the files that cannot be imported. The saver's hidden file of a
    // photograph in writing counts among the entries of the folder until it takes the output's name.
    desktop.answer(isBox, "Escape");
    const QStringList written{"café-Arvo_Norv.jpg", "good-Arvo_Norv.jpg"};
    ASSERT_TRUE(eventually([&] { return outputs() == written; })) << Program::log().toStdString();
    EXPECT_EQ(program.waitForExit(), 0);
    EXPECT_TRUE(Program::log().contains("5 of 7 image(s) could not be imported."));
    EXPECT_EQ(outputs(), written);
    for (const char* line :
         {"two\\nlines.dng: its name holds a line break", "loop.dng: it is a link that leads round",
          "gone.dng: there is no such file", "folder.dng: it is a folder", "pipe.dng: it is not a regular file"})
        EXPECT_TRUE(Program::log().contains("Cannot process " + shoot + '/' + line)) << qPrintable(line);
}

// The batch writes its outputs in the program's own process, which a write beyond the limit on the size of files ended.
TEST_F(PresetMode, AnOutputBeyondTheFileSizeLimitIsReportedAndTheNextIsWritten)
{
    const Desktop desktop;
    raw("big.dng", {.width = 3000, .height = 2000});
    raw("small.dng");

    const auto program = start("Norv DNG", {"big.dng", "small.dng"});
    const rlimit limit = {.rlim_cur = 1 << 20, .rlim_max = 1 << 20};
    ASSERT_EQ(::prlimit(pid_t(program->processId()), RLIMIT_FSIZE, &limit, nullptr), 0);
    ASSERT_TRUE(program->waitForLog("Could not process file \"" + shoot + "/big.dng\""));
    // The report of the failure keeps the dialog open when the batch is over.
    ASSERT_TRUE(eventually([&] { return outputs() == QStringList{"small-Arvo_Norv.dng"}; }));
    desktop.answer(isProgressDialog, "Escape");
    EXPECT_EQ(program->waitForExit(), 0);
    EXPECT_THAT(outputs(), ElementsAre("small-Arvo_Norv.dng"));
}

TEST_F(PresetMode, EndsWith255WhenNothingCanBeWritten)
{
    const Desktop desktop;
    EXPECT_EQ(start("No such preset", {raw("a.dng")})->waitForExit(), 255);

    // The entry that names nothing is named with the file that is no photograph: no run comes to report it.
    auto program =
        start("Norv DNG", {writeFile(shoot + "/text.nef", "text"), shoot + "/gone.dng", shoot + "/gone.dng"});
    desktop.answer(isBox, "Escape");
    EXPECT_EQ(program->waitForExit(), 255);
    EXPECT_TRUE(Program::log().contains("2 of 2 image(s) could not be imported.")) << Program::log().toStdString();

    writeFile(shoot + "/Arvo");
    program = start("Norv DNG", {"a.dng"});
    ASSERT_TRUE(program->waitForLog("Could not process file"));
    desktop.answer(isProgressDialog, "Escape");
    EXPECT_EQ(program->waitForExit(), 255);
}

TEST_F(PresetMode, EndsWithFiveAfterItsBoxWhenItCannotStart)
{
    const Desktop desktop;
    const std::tuple<QString, QString, QStringList> cases[] = {
        {"Norv DNG",
         "gone.dng",
         {"Cannot process gone.dng: there is no such file",
          "CBaseAuxiliaryApplication::processSpecificCmdLineOpts: Files list for processing is empty"}},
        {"", raw("a.dng"), {"option to indicate preset name"}},
    };
    for (const auto& [preset, file, reasons] : cases) {
        const auto program = start(preset, {file});
        desktop.answer(isClosingBox, "Escape");
        EXPECT_EQ(program->waitForExit(), 5);
        for (const QString& reason : reasons)
            EXPECT_TRUE(Program::log().contains(reason)) << qPrintable(reason);
    }
    EXPECT_EQ(Program({"--preset-name=Norv DNG", "--no-such-option"}).waitForExit(), 1);
}

TEST_F(PresetMode, ASecondStartWhileTheFirstSaysWhyItCannotBeginIsToldThatItWasNotTaken)
{
    const Desktop desktop;
    const auto first = start("", {raw("a.dng")});
    ASSERT_TRUE(first->waitForLog("Waiting for an answer: "));

    // Handed over, and so ended, before the first has even begun its event loop.
    EXPECT_EQ(start("Norv JPEG", {raw("b.dng")})->waitForExit(), 0);

    ASSERT_TRUE(first->waitForLog("is currently busy processing images"));
    desktop.answer([](const Desktop::Window& window) { return !isClosingBox(window); }, "Escape");
    desktop.answer(isClosingBox, "Escape");
    EXPECT_EQ(first->waitForExit(), 5);
}

/// A user who runs nothing else, so that a limit on that user's processes counts the program's threads alone, and
/// folders of that user's own outside the sandbox, which that user may not enter.
class UserOfItsOwn
{
public:
    UserOfItsOwn()
    {
        // Tests that run side by side, each in a process of its own, would otherwise take the same user, and count each
        // other's threads.
        m_user += ::getpid() % 4'000;
        while (m_user < 65'000 && ::getpwuid(m_user))
            ++m_user;
        for (const char* variable :
             {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR", "TMPDIR"}) {
            EXPECT_TRUE(m_root.mkpath(variable));
            QFile::setPermissions(filePath(variable), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            m_environment.insert(variable, filePath(variable));
        }
    }

    static bool canStart() { return ::geteuid() == 0 && !setpriv().isEmpty() && !prlimit().isEmpty(); }

    QString filePath(const QString& name) const { return m_root.filePath(name); }
    /// The preset launch's, unless another file is named.
    QString log(const QString& name = "Brisav4_Preset.txt") const
    {
        return filePath("XDG_DATA_HOME/Arvo_Labs/Arvo Brisa 4/Logs/" + name);
    }

    /// Starts the program with at most that many processes and threads, once what the test made is the user's.
    void start(QProcess& process, int processes, const QStringList& arguments, const QString& folder)
    {
        for (QDirIterator entries(m_root.path(), QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
             entries.hasNext();)
            ASSERT_EQ(::chown(qPrintable(entries.next()), m_user, m_user), 0);
        ASSERT_EQ(::chown(qPrintable(m_root.path()), m_user, m_user), 0);
        process.setProcessEnvironment(m_environment);
        process.setWorkingDirectory(folder);
        const QString id = QString::number(m_user);
        process.start(setpriv(), QStringList{"--reuid=" + id, "--regid=" + id, "--clear-groups", prlimit(),
                                             "--nproc=" + QString::number(processes),
                                             QString::fromStdString(programFolder() / "Brisav4")}
                                     + arguments);
    }

    QProcessEnvironment& environment() { return m_environment; }

private:
    static QString setpriv() { return QStandardPaths::findExecutable("setpriv"); }
    static QString prlimit() { return QStandardPaths::findExecutable("prlimit"); }

    uid_t m_user = 60'000;
    const QTemporaryDir m_home{"/tmp/brisa-refused-XXXXXX"};
    const QDir m_root{m_home.path()};
    QProcessEnvironment m_environment = QProcessEnvironment::systemEnvironment();
};

TEST_F(PresetMode, EndsWithFiveAndWritesNothingWhenTheSystemRefusesItsThreads)
{
    if (!UserOfItsOwn::canStart())
        GTEST_SKIP() << "Needs root, setpriv and prlimit, to start the program as another user with a limit";
    UserOfItsOwn user;
    const QString original = makeRaw(user.filePath("shoot/a.dng"));
    const QByteArray content = readFile(original);
    const QString list = writeFile(user.filePath("list.txt"), original.toUtf8());
    user.environment().insert("QT_QPA_PLATFORM", "offscreen");

    QProcess start;
    user.start(start, 6, {"--preset-name=NeoKLAR JPEG", "--batch-file=" + list}, user.filePath("shoot"));
    ASSERT_TRUE(start.waitForFinished(150'000));

    const QString message = "Could not start the threads that processing needs: the system refused them.";
    EXPECT_EQ(start.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(start.exitCode(), 5);
    EXPECT_TRUE(start.readAllStandardError().contains(message.toUtf8()));
    EXPECT_TRUE(readFile(user.log()).contains(message.toUtf8()));
    EXPECT_THAT(entriesOf(user.filePath("shoot")), ElementsAre("a.dng"));
    EXPECT_EQ(readFile(original), content);
}

// On a desktop the first text shown is reported to its accessibility over the session bus, whose connection Qt gives a
// thread of its own: with none left, the start waited for ever for that thread, and showed nothing. The standalone
// start shows its splash screen first, whose picture Qt scales on the global pool's threads: with those refused, it
// waited for ever for the lost part of its picture.
TEST_F(PresetMode, AStartThatTheSystemLeavesTooFewThreadsEndsWithFive)
{
    if (!UserOfItsOwn::canStart() || !Desktop::canStart({}))
        GTEST_SKIP() << "Needs root, setpriv, prlimit and a display";
    const Desktop desktop;
    UserOfItsOwn user;
    QDir().mkpath(user.filePath("shoot"));
    struct Start
    {
        const char* mode;
        QStringList arguments;
        QString log;
        /// Logged once the start is past the threads' checks.
        QString pastTheChecks;
    };
    const Start starts[] = {
        {"preset launch",
         {"--preset-name=NeoKLAR JPEG", "--batch-file=" + user.filePath("list.txt")},
         "Brisav4_Preset.txt",
         "Waiting for an answer"},
        // Which, with so few threads left, shows its welcome page without the web engine.
        {"standalone", {}, "Brisav4.txt", "Too few threads for the web view"},
    };
    for (const Start& row : starts) {
        SCOPED_TRACE(row.mode);
        // From a single process, with which the logging library's threads are refused before main, until the start
        // gets past the checks.
        for (int processes = 1; processes < 200; ++processes) {
            SCOPED_TRACE(processes);
            QFile::remove(user.log(row.log));
            writeFile(user.filePath("list.txt"), user.filePath("shoot/gone.dng").toUtf8());
            QProcess start;
            user.start(start, processes, row.arguments, user.filePath("shoot"));
            const auto past = [&] { return readFile(user.log(row.log)).contains(row.pastTheChecks.toUtf8()); };
            ASSERT_TRUE(QTest::qWaitFor([&] { return start.state() == QProcess::NotRunning || past(); }, 120'000));
            // Past the threads' checks, how the start goes on depends on the modules at hand, and is not this test's;
            // but no start under a limit ends by a signal.
            EXPECT_EQ(start.exitStatus(), QProcess::NormalExit) << start.readAllStandardError().toStdString();
            if (past() || start.exitStatus() != QProcess::NormalExit || start.exitCode() != 5) {
                start.kill();
                start.waitForFinished();
                break;
            }
            EXPECT_TRUE(start.readAllStandardError().contains("the system refused them"));
        }
    }
}

// The window lives in the tray for days, and each batch that the file manager starts beside it would otherwise move
// its log aside, until the twentieth deleted it while the window still wrote to it.
TEST_F(PresetMode, LeavesTheLogOfTheWindowThatRunsBesideIt)
{
    const QString logs = qEnvironmentVariable("XDG_DATA_HOME") + "/Arvo_Labs/Arvo Brisa 4/Logs/";
    Program window({"--run-in-tray"});
    ASSERT_TRUE(window.waitForLog("Application name: Brisav4"));
    const auto openLogs = [&window] {
        QStringList files;
        for (const QFileInfo& link :
             QDir(QString("/proc/%1/fd").arg(window.processId())).entryInfoList(QDir::AllEntries | QDir::System))
            files.append(link.symLinkTarget());
        return files.filter("/Logs/");
    };
    ASSERT_THAT(openLogs(), ElementsAre(logs + "Brisav4.txt"));

    EXPECT_EQ(start("Norv DNG", {raw("a.dng")})->waitForExit(), 0);
    EXPECT_EQ(start("Norv DNG", {raw("b.dng")})->waitForExit(), 0);

    EXPECT_THAT(openLogs(), ElementsAre(logs + "Brisav4.txt"));
    EXPECT_FALSE(readFile(logs + "Brisav4.txt").contains("--preset-name"));
    EXPECT_TRUE(readFile(logs + "Brisav4.txt").contains("Application name: Brisav4"));
    EXPECT_THAT(outputs(), testing::SizeIs(2));
}

TEST_F(PresetMode, AsksBeforeItTouchesAnEarlierOutput)
{
    const Desktop desktop;
    const QString earlier = writeFile(output("a-Arvo_Norv.jpg"), "earlier");

    auto program = start("Norv JPEG", {raw("a.dng")});
    desktop.answer(isBox, "Escape");
    EXPECT_EQ(program->waitForExit(), 255);
    EXPECT_EQ(outputs().size(), 1);

    program = start("Norv JPEG", {"a.dng"});
    desktop.answer(isBox, "Return");
    EXPECT_EQ(program->waitForExit(), 0);
    EXPECT_EQ(outputs().size(), 2);
    EXPECT_EQ(readFile(earlier), "earlier");
}

TEST_F(PresetMode, AnEarlierOutputWhoseNameFillsItsVolumesLimitGetsAUniqueNameThatFits)
{
    const Desktop desktop;
    // With "-Arvo_Norv.jpg", the 255 bytes that a name may have: the index takes the end of the name.
    const QString stem = QString(120, QChar(0xE9)) + 'a';
    const QString earlier = writeFile(output(stem + "-Arvo_Norv.jpg"), "earlier");

    const auto program = start("Norv JPEG", {raw(stem + ".dng")});
    desktop.answer(isBox, "Return");
    EXPECT_EQ(program->waitForExit(), 0) << Program::log().right(2000).toStdString();
    EXPECT_THAT(outputs(), ElementsAre(stem + "-Arvo_No-2.jpg", stem + "-Arvo_Norv.jpg"));
    EXPECT_TRUE(decodedSize(output(stem + "-Arvo_No-2.jpg")).isValid());
    EXPECT_EQ(readFile(earlier), "earlier");
}

TEST_F(PresetMode, AsksOnceForTheModuleOfAKnownLensAndCorrectsWithIt)
{
    const Desktop desktop;
    const DngSpec known{.maker = "Nikon",
                        .model = "D5000",
                        .lens = "18.0-55.0 mm f/3.5-5.6",
                        .focalLength = 18,
                        .scene = flatScene({0.1f, 0.1f, 0.1f})};
    const auto cornerGain = [&](const QString& name) {
        const QImage image(output(name));
        return qGreen(image.pixel(3, 3)) - qGreen(image.pixel(image.rect().center()));
    };

    auto program = start("Norv JPEG", {raw("declined.dng", known)});
    desktop.answer(isBox, "Escape");
    ASSERT_EQ(program->waitForExit(), 0);
    program = start("Norv JPEG", {raw("chosen.dng", known)});
    desktop.answer(isBox, "Return");
    ASSERT_EQ(program->waitForExit(), 0);
    ASSERT_EQ(start("Norv JPEG", {raw("later.dng", known)})->waitForExit(), 0);

    EXPECT_NEAR(cornerGain("declined-Arvo_Norv.jpg"), 0, 1);
    EXPECT_GT(cornerGain("chosen-Arvo_Norv.jpg"), 10);
    EXPECT_EQ(cornerGain("later-Arvo_Norv.jpg"), cornerGain("chosen-Arvo_Norv.jpg"));
}

TEST_F(PresetMode, WithoutAScreenLogsTheQuestionItWaitsFor)
{
    writeFile(output("earlier-Arvo_Norv.jpg"), "earlier");
    const DngSpec knownLens{.maker = "Nikon", .model = "D5000", .lens = "18.0-55.0 mm f/3.5-5.6", .focalLength = 18};
    const struct
    {
        const char* preset;
        QString file;
        const char* question;
    } cases[] = {
        {"Norv JPEG", raw("earlier.dng"),
         "already exists. Do you wish to overwrite the existing file or use unique name?"},
        {"Norv JPEG", raw("lens.dng", knownLens), "Arvo Optical Module selection | Arvo Optics Modules | Arvo Optical"},
        {"KLAR JPEG", raw("xtrans.dng", {.sensor = Sensor::XTrans}),
         "images will be processed using Norv RAW processing"},
    };
    for (const auto& [preset, file, question] : cases) {
        const auto asked = [question = question] {
            return std::ranges::any_of(Program::log().split('\n'), [question](const QString& line) {
                return line.contains("Waiting for an answer: ") && line.contains(question);
            });
        };
        const auto program = start(preset, {file});
        EXPECT_TRUE(program->waitUntil(asked)) << question << '\n' << Program::log().right(2000).toStdString();
        program->kill();
    }
}

TEST_F(PresetMode, GivesEveryImageAMethodItTakes)
{
    const Desktop desktop;
    // A raw file of full colour takes every method; the X-Trans one gives way to Norv.
    const QStringList files{raw("bayer.dng"), raw("linear.dng", {.sensor = Sensor::Linear}),
                            raw("xtrans.dng", {.sensor = Sensor::XTrans})};

    auto program = start("KLAR JPEG", files);
    desktop.answer(isBox, "Escape");
    EXPECT_EQ(program->waitForExit(), 255);
    EXPECT_THAT(outputs(), IsEmpty());

    program = start("KLAR JPEG", files);
    desktop.answer(isBox, "Return");
    EXPECT_EQ(program->waitForExit(), 0);
    EXPECT_THAT(outputs(), ElementsAre("bayer-Arvo_KLAR.jpg", "linear-Arvo_KLAR.jpg", "xtrans-Arvo_Norv.jpg"));

    // Every raw file takes NeoKLAR QM, so the batch keeps it.
    EXPECT_EQ(start("NeoKLAR QM JPEG", {files[0], files[1]})->waitForExit(), 0);
    EXPECT_TRUE(QFile::exists(output("bayer-Arvo_NeoKLAR QM.jpg"))
                && QFile::exists(output("linear-Arvo_NeoKLAR QM.jpg")))
        << outputs().join(' ').toStdString();
}

TEST_F(PresetMode, TurnsASecondStartAwayAndStopsOnEscape)
{
    const Desktop desktop;
    const HttpServer statistics(HttpResponse{.body = "1"});
    reportUsageTo(statistics);
    const QStringList files = makeLongBatch(shoot);
    const auto program = start("Norv JPEG", files);
    desktop.waitForWindow(isProgressDialog);

    EXPECT_EQ(start("Norv DNG", {files.first()})->waitForExit(), 0);
    EXPECT_FALSE(QFile::exists(listPath));
    desktop.answer(isBox, "Return");
    desktop.answer(isProgressDialog, "Escape");

    EXPECT_EQ(program->waitForExit(), 0);
    EXPECT_LT(outputs().size(), files.size());
    for (const QString& name : outputs())
        EXPECT_TRUE(name.endsWith(".jpg") && decodedSize(output(name)).isValid()) << qPrintable(name);
}
