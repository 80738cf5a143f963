/*
 * Starts the real saver program as a child process, talks to it over its local socket, and checks
 * its replies, the files it writes, its exit code and the crash mark it keeps in the settings.
 * start() has to come first: it launches the process, connects the client and waits for "ready".
 * After that, send() and request() pass commands on, record() turns the replies into short
 * strings, and takeRepliesUpTo() waits for one of them and empties the list. Several tests end the
 * process in the middle of a save and then look at what is left in the output folder.
 */
#include "support/Sandbox.h"
#include "support/Saving.h"
#include "utils/core/Constants.h"
#include "utils/core/Settings.h"
#include "utils/saving/IpcClient.h"
#include "utils/saving/IpcCommand.h"
#include "utils/saving/LocalSocketUtils.h"

#include "utils/platform/Folders.h"
#include "utils/platform/StagedFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLocalServer>
#include <QProcess>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <random>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <unistd.h>

using namespace TestSupport;
using Arvo::ExportType;
using testing::ElementsAre;
using Id = IpcCommand::Id;

namespace {

QString saverProgram()
{
    return QString::fromStdString(programFolder() / "Brisav4_saver");
}

// When set, this holds the output folder and makes the test that reads it play the starter's part
// instead of the test's.
constexpr char kStarterOutputVariable[] = "BRISA_TEST_STARTER_OUTPUT";
// How long the saver may outlive a killed starter before the test fails.
constexpr int kStarterGoneMs = 5'000;

// The saver writes the mark from its own process, hence the sync() before reading. An empty string
// stands for no mark.
QString crashMark()
{
    ARVO_Brisav4::CSettings settings;
    settings.sync();
    return settings.value(kImageSaverCrashKey).toString();
}

/// Speaks the bare protocol with the real program.
class SaverProcess : public testing::Test
{
protected:
    SaverProcess()
    {
        QObject::connect(&client, &IpcClient::commandReceived, [this](const IpcCommand& reply) { record(reply); });
    }

    // Reduces a reply to one line, such as "eNoError /x/a.dng" for a finished save, so that tests
    // can compare whole sequences. Other kinds of command leave no trace in the list.
    void record(const IpcCommand& reply)
    {
        if (const auto* started = dynamic_cast<const FileProcessingStartedCommand*>(&reply)) {
            replies << "started " + started->inputPath;
        } else if (const auto* finished = dynamic_cast<const FileProcessingFinishedCommand*>(&reply)) {
            replies << imageSaveResultToStr(finished->result) + ' ' + finished->inputPath;
        } else if (const auto* progress = dynamic_cast<const ProcessingProgressCommand*>(&reply)) {
            // Progress with a count above zero is dropped, so tests do not depend on how many
            // progress messages arrive.
            if (progress->totalCount == 0)
                replies << "empty";
        } else if (reply.id() == Id::EngineInitialized) {
            replies << "ready";
        }
    }

    // A failed ASSERT returns from this function alone, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop as well. It can be called again once the previous saver has
    // ended.
    void start(const QStringList& arguments = {})
    {
        QLocalServer starting;
        // This server has to listen before the launch, as a saver that finds none exits with code
        // 1. It closes when start() returns.
        ASSERT_TRUE(LocalSocketUtils::initServer(starting, kImageSaverStartingServerName));
        process.start(saverProgram(), arguments);
        ASSERT_TRUE(eventually([&] { return starting.hasPendingConnections(); }));
        ASSERT_TRUE(client.connectToServer(kImageSaverServerName));
        // Replies from a saver started earlier in the same test would otherwise mix with those of
        // the new one.
        replies.clear();
        takeRepliesUpTo("ready");
    }

    void send(Id id) { ASSERT_TRUE(client.sendCommandToServer(IpcCommand(id))); }

    // The output always goes into the folder `out`. Overwrite lets a test save to the same name
    // again and get that very name, not a numbered neighbour.
    void request(const QString& input, const QString& outputName, ExportType type = ExportType::Jpeg)
    {
        FileProcessCommand command;
        command.request = saveRequest(input, out + '/' + outputName, type);
        command.request.namingConfig.behavior = NamingBehavior::Overwrite;
        ASSERT_TRUE(client.sendCommandToServer(command));
    }

    // Hands over all replies gathered so far and leaves the list empty, so an old reply cannot
    // satisfy the next wait. After a timeout the test is marked as failed, but the caller still
    // gets what had arrived.
    QStringList takeRepliesUpTo(const QString& last)
    {
        EXPECT_TRUE(eventually([&] { return replies.contains(last); })) << last.toStdString();
        return std::exchange(replies, {});
    }

