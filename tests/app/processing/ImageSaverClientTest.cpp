#include "app/processing/ImageSaverClient.h"
#include "support/LogCapture.h"
#include "support/Processes.h"
#include "support/Sandbox.h"
#include "support/SaverStandIn.h"
#include "support/Saving.h"
#include "support/Volumes.h"
#include "utils/core/AppStatus.h"
#include "utils/core/Constants.h"
#include "utils/core/Settings.h"
#include "utils/core/StorageLocation.h"

#include <QFileSystemWatcher>
#include <QProcess>
#include <QStandardPaths>

#include <csignal>
#include <fcntl.h>
#include <iostream>
#include <unistd.h>

#include <poll.h>
#include <sys/inotify.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace ARVO_Brisav4;
using namespace TestSupport;
using testing::ElementsAre;
using StartResult = ImageSaverClient::StartResult;

namespace {

/// When the case fails, prints what this process and the saver logged: the order of their lines tells who waited.
class LogsOnFailure
{
public:
    ~LogsOnFailure()
    {
        if (!testing::Test::HasFailure())
            return;
        QFile saver(CStorageLocation::loggerFilesPath() + kImageSaverLogName);
        std::cerr << "Log of this process:\n"
                  << m_own.lines().join('\n').toStdString() << "\nLog of the saver:\n"
                  << (saver.open(QIODevice::ReadOnly) ? saver.readAll().toStdString() : "none") << '\n';
    }

private:
    const LogCapture m_own;
};

class SaverClient : public testing::Test
{
protected:
    SaverClient()
    {
        CStorageLocation::initializeFromPreferencesFile(CStorageLocation::getDefaultPreferencesFilePath());
        AppStatus::setCurrentCrashSendSessionId("{this run}");

        const auto note = [this](const QString& event) { return [this, event] { events << event; }; };
        QObject::connect(&client, &ImageSaverClient::engineInitialized, note("ready"));
        QObject::connect(&client, &ImageSaverClient::engineInitializationFailed, note("no engine"));
        QObject::connect(&client, &ImageSaverClient::backgroundProcessingFinished, note("finished"));
        QObject::connect(&client, &ImageSaverClient::saverTerminatedAbnormally, [this] { ++usageEvents; });
        QObject::connect(&client, &ImageSaverClient::imageSaveComplete,
                         [this](const QFileInfo&, const QFileInfo& output) { events << output.fileName(); });
        QObject::connect(&client, &ImageSaverClient::imageSaveError,
                         [this](const QFileInfo& input, ImageSaveResult error) {
                             events << input.fileName() + ' ' + imageSaveResultToStr(error);
                         });
    }

    QStringList takeEventsUpTo(const QString& last)
    {
        EXPECT_TRUE(eventually([&] { return events.contains(last); })) << last.toStdString();
        return std::exchange(events, {});
    }

    void start()
    {
        ASSERT_EQ(client.startImageSaver(), StartResult::Connected);
        ASSERT_THAT(takeEventsUpTo("ready"), ElementsAre("ready"));
    }

    void process(const QString& inputName, const QString& outputName, ImageSaverClient* through = nullptr)
    {
        const QString input = folder + '/' + inputName;
        if (!QFile::exists(input))
            makeRaw(input);
        (through ? *through : client)
            .processFile(input, out + '/' + outputName, {}, {}, 0.025, 90, {}, {}, Arvo::ExportType::Jpeg, {});
    }