    // False on a timeout, a crash or another exit code. The exit status is checked first because
    // the code means nothing after a crash.
    bool endsWith(int exitCode)
    {
        return process.waitForFinished(120'000) && process.exitStatus() == QProcess::NormalExit
               && process.exitCode() == exitCode;
    }

    // Inputs and outputs have separate folders, so that a listing of `out` shows nothing but what
    // the saver left there. `raw` is built from `folder` and must stay below it.
    const QString folder = newScratchDir();
    const QString raw = makeRaw(folder + "/a.dng");
    const QString out = newScratchDir();
    QStringList replies;
    QProcess process;
    // Declared last and so destroyed first: its signal handler writes to `replies`, which must
    // still exist then.
    IpcClient client;
};

TEST_F(SaverProcess, WritesAllFormatsAnswersEveryRequestAndQuitsCleanly)
{
    ASSERT_NO_FATAL_FAILURE(start());
    EXPECT_EQ(crashMark(), "appStarted");

    // Names the same file as `raw` in another spelling. The replies have to repeat the path as it
    // was requested, since a client matches them by it.
    const QString oddlySpelt = folder + "/.//a.dng";
    const QString missing = folder + "/missing.dng";
    // While paused, the saver collects all four requests. Without this it could finish the first
    // before the next arrived and report "empty" too early.
    send(Id::Pause);
    request(raw, "a.jpg", ExportType::Jpeg);
    request(missing, "b.jpg");
    request(oddlySpelt, "a.tif", ExportType::Tiff);
    request(raw, "a.dng", ExportType::Dng);
    send(Id::Resume);

    // Each request gives one started and one finished reply, in the order of sending. The missing
    // input fails by itself and does not hold up those behind it.
    EXPECT_THAT(takeRepliesUpTo("empty"),
                ElementsAre("started " + raw, "eNoError " + raw, "started " + missing,
                            "eInputImageAccessError " + missing, "started " + oddlySpelt, "eNoError " + oddlySpelt,
                            "started " + raw, "eNoError " + raw, "empty"));
    for (const char* name : {"/a.jpg", "/a.tif", "/a.dng"})
        EXPECT_EQ(decodedSize(out + name), QSize(192, 128)) << name;

    send(Id::Quit);
    EXPECT_TRUE(endsWith(0));
    // The mark is there while the saver runs and goes with a clean exit, so one that remains tells
    // of a crash.
    EXPECT_EQ(crashMark(), "");
    EXPECT_FALSE(LocalSocketUtils::isServerAlive(kImageSaverServerName));
}

TEST_F(SaverProcess, ACancelDropsPausedRequestsAndLiftsThePause)
{
    ASSERT_NO_FATAL_FAILURE(start());
    send(Id::Pause);
    request(raw, "dropped.jpg");
    // No Resume follows, so the second request can be written only if the cancel has lifted the
    // pause too.
    send(Id::CancelPendingTask);
    request(raw, "written.jpg");

    // The dropped request gets no reply at all, neither started nor finished.
    EXPECT_THAT(takeRepliesUpTo("empty"), ElementsAre("started " + raw, "eNoError " + raw, "empty"));
    EXPECT_THAT(entriesOf(out), ElementsAre("written.jpg"));
}

/// Of a client that reads nothing until it is told to, so that the system soon holds no more for it.
class DeafClient
{
public:
    // A plain descriptor, because a Qt socket would read from the system's buffer as soon as
    // events are processed. Failures are only EXPECTs, as gtest's ASSERT cannot be used in a
    // constructor.
    DeafClient()
        : m_socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray path = QFile::encodeName(Platform::runtimeFilePath(kImageSaverServerName));
        // Copies one byte less than the field holds. The zeroed structure then provides the
        // terminator.
        std::copy_n(path.constData(), std::min<qsizetype>(path.size(), sizeof address.sun_path - 1), address.sun_path);
        EXPECT_EQ(::connect(m_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    }
    ~DeafClient() { ::close(m_socket); }
    // A copy would close the same descriptor a second time.
    DeafClient(const DeafClient&) = delete;
    DeafClient& operator=(const DeafClient&) = delete;

    /// The room that the system gives a socket for what it sends, by default: the saver's, as this one's.
    qsizetype sendingRoom() const
    {
        int bytes = 0;
        socklen_t size = sizeof bytes;
        // Zero on failure, which leaves the caller with its own minimum.
        return ::getsockopt(m_socket, SOL_SOCKET, SO_SNDBUF, &bytes, &size) == 0 ? bytes : 0;
    }

    // The socket blocks, so a frame larger than the system's buffer waits here until the saver has
    // read enough of it.
    void send(const IpcCommand& command)
    {
        const QByteArray frame = command.toFrame();
        ASSERT_EQ(::write(m_socket, frame.constData(), frame.size()), frame.size());
    }

    /// All that the saver's end handed to the system, once that end has closed.
    std::vector<std::unique_ptr<IpcCommand>> readToTheEnd()
    {
        QByteArray received;
        char chunk[1 << 16];
        // Ends when read() gives 0 for a closed connection or -1 for an error. While the saver
        // still runs it would block, so the process must have ended before the call.
        for (ssize_t count = 0; (count = ::read(m_socket, chunk, sizeof chunk)) > 0;)
            received.append(chunk, count);
        QDataStream stream(received);
        std::vector<std::unique_ptr<IpcCommand>> commands;
        while (std::unique_ptr<IpcCommand> command = IpcCommand::read(stream))
            commands.push_back(std::move(command));
        return commands;
    }

private:
    const int m_socket;
};

// A saver that died once it had named an output, while its client had not read for long, took the identity of that
// output along in its own buffer: the client could not tell that the file was the one that it had asked for.
TEST_F(SaverProcess, NamesNoOutputWhoseIdentityTheSystemDoesNotHoldForItsClient)
{
    ASSERT_NO_FATAL_FAILURE(start());
    DeafClient deaf;
    // With a sending room of 212992 bytes, for example, the name gets 212992 / 2 + 1 = 106497
    // letters, which take 212994 bytes.
    FileProcessCommand filler;
    // Its answers alone take more room than the system gives a client, each of them holding its name in two bytes a
    // letter, on a system that gives more room than most too.
    filler.request =
        saveRequest('/' + QString(std::max<qsizetype>(100'000, deaf.sendingRoom() / 2 + 1), 'x'), out + "/filler.jpg");
    ASSERT_NO_FATAL_FAILURE(deaf.send(filler));
    // Beside the input and not in `out`; the folder does not exist yet, so its appearance shows
    // that the save has begun.
    const QString folder = QFileInfo(raw).path() + "/made";
    const QString named = folder + "/a.jpg";
    FileProcessCommand request;
    request.request = saveRequest(raw, named);
    ASSERT_NO_FATAL_FAILURE(deaf.send(request));

    // The save makes the folder, which a failure removes again.
    bool wasMade = false;
    // Done when the output stands under its final name, or when the folder has come and gone,
    // which means that the save failed. `wasMade` remembers an earlier look, since a missing
    // folder alone could also mean that nothing has started.
    ASSERT_TRUE(eventually([&] {
        wasMade |= QDir(folder).exists();
        return QFile::exists(named) || (wasMade && !QDir(folder).exists());
    }));
    // SIGKILL gives the saver no chance to flush its own buffer, so the client can read only what
    // the system already holds.
    process.kill();
    ASSERT_TRUE(process.waitForFinished(120'000));

    // Stays empty if no publishing command reached the system; with several, the last one counts.
    std::optional<Platform::FileIdentity> told;
    for (const std::unique_ptr<IpcCommand>& command : deaf.readToTheEnd()) {
        if (const auto* identity = dynamic_cast<const FileProcessingPublishingCommand*>(command.get()))
            told = identity->output;
    }
    EXPECT_EQ(told, Platform::identityOf(named));
}

// Told to quit by the program, or by the system at the session's end.
TEST_F(SaverProcess, QuitOrSigtermInTheMiddleOfASaveLeavesNoPartialFileAndNoMark)
{
    // Six million pixels, so that the save is still running when the quit or the signal arrives.
    const QString big = makeRaw(folder + "/big.dng", {.width = 3000, .height = 2000});
    for (const bool bySignal : {false, true}) {
        SCOPED_TRACE(bySignal);
        ASSERT_NO_FATAL_FAILURE(start());
        request(big, "big.tif", ExportType::Tiff);
        // Waiting for the start puts the request in work, not merely in the queue.
        takeRepliesUpTo("started " + big);
        if (bySignal)
            process.terminate();
        else
            send(Id::Quit);

        EXPECT_TRUE(endsWith(0));
        // Both outcomes are fine: the save was given up and left nothing, or it was completed and
        // the file decodes.
        EXPECT_TRUE(entriesOf(out).isEmpty() || decodedSize(out + "/big.tif").isValid());
        EXPECT_EQ(crashMark(), "");
        // The next round connects the same client to a new saver.
        client.close();
    }
}

TEST_F(SaverProcess, KilledInTheMiddleOfASaveItsStarterTakesItAlongSoonAndLeavesNoPartialFile)
{
    const QString big = makeRaw(folder + "/big.dng", {.width = 3000, .height = 2000});
    // The test runs its own binary again with a filter for this one test, and the variable tells
    // the two processes apart. The child stays in this branch until it is killed.
    if (const char* starterOutput = std::getenv(kStarterOutputVariable)) {
        // Here this is the starter, a process of its own that the test kills once the save has begun.
        ASSERT_NO_FATAL_FAILURE(start());
        // Built by hand because request() would write to the child's own `out`, while the parent
        // looks into the folder that it passed in the variable.
        FileProcessCommand command;
        command.request = saveRequest(big, QString(starterOutput) + "/big.tif", ExportType::Tiff);
        ASSERT_TRUE(client.sendCommandToServer(command));
        takeRepliesUpTo("started " + big);
        std::printf("sandbox %s\nsaver %lld\n", sandboxRoot().c_str(), process.processId());
        // Output to a pipe is held back in a buffer, and the event loop below never returns to
        // flush it. Without this the parent would wait in vain.
        std::fflush(stdout);
        QEventLoop().exec();
    }

    QProcess starter;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kStarterOutputVariable, out);
    starter.setProcessEnvironment(environment);
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    starter.start(QFileInfo("/proc/self/exe").symLinkTarget(),
                  {QString("--gtest_filter=%1.%2").arg(test->test_suite_name(), test->name())});
    pid_t saver = 0;
    QString starterSandbox;
    // The test framework prints to the same pipe, so only lines with the two prefixes count:
    // "saver 4711" gives 4711. The sandbox line is printed first and is therefore known by the
    // time the loop ends.
    while (saver == 0 && starter.waitForReadyRead(120'000)) {
        while (starter.canReadLine()) {
            const QByteArray line = starter.readLine();
            if (line.startsWith("saver "))
                saver = line.mid(6).trimmed().toInt();
            else if (line.startsWith("sandbox "))
                starterSandbox = QString::fromLocal8Bit(line.mid(8).trimmed());
        }
    }
    ASSERT_NE(saver, 0) << starter.readAllStandardError().toStdString();
    // The saver is the starter's child, so this process cannot wait for it in the usual way. A
    // process descriptor can be polled instead, and it is opened while the starter lives, when the
    // number surely still means the saver.
    const int saverProcess = int(::syscall(SYS_pidfd_open, saver, 0));
    ASSERT_GE(saverProcess, 0);

    starter.kill();
    ASSERT_TRUE(starter.waitForFinished(120'000));
    // The descriptor becomes readable when the process ends: poll() then gives 1, and 0 once the
    // time has run out.
    pollfd end = {saverProcess, POLLIN, 0};
    EXPECT_EQ(::poll(&end, 1, kStarterGoneMs), 1) << "The saver outlived its starter";
    // Through its descriptor: once the saver has ended, its number may already be another process's.
    ::syscall(SYS_pidfd_send_signal, saverProcess, SIGKILL, nullptr, 0);
    ::close(saverProcess);
    // Killed, the starter leaves its sandbox behind.
    if (starterSandbox.startsWith("/tmp/brisa-"))
        QDir(starterSandbox).removeRecursively();

    // A file under its staged name may remain, as the saver can be cut off at any point. Under any
    // other name, only a complete image is accepted.
    for (const QString& name : entriesOf(out)) {
        if (!Platform::isStagedFileName(name)) {
            EXPECT_EQ(decodedSize(out + '/' + name), QSize(3000, 2000)) << name.toStdString();
        }
    }
}

// A limit on the size of files, set by the administrator or inherited from a shell, ended the saver at the first
// output beyond it, and with it every request that was waiting.
TEST_F(SaverProcess, AnOutputBeyondTheFileSizeLimitFailsAndTheNextIsWritten)
{
    const QString big = makeRaw(folder + "/big.dng", {.width = 3000, .height = 2000});
    // Runs in the child between fork and exec, so the limit of 1 MiB binds the saver and not the
    // test. A write beyond it raises SIGXFSZ, whose default action ends the process.
    process.setChildProcessModifier([] {
        const rlimit limit = {.rlim_cur = 1 << 20, .rlim_max = 1 << 20};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
    ASSERT_NO_FATAL_FAILURE(start());
    request(big, "big.tif", ExportType::Tiff);
    request(raw, "a.jpg");

    EXPECT_THAT(takeRepliesUpTo("empty"), ElementsAre("started " + big, "eGeneralProcessingError " + big,
                                                      "started " + raw, "eNoError " + raw, "empty"));
    // The failed save must not leave the part that did fit within the limit.
    EXPECT_THAT(entriesOf(out), ElementsAre("a.jpg"));
    EXPECT_EQ(process.state(), QProcess::Running);
}

TEST_F(SaverProcess, ACrashLeavesItsMarkAndAReportAndTheNextSaverStarts)
{
    const QString data = newScratchDir();
    // Moves the data folder into a scratch one, where the crash report can be found and counted.
    const QString preferences = writeFile(folder + "/p.ini", "[GlobalSettings]\nDataDirectory=" + data.toUtf8());
    ASSERT_NO_FATAL_FAILURE(start({"--preferencesFile", preferences}));
    send(Id::Crash);
    ASSERT_TRUE(process.waitForFinished(120'000));

    EXPECT_EQ(process.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(crashMark(), "appStarted");
    const QStringList reports = entriesOf(data + "/CrashReports");
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(readFile(data + "/CrashReports/" + reports[0]).contains("Crash command is received by image saver"));
    // Neither the old mark nor anything else that the crash left may keep a new saver from getting
    // ready.
    start();
}

TEST_F(SaverProcess, EndsWithoutAStartingServerAndBesideALiveSaver)
{
    process.start(saverProgram());
    EXPECT_TRUE(endsWith(1));

    ASSERT_NO_FATAL_FAILURE(start());
    EXPECT_EQ(QProcess::execute(saverProgram(), {}), 1);
    // The refused saver must neither clear the mark of the running one nor take its server down.
    EXPECT_EQ(crashMark(), "appStarted");
    EXPECT_TRUE(LocalSocketUtils::isServerAlive(kImageSaverServerName));
}

TEST_F(SaverProcess, TestModeLeavesTheUsersSettingsAlone)
{
    ASSERT_NO_FATAL_FAILURE(start({"--mode", "test"}));
    // An ordinary start would have set "appStarted" by now.
    EXPECT_EQ(crashMark(), "");
}

TEST_F(SaverProcess, KilledAtAnyMomentOfAnOverwriteItLeavesTheOldOrTheNewOutput)
{
    const QString big = makeRaw(folder + "/big.dng", {.width = 480, .height = 320});
    const QByteArray source = readFile(big);
    const QString output = out + "/a.tif";

    // A first, undisturbed save measures how long the output takes to appear, which sets the range
    // of the random delays below.
    ASSERT_NO_FATAL_FAILURE(start());
    request(big, "a.tif", ExportType::Tiff);
    takeRepliesUpTo("started " + big);
    QElapsedTimer timer;
    timer.start();
    ASSERT_TRUE(eventually([&] { return QFile::exists(output); }));
    // The cap of 0.3 seconds keeps the fifty rounds short even if this one save was slow.
    const qint64 saveMicroseconds = std::min<qint64>(timer.nsecsElapsed() / 1000, 300'000);
    send(Id::Quit);
    ASSERT_TRUE(endsWith(0));

    // The fixed seed gives the same series of random numbers in each run.
    std::mt19937 random(5);
    for (int round = 0; round < 50; ++round) {
        writeFile(output, "earlier");
        ASSERT_NO_FATAL_FAILURE(start());
        request(big, "a.tif", ExportType::Tiff);
        takeRepliesUpTo("started " + big);

        // Reaches a quarter beyond the measured time, so that some kills come after the file is in
        // place: for 200000 microseconds the delay lies between 0 and 250000.
        QThread::usleep(random() % (saveMicroseconds * 5 / 4 + 1));
        process.kill();
        ASSERT_TRUE(process.waitForFinished(120'000));

        // The old file may not be removed before the new one replaces it, not even for a moment.
        ASSERT_TRUE(QFile::exists(output));
        // Looks at whatever lies in the folder, so a half-written file fails the test under any
        // name.
        for (const QString& name : entriesOf(out)) {
            const QString file = out + '/' + name;
            ASSERT_TRUE(readFile(file) == "earlier" || decodedSize(file) == QSize(480, 320)) << name.toStdString();
        }
    }
    EXPECT_EQ(readFile(big), source);
}

} // namespace