    const QString folder = newScratchDir();
    const QString out = newScratchDir();
    QStringList events;
    int usageEvents = 0;
    ImageSaverClient client;
};

TEST_F(SaverClient, FinishesOnceAfterTheLastOutputOfAnInputAndLeavesNoSaver)
{
    ASSERT_NO_FATAL_FAILURE(start());
    const qint64 saver = client.saverProcessId();
    EXPECT_EQ(client.startImageSaver(), StartResult::AlreadyConnected);

    process("a.dng", "1.jpg");
    process("a.dng", "2.jpg");
    EXPECT_THAT(takeEventsUpTo("finished"), ElementsAre("1.jpg", "2.jpg", "finished"));

    client.forceQuit();
    EXPECT_NE(::kill(saver, 0), 0);
    start();
}

// The engine, LibRaw and Exiv2 open photographs without close-on-exec, and so does the log's library its file. A saver
// started meanwhile held them until it ended, minutes after its batch, so that a card could not be unmounted.
TEST_F(SaverClient, TheSaverHoldsNoFileThatThisProgramHadOpen)
{
    const QString photo = makeRaw(folder + "/being read.dng");
    const int descriptor = ::open(QFile::encodeName(photo).constData(), O_RDONLY);
    ASSERT_GE(descriptor, 0);
    ASSERT_NO_FATAL_FAILURE(start());

    const QString descriptors = QString("/proc/%1/fd").arg(client.saverProcessId());
    const QStringList open = QDir(descriptors).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    ASSERT_FALSE(open.isEmpty());
    for (const QString& name : open)
        EXPECT_NE(QFileInfo(descriptors + '/' + name).symLinkTarget(), photo) << name.toStdString();
    ::close(descriptor);
}

// A batch of unique names failed where another program had written a file of the name since the batch was named.
// One whose name is at the volume's limit gives up the end of its stem to the index. One of a photo whose name is all
// extension, as ".dng", has no stem before its index: its answer was taken for no request's, which stayed in flight.
TEST_F(SaverClient, AnOutputWhoseNameWasTakenMeanwhileTakesTheNextFreeIndexAndIsReportedSo)
{
    ASSERT_NO_FATAL_FAILURE(start());
    const QString longest = QString(251, 'x') + ".jpg";
    const QString shortened = QString(249, 'x') + "-2.jpg";
    const QStringList taken = {"a.jpg", "a-2.jpg", "b-4.jpg", longest, ".jpg"};
    for (const QString& name : taken)
        writeFile(out + '/' + name, "the user's");

    process("a.dng", "a.jpg");
    process("a.dng", "b-4.jpg");
    process("a.dng", longest);
    process("a.dng", ".jpg");
    EXPECT_THAT(takeEventsUpTo("finished"), ElementsAre("a-3.jpg", "b-4-2.jpg", shortened, "-2.jpg", "finished"));
    for (const QString& name : taken)
        EXPECT_EQ(readFile(out + '/' + name), "the user's") << name.toStdString();
    EXPECT_TRUE(decodedSize(out + "/a-3.jpg").isValid());
    EXPECT_TRUE(decodedSize(out + '/' + shortened).isValid());
    EXPECT_TRUE(decodedSize(out + "/-2.jpg").isValid());
}

TEST_F(SaverClient, ACrashFailsEachInputOnceAndTheNextSaverStartsFromInsideTheReport)
{
    ASSERT_NO_FATAL_FAILURE(start());
    client.pauseProcessing();
    process("a.dng", "a.jpg");
    process("b.dng", "b.jpg");
    QObject::connect(
        &client, &ImageSaverClient::backgroundProcessingFinished, &client,
        [this] {
            EXPECT_EQ(client.startImageSaver(), StartResult::Connected);
            process("c.dng", "c.jpg");
        },
        Qt::SingleShotConnection);
    ASSERT_TRUE(client.crashImageSaverProcess());

    EXPECT_THAT(takeEventsUpTo("c.jpg"), ElementsAre("a.dng eGeneralProcessingError", "b.dng eGeneralProcessingError",
                                                     "finished", "ready", "c.jpg", "finished"));
    EXPECT_THAT(entriesOf(out), ElementsAre("c.jpg"));
}

TEST_F(SaverClient, OnlyTheFirstRealCrashOfARunIsAUsageEvent)
{
    const LogCapture log;
    for (int crash = 0; crash < 2; ++crash) {
        ASSERT_NO_FATAL_FAILURE(start());
        EXPECT_EQ(usageEvents, crash);
        EXPECT_FALSE(log.contains("crashed again"));
        const auto saver = pid_t(client.saverProcessId());
        // Process 0 is the test's whole process group, ctest among it.
        ASSERT_GT(saver, 0);
        ::kill(saver, SIGKILL);
        ASSERT_TRUE(eventually([this] { return client.saverProcessId() == 0; }));
        process("a.dng", "a.jpg");
        EXPECT_THAT(takeEventsUpTo("finished"), ElementsAre("a.dng eGeneralProcessingError", "finished"));
    }
    EXPECT_EQ(usageEvents, 1);
    EXPECT_TRUE(log.contains("crashed again"));
}

/// A saver run under a tracer that holds it once it has given `output` to a file, before it can answer for it.
QString saverHeldOnceItNames(const QString& output)
{
    const QString strace = QStandardPaths::findExecutable("strace");
    if (strace.isEmpty() || QProcess::execute(strace, {"-o", "/dev/null", "true"}) != 0)
        return {};
    const QString script = newScratchDir() + "/held-saver";
    const QString saver = QString::fromStdString((programFolder() / "Brisav4_saver").string());
    // The leak sanitizer cannot run under a tracer.
    writeFile(script, QString("#!/bin/sh\nexport ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\"\n"
                              "exec '%1' -f -o /dev/null -P '%2' -e inject=linkat,rename,renameat2:delay_exit=30s "
                              "'%3' \"$@\"\n")
                          .arg(strace, output, saver)
                          .toUtf8());
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return script;
}

/// How often a wait looks again where the system would not tell it.
constexpr int kLookAgainMs = 10;

/// Whether the process has ended, as its state tells.
bool hasEnded(pid_t process)
{
    QFile stat(QString("/proc/%1/stat").arg(process));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray fields = stat.readAll();
    const QByteArray state = fields.mid(fields.lastIndexOf(')') + 2, 1);
    return state == "Z" || state == "X";
}

/// Blocks, without the event loop, until the process has ended; false when it has not within the time.
bool hasEndedWithin(pid_t process, int milliseconds)
{
    // A system that gives no descriptor of a process, as an older kernel or a container's filter, has its state looked
    // at again and again.
    const int descriptor = int(::syscall(SYS_pidfd_open, process, 0));
    if (descriptor < 0 && errno == ESRCH)
        return true;
    const QDeadlineTimer deadline(milliseconds);
    pollfd ended{.fd = descriptor, .events = POLLIN, .revents = 0};
    bool isOver = false;
    while (!isOver && !deadline.hasExpired()) {
        const int timeout = int(descriptor >= 0 ? deadline.remainingTime() : kLookAgainMs);
        const int ready = ::poll(&ended, 1, timeout);
        if (ready < 0 && errno != EINTR)
            break;
        isOver = descriptor >= 0 ? ready == 1 : hasEnded(process);
    }
    if (descriptor >= 0)
        ::close(descriptor);
    return isOver;
}

// A saver that died after it had given an output its name, and before it answered, had that output reported not
// written, while it was there; so it did where a cancel had crossed the naming, or came after the death and before the
// client had read of it. Only the file that the saver wrote counts, not one that another program put in its place.
TEST_F(SaverClient, AnOutputThatADeadSaverHadNamedIsWrittenAndNoOtherFileIs)
{
    QObject::connect(&client, &ImageSaverClient::droppedInputWritten,
                     [this](const QFileInfo&, const QFileInfo& output) { events << "dropped " + output.fileName(); });
    QObject::connect(&client, &ImageSaverClient::cancelSettled, [this] { events << "settled"; });
    enum class Cancel { None, BeforeTheDeath, AfterTheDeath };
    const struct
    {
        QString taken;
        QString named;
        bool replacedByAnother;
        Cancel cancel;
        QStringList reported;
    } cases[] = {
        {{}, "a.jpg", false, Cancel::None, {"a.jpg", "finished"}},
        {"a.jpg", "a-2.jpg", false, Cancel::None, {"a-2.jpg", "finished"}},
        {{}, "a.jpg", true, Cancel::None, {"a.dng eGeneralProcessingError", "finished"}},
        {{}, "a.jpg", false, Cancel::BeforeTheDeath, {"finished", "dropped a.jpg", "settled"}},
        {{}, "a.jpg", false, Cancel::AfterTheDeath, {"finished", "dropped a.jpg", "settled"}},
    };
    for (const auto& run : cases) {
        SCOPED_TRACE(run.reported.join(", ").toStdString());
        const QString into = newScratchDir();
        const QString saverProgram = saverHeldOnceItNames(into + '/' + run.named);
        if (saverProgram.isEmpty())
            GTEST_SKIP() << "strace is not installed, or may not trace here";
        client.setSaverProgram(saverProgram);
        ASSERT_NO_FATAL_FAILURE(start());
        const QStringList saver = descendantsOf(client.saverProcessId());
        ASSERT_FALSE(saver.isEmpty());
        if (!run.taken.isEmpty())
            writeFile(into + '/' + run.taken, "the user's");

        QFileSystemWatcher watcher({into});
        QObject::connect(&watcher, &QFileSystemWatcher::directoryChanged, &watcher, [&] {
            if (!QFile::exists(into + '/' + run.named))
                return;
            watcher.disconnect();
            if (run.replacedByAnother) {
                ASSERT_EQ(::rename(writeFile(into + "/other", "another program's").toLocal8Bit(),
                                   (into + '/' + run.named).toLocal8Bit()),
                          0);
            }
            if (run.cancel == Cancel::BeforeTheDeath) {
                EXPECT_TRUE(client.cancelProcessing());
            }
            const auto held = pid_t(saver.first().section(' ', 0, 0).toLongLong());
            ::kill(held, SIGKILL);
            // Else its threads would wait for the tracer to see them end, until the hold is over.
            ::kill(pid_t(client.saverProcessId()), SIGKILL);
            if (run.cancel == Cancel::AfterTheDeath) {
                // The client has not read a word since the death: the cancel finds the connection ended.
                ASSERT_TRUE(hasEndedWithin(held, 60'000));
                EXPECT_TRUE(client.cancelProcessing());
            }
        });
        client.processFile(makeRaw(folder + "/a.dng"), into + "/a.jpg", {}, {}, 0.025, 90, {}, {},
                           Arvo::ExportType::Jpeg, {});

        EXPECT_EQ(takeEventsUpTo(run.reported.last()), run.reported);
        if (run.replacedByAnother) {
            EXPECT_EQ(readFile(into + '/' + run.named), "another program's");
        } else {
            EXPECT_TRUE(decodedSize(into + '/' + run.named).isValid());
        }
        if (!run.taken.isEmpty()) {
            EXPECT_EQ(readFile(into + '/' + run.taken), "the user's");
        }
        EXPECT_EQ(entriesOf(into).size(), run.taken.isEmpty() ? 1 : 2);
    }
}

/// Blocks, without the event loop, until a file has the name; false when none has it within the time.
bool isNamedWithin(const QString& path, int milliseconds)
{
    // Where the system grants no watch, as when the user's instances are all taken, the name is looked for again and
    // again: a descriptor below naught makes the poll a pause.
    const int events = ::inotify_init1(IN_CLOEXEC);
    const bool isWatched =
        events >= 0
        && ::inotify_add_watch(events, QFile::encodeName(QFileInfo(path).path()).constData(), IN_CREATE | IN_MOVED_TO)
               >= 0;
    const QDeadlineTimer deadline(milliseconds);
    pollfd changed{.fd = isWatched ? events : -1, .events = POLLIN, .revents = 0};
    while (!QFile::exists(path) && !deadline.hasExpired()) {
        const int ready = ::poll(&changed, 1, int(isWatched ? deadline.remainingTime() : kLookAgainMs));
        if (ready < 0 && errno != EINTR)
            break;
        alignas(inotify_event) char buffer[4096];
        if (ready > 0 && ::read(events, buffer, sizeof buffer) <= 0)
            break;
    }
    if (events >= 0)
        ::close(events);
    return QFile::exists(path);
}

// Told to quit once it had written a photo, and before the client had read of it, the saver took its answers along:
// the photo was reported as not written. A cancel before that report dropped it too.
TEST_F(SaverClient, WhatTheSaverAnsweredBeforeItWasToldToQuitCounts)
{
    QObject::connect(&client, &ImageSaverClient::droppedInputWritten,
                     [this](const QFileInfo&, const QFileInfo& output) { events << "dropped " + output.fileName(); });
    QObject::connect(&client, &ImageSaverClient::cancelSettled, [this] { events << "settled"; });
    for (const bool cancelled : {false, true}) {
        SCOPED_TRACE(cancelled ? "cancelled" : "not cancelled");
        const QString into = newScratchDir();
        ASSERT_NO_FATAL_FAILURE(start());
        client.processFile(makeRaw(folder + "/a.dng"), into + "/a.jpg", {}, {}, 0.025, 90, {}, {},
                           Arvo::ExportType::Jpeg, {});
        client.processFile(makeRaw(folder + "/b.dng"), into + "/b.jpg", {}, {}, 0.025, 90, {}, {},
                           Arvo::ExportType::Jpeg, {});
        ASSERT_TRUE(isNamedWithin(into + "/a.jpg", 120'000));
        client.forceQuit();
        if (cancelled) {
            EXPECT_TRUE(client.cancelProcessing());
        }

        const QStringList reported = cancelled ? QStringList{"finished", "dropped a.jpg", "settled"}
                                               : QStringList{"a.jpg", "b.dng eGeneralProcessingError", "finished"};
        EXPECT_EQ(takeEventsUpTo(reported.last()), reported);
        EXPECT_THAT(entriesOf(into), ElementsAre("a.jpg"));
    }
}

TEST_F(SaverClient, ARequestThatCannotBeSentFailsFromTheEventLoop)
{
    process("a.dng", "a.jpg");
    EXPECT_TRUE(events.isEmpty());
    EXPECT_THAT(takeEventsUpTo("finished"), ElementsAre("a.dng eGeneralProcessingError", "finished"));
}

TEST_F(SaverClient, ACancelAnswersNoInputAndTheSaverGoesOn)
{
    ASSERT_NO_FATAL_FAILURE(start());
    const qint64 saver = client.saverProcessId();
    client.pauseProcessing();
    process("a.dng", "a.jpg");
    client.cancelProcessing();
    process("b.dng", "b.jpg");
    EXPECT_THAT(takeEventsUpTo("b.jpg"), ElementsAre("finished", "b.jpg", "finished"));

    client.pauseProcessing();
    process("c.dng", "c.jpg");
    client.cancelProcessing();
    EXPECT_EQ(client.startImageSaver(), StartResult::AlreadyConnected);
    EXPECT_EQ(client.saverProcessId(), saver);
    EXPECT_THAT(std::exchange(events, {}), ElementsAre("finished"));
}

// The next run found a stopped saver connected, took it for ready, and waited for it for ever.
TEST_F(SaverClient, ASaverThatDoesNotHearACancelIsGivenUpAndTheNextRunHasAFreshOne)
{
    {
        // The saver that is to be stopped alone keeps that group, which it links to this process.
        const NewProcessGroup group;
        ASSERT_NO_FATAL_FAILURE(start());
    }
    const auto stopped = pid_t(client.saverProcessId());
    ASSERT_GT(stopped, 0);
    client.pauseProcessing();
    process("a.dng", "a.jpg");
    ASSERT_EQ(::kill(stopped, SIGSTOP), 0);
    client.cancelProcessing();

    ASSERT_EQ(client.startImageSaver(), StartResult::Connected);
    EXPECT_NE(::kill(stopped, 0), 0);
    EXPECT_THAT(takeEventsUpTo("ready"), ElementsAre("finished", "ready"));
    process("b.dng", "b.jpg");
    EXPECT_THAT(takeEventsUpTo("finished"), ElementsAre("b.jpg", "finished"));
}

TEST_F(SaverClient, AFailedStartLeavesNoProcessAndTheNextOneWorks)
{
    const QString real = QString::fromStdString(programFolder() / "Brisav4_saver");
    for (const QString& program : {folder + "/missing", QString("/bin/false")}) {
        client.setSaverProgram(program);
        EXPECT_EQ(client.startImageSaver(), StartResult::Failed);
    }

    // Away from its toggle file, the saver greets and then cannot start its engine.
    ASSERT_TRUE(QFile::copy(real, folder + "/saver"));
    qputenv("LD_LIBRARY_PATH", programFolder().c_str());
    client.setSaverProgram(folder + "/saver");
    if (client.startImageSaver() == StartResult::Connected) {
        EXPECT_THAT(takeEventsUpTo("no engine"), ElementsAre("no engine"));
    }
    EXPECT_EQ(client.saverProcessId(), 0);

    client.setSaverProgram(real);
    start();
}

TEST_F(SaverClient, ASaverThatNeverGreetsIsEnded)
{
    const QString mute = writeFile(folder + "/mute", "#!/bin/sh\nexec sleep 600\n");
    QFile::setPermissions(mute, QFile::ReadOwner | QFile::ExeOwner);
    client.setSaverProgram(mute);
    QTimer::singleShot(0, [this] { EXPECT_EQ(client.startImageSaver(), StartResult::Failed); });

    EXPECT_EQ(client.startImageSaver(), StartResult::Failed);
    EXPECT_EQ(client.saverProcessId(), 0);
}

// A saver that was stopped, or that hung in the start of its engine, held the batch for ever without a word.
TEST_F(SaverClient, ASaverThatNeverAnswersTheIntroductionIsGivenUpAndOnlyItsOwnIsEnded)
{
    const LogsOnFailure logs;
    {
        // The saver that is to be stopped alone keeps that group, which it links to this process.
        const NewProcessGroup group;
        ASSERT_NO_FATAL_FAILURE(start());
    }
    const auto stopped = pid_t(client.saverProcessId());
    ASSERT_GT(stopped, 0);
    ASSERT_EQ(::kill(stopped, SIGSTOP), 0);
    {
        ImageSaverClient second;
        const QSignalSpy failed(&second, &ImageSaverClient::engineInitializationFailed);
        ASSERT_EQ(second.startImageSaver(), StartResult::Connected);
        EXPECT_TRUE(QSignalSpy(&second, &ImageSaverClient::engineInitializationFailed).wait(60'000));
        EXPECT_EQ(failed.size(), 1);
        EXPECT_FALSE(second.isConnected());
    }
    // Another program's saver is left to it.
    ASSERT_EQ(::kill(stopped, SIGCONT), 0);
    process("a.dng", "a.jpg");
    EXPECT_THAT(takeEventsUpTo("finished"), ElementsAre("a.jpg", "finished"));
    EXPECT_EQ(client.saverProcessId(), stopped);
}

TEST_F(SaverClient, ASecondProgramSharesTheRunningSaverWithoutDisturbingTheFirst)
{
    ASSERT_NO_FATAL_FAILURE(start());
    client.pauseProcessing();
    process("a.dng", "first.jpg");
    {
        ImageSaverClient second;
        ASSERT_EQ(second.startImageSaver(), StartResult::Connected);
        EXPECT_EQ(second.saverProcessId(), 0);
        second.cancelProcessing();
        process("b.dng", "second.jpg", &second);
        ASSERT_TRUE(QSignalSpy(&second, &ImageSaverClient::imageSaveComplete).wait(120'000));
    }
    client.resumeProcessing();
    EXPECT_THAT(takeEventsUpTo("finished"), ElementsAre("first.jpg", "finished"));
}

TEST_F(SaverClient, PassesOnTheTestModeAndAnotherPreferencesFile)
{
    const LogCapture log;
    CSettings::setStorageMode(CSettings::TemporaryStore);
    CStorageLocation::setPreferencesFilePath(folder + "/my prefs.ini");
    ASSERT_NO_FATAL_FAILURE(start());
    EXPECT_TRUE(log.contains("Brisav4_saver --mode test --preferencesFile " + folder + "/my prefs.ini"));
}

class SaverClientOnACard : public SaverClient, public testing::WithParamInterface<VolumeKind>
{
protected:
    const ScratchVolume card{GetParam(), newScratchDir()};
};

// Such volumes give a file in writing a hidden name, which only the saver's next save in that folder would clear.
TEST_P(SaverClientOnACard, ASaverKilledInASaveLeavesNoPartialFile)
{
    if (!card.isMounted())
        GTEST_SKIP() << card.whyNot().toStdString();
    const QString input = makeRaw(folder + "/big.dng", {.width = 3000, .height = 2000});
    ASSERT_NO_FATAL_FAILURE(start());
    const qint64 saver = client.saverProcessId();
    ASSERT_GT(saver, 0);
    QObject::connect(
        &client, &ImageSaverClient::imageSaveStarted, &client, [saver] { ::kill(pid_t(saver), SIGKILL); },
        Qt::SingleShotConnection);
    client.processFile(input, card.root() + "/big.tif", {}, {}, 6, 90, {}, {}, Arvo::ExportType::Tiff, {});

    EXPECT_THAT(takeEventsUpTo("finished"), ElementsAre("big.dng eGeneralProcessingError", "finished"));
    EXPECT_THAT(entriesOf(card.root()), ElementsAre());
}

INSTANTIATE_TEST_SUITE_P(Volumes, SaverClientOnACard, testing::Values(VolumeKind::ExFat, VolumeKind::Fat32),
                         [](const auto& info) { return nameOf(info.param).toStdString(); });

class ScriptedSaverClient : public SaverClient
{
protected:
    ScriptedSaverClient()
    {
        QObject::connect(
            &client, &ImageSaverClient::droppedInputWritten,
            [this](const QFileInfo&, const QFileInfo& output) { events << "dropped " + output.fileName(); });
        QObject::connect(&client, &ImageSaverClient::cancelSettled, [this] { events << "settled"; });
    }

    /// Once the request has come, and before the client has read a word of the answer.
    void answer(qsizetype request, bool written)
    {
        ASSERT_TRUE(eventually([&] { return saver.requests.size() > request; }));
        saver.reportStarted(request);
        if (written)
            saver.reportFinished(request);
    }

    SaverStandIn saver;
};

TEST_F(ScriptedSaverClient, AnswersThatCrossACancelAreNoErrorAndAFileNeverAskedForIs)
{
    ASSERT_NO_FATAL_FAILURE(start());
    const struct
    {
        bool written;
        QString nextInput;
        QString nextOutput;
    } crossings[] = {
        {false, "b.dng", "b.jpg"},
        {true, "b.dng", "b.jpg"},
        {true, "a.dng", "a-2.jpg"},
    };
    for (const auto& crossing : crossings) {
        SCOPED_TRACE(crossing.written ? "written" : "started");
        SCOPED_TRACE(crossing.nextOutput.toStdString());
        const LogCapture log;
        const qsizetype dropped = saver.requests.size();
        process("a.dng", "a.jpg");
        ASSERT_NO_FATAL_FAILURE(answer(dropped, crossing.written));
        EXPECT_TRUE(client.cancelProcessing());
        process(crossing.nextInput, crossing.nextOutput);
        ASSERT_NO_FATAL_FAILURE(answer(dropped + 1, true));
        // A file written before the saver heard the cancel is there, whole, and is told of as such.
        QStringList expected{"finished", "settled", crossing.nextOutput, "finished"};
        if (crossing.written)
            expected.insert(1, "dropped a.jpg");
        EXPECT_EQ(takeEventsUpTo(crossing.nextOutput), expected);
        EXPECT_FALSE(log.contains("ASSERT"));

        // The saver has answered a later request: it can answer the dropped one no more.
        saver.reportStarted(dropped);
        saver.reportFinished(dropped);
        const QString input = saver.inputOf(dropped);
        EXPECT_TRUE(eventually([&] { return log.contains("Wrong file is finished: " + input); }));
        EXPECT_TRUE(log.contains("Wrong file is processed: " + input));
        EXPECT_THAT(std::exchange(events, {}), ElementsAre());
    }
}

} // namespace
