#include "app/processing/ProcessManager.h"

#include "app/config/ProcessingEstimationManager.h"
#include "app/online/TesmoMixpanelStatisticHandler.h"
#include "app/photos/FileDataModel.h"
#include "app/photos/FileDataModelRoles.h"
#include "app/photos/FileItemAttributesProvider.h"
#include "app/processing/ImageSaverClient.h"
#include "support/HttpServer.h"
#include "support/LogCapture.h"
#include "support/OwnProcess.h"
#include "support/PatientCancels.h"
#include "support/Preferences.h"
#include "support/Processes.h"
#include "support/Queueing.h"
#include "support/Sandbox.h"
#include "support/SaverAlone.h"
#include "support/SaverStandIn.h"
#include "support/Saving.h"
#include "utils/core/Constants.h"
#include "utils/saving/IpcCommand.h"
#include "utils/saving/IpcServer.h"
#include "utils/saving/LocalSocketUtils.h"

#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>

#include <chrono>
#include <csignal>
#include <optional>
#include <random>

#include <poll.h>
#include <sys/socket.h>

using namespace TestSupport;
using enum Arvo::ExportType;
using testing::ElementsAre;
using namespace std::chrono_literals;

namespace {

class ProcessManager : public testing::Test
{
protected:
    static CProcessManager& startManager(const HttpServer& statistics)
    {
        usePreferences({{kStatisticHostKey, statistics.host()}});
        startPhotoServices();
        return CProcessManager::instance();
    }

    ProcessManager()
    {
        manager.setQueueModel(&queue);
        QObject::connect(&queue, &ProcessingQueueModel::cancelCurrentProcessingItem, &manager,
                         &CProcessManager::cancelCurrentOptimizing);
        on(&CProcessManager::itemOptimizingSucceeded,
           [this](const CAbstractFileItemPtr& item) { events << QFileInfo(item->processedPath()).fileName(); });
        on(&CProcessManager::optimizingError, [this](const QString& file, ImageSaveResult error) {
            events << QFileInfo(file).baseName() + ' ' + imageSaveResultToStr(error);
        });
        on(&CProcessManager::processingFinished, [this] { events << "end"; });
    }

    ~ProcessManager() override { manager.stopImageSaver(); }

    void on(auto signal, auto slot, Qt::ConnectionType type = Qt::AutoConnection)
    {
        QObject::connect(&manager, signal, &queue, slot, type);
    }

    FileItemList append(const FileItemList& items, const ProcessingConfig& config)
    {
        manager.appendItemsToQueue(items, config, outputNamesFor(items, config, manager.queuedOutputPaths()));
        return items;
    }

    FileItemList append(const QString& letters, const ExportTypes& formats = {Jpeg})
    {
        return append(makeRawItems(letters), quickConfig(out, formats));
    }

    QStringList eventsToTheEnd()
    {
        EXPECT_TRUE(eventually([this] { return !manager.isProcessingInprogress(); }));
        return std::exchange(events, {});
    }

    QStringList run()
    {
        manager.startProcessing(StartOrigin::Button);
        return eventsToTheEnd();
    }

    /// Leaves the first row's requests waiting in the saver.
    void startPaused()
    {
        manager.startProcessing(StartOrigin::Button);
        manager.pauseOptimizing();
        EXPECT_TRUE(eventually([this] { return queue.items().first()->inWork; }));
    }

    QVariantMap usageEvent(const QString& name) const
    {
        QJsonDocument event;
        const auto isIt = [&](const HttpRequest& request) {
            const QByteArray data = request.target.query().section("data=", 1).toLatin1();
            event = QJsonDocument::fromJson(QByteArray::fromBase64(data));
            return event["event"] == name;
        };
        EXPECT_TRUE(eventually([&] { return std::ranges::any_of(statistics.requests(), isIt); }));
        return event["properties"].toObject().toVariantMap();
    }

    HttpServer statistics;
    const PatientCancels patientCancels;
    CProcessManager& manager = startManager(statistics);
    const QString out = newScratchDir();
    const QString realSaver = QString::fromStdString(programFolder() / "Brisav4_saver");
    QStringList events;
    ProcessingQueueModel queue;
};

TEST_F(ProcessManager, WritesEveryOutputOnceAndSignalsInOrder)
{
    const FileItemList items = append("ab", {Jpeg, Tiff});
    QList<double> progress;
    QDateTime firstOutputWritten;
    on(&CProcessManager::optimizingProgressChanged, [&](qsizetype, qsizetype, double value) { progress << value; });
    on(&CProcessManager::optimizingStarted, [this] { events << "started"; });
    on(&CProcessManager::nextItemIsProcessed, [this] { events << "next"; });
    on(&CProcessManager::resultsReady, [this] { events << "results"; });
    on(
        &CProcessManager::itemOptimizingSucceeded, [&] { firstOutputWritten = QDateTime::currentDateTimeUtc(); },
        Qt::SingleShotConnection);

    // The second start, in run(), is refused.
    manager.startProcessing(StartOrigin::Button);
    EXPECT_THAT(run(), ElementsAre("started", "a.jpg", "a.tif", "next", "started", "b.jpg", "b.tif", "results", "end"));

    EXPECT_EQ(decodedSize(out + "/b.tif"), QSize(192, 128));
    EXPECT_TRUE(std::ranges::is_sorted(progress));
    EXPECT_EQ(progress.last(), 1.0);
    EXPECT_EQ(manager.handledItems(), items);
    EXPECT_EQ(manager.succeededCount(), 4);
    EXPECT_EQ(queue.rowCount(), 0);
    EXPECT_EQ(items[0]->processingStatus(), psProcessed);
    EXPECT_LE(items[0]->attribute(faProcessingStartTime).toDateTime(), firstOutputWritten);
    EXPECT_TRUE(CProcessingEstimationManager::isProcessingDataAvailable(ProcessingOptions::Norv, {Jpeg, Tiff}));
}

// The photo's time stamps follow the wall clock, which may be set forward, or stand still while the computer sleeps, in
// the middle of its work. Here they tell of 80 s more than passed: what the estimates learn is the time that did.
TEST_F(ProcessManager, AClockSetDuringAPhotoTeachesTheEstimatesNothing)
{
    const FileItemList items = append("a");
    on(&CProcessManager::optimizingStarted, [&] {
        const QDateTime start = items[0]->attribute(faProcessingStartTime).toDateTime();
        items[0]->setAttribute(faProcessingStartTime, start.addSecs(-80), false);
    });
    QElapsedTimer sinceStart;
    sinceStart.start();
    EXPECT_THAT(run(), ElementsAre("a.jpg", "end"));

    ASSERT_TRUE(CProcessingEstimationManager::isProcessingDataAvailable(ProcessingOptions::Norv, {Jpeg}));
    const double learned = CProcessingEstimationManager::calculateAvgTimeInSecForMpx(items[0]->megapixels(),
                                                                                     ProcessingOptions::Norv, {Jpeg});
    EXPECT_LE(learned, sinceStart.nsecsElapsed() / 1e9);
}

TEST_F(ProcessManager, AKilledSaverCostsOnlyTheItemInWork)
{
    const FileItemList items = append("abc");
    startPaused();
    const auto saver = pid_t(manager.saverClient().saverProcessId());
    // Process 0 is the test's whole process group, ctest among it.
    ASSERT_GT(saver, 0);
    ::kill(saver, SIGKILL);
    manager.resumeOptimizing();

    EXPECT_THAT(eventsToTheEnd(), ElementsAre("a eGeneralProcessingError", "b.jpg", "c.jpg", "end"));
    EXPECT_THAT(entriesOf(out), ElementsAre("b.jpg", "c.jpg"));
    EXPECT_EQ(items[0]->processingStatus(), psFailed);
}

TEST_F(ProcessManager, WithoutAWorkingSaverTheRunEndsAndTheNextOneWorks)
{
    const QString folder = newScratchDir();
    manager.saverClient().setSaverProgram(folder + "/saver");
    const FileItemList items = append("ab");
    const TestSupport::LogCapture log;
    EXPECT_THAT(run(), ElementsAre("a eGeneralProcessingError", "end"));
    EXPECT_EQ(items[1]->processingStatus(), psNone);
    EXPECT_EQ(log.lines().filter("CProcessManager::processItem: Start processing: ").size(), 1);
    EXPECT_TRUE(log.contains("CProcessManager::processItem: Cannot start image processing"));

    // Away from its files the saver greets and then cannot start its engine. It may be gone before it is connected.
    ASSERT_TRUE(QFile::copy(realSaver, folder + "/saver"));
    qputenv("LD_LIBRARY_PATH", programFolder().c_str());
    append("c");
    EXPECT_THAT(run(), ElementsAre("c eGeneralProcessingError", "end"));

    manager.saverClient().setSaverProgram(realSaver);
    append(items, quickConfig(out));
    EXPECT_THAT(run(), ElementsAre("a.jpg", "b.jpg", "end"));
    EXPECT_EQ(items[0]->lastError(), ImageSaveResult::eNoError);
}

TEST_F(ProcessManager, ASaverThatEndsBeforeItsEngineAnswersEndsTheRun)
{
    QLocalServer saver;
    ASSERT_TRUE(LocalSocketUtils::initServer(saver, kImageSaverServerName));
    QObject::connect(&saver, &QLocalServer::newConnection, [&] { delete saver.nextPendingConnection(); });
    const FileItemList items = append("ab");
    EXPECT_THAT(run(), ElementsAre("a eGeneralProcessingError", "end"));
    EXPECT_EQ(items[1]->processingStatus(), psNone);
}

// Connected but never answered, the run waited for ever, and the user was told nothing.
TEST_F(ProcessManager, ASaverThatNeverAnswersItsIntroductionEndsTheRun)
{
    QLocalServer saver;
    ASSERT_TRUE(LocalSocketUtils::initServer(saver, kImageSaverServerName));
    std::vector<std::unique_ptr<QLocalSocket>> silent;
    QObject::connect(&saver, &QLocalServer::newConnection, [&] { silent.emplace_back(saver.nextPendingConnection()); });
    const FileItemList items = append("ab");
    EXPECT_THAT(run(), ElementsAre("a eGeneralProcessingError", "end"));
    EXPECT_EQ(items[1]->processingStatus(), psNone);
    EXPECT_FALSE(manager.saverClient().isConnected());
}

TEST_F(ProcessManager, EachFailureIsReportedWithItsCauseAndTheRunGoesOn)
{
    QFile::remove(append("a")[0]->sourcePath());
    append(makeRawItems("b"), quickConfig("/sys"));
    append("c")[0]->setAttribute(faImageSize, QSize(2'000'000'000, 2'000'000'000), false);
    append("d", {});
    append("e");
    EXPECT_THAT(run(), ElementsAre("a eInputImageAccessError", "b eOutputFolderWriteProtected", "c eNoFreeSpaceError",
                                   "d eGeneralProcessingError", "e.jpg", "end"));
    EXPECT_EQ(manager.failedCount(), 4);
}

// A card from another camera that numbers its files as the first did brings another photo under the same name. The
// item still holds the first photo's size, zoom and optics module, which would be applied to the new one.
TEST_F(ProcessManager, APhotoWhoseFileAnotherHasReplacedIsNotProcessedWithItsData)
{
    const FileItemList items = append("ab");
    const QString path = items[0]->sourcePath();
    makeRawFile(path, {.width = 256, .maker = "Othermaker", .model = "Other Camera", .lens = "Other Lens 50mm"});
    QFile(path).setFileTime(items[0]->attribute(faLastModified).toDateTime().addSecs(3600),
                            QFileDevice::FileModificationTime);

    EXPECT_THAT(run(), ElementsAre("a eInputImageAccessError", "b.jpg", "end"));
    EXPECT_THAT(entriesOf(out), ElementsAre("b.jpg"));
    EXPECT_EQ(items[0]->processingStatus(), psFailed);
}

TEST_F(ProcessManager, ACancelDuringTheSaversStartProcessesNothingAndANewRunMayFollowAtOnce)
{
    append("a");
    manager.startProcessing(StartOrigin::Button);
    // This comes after the manager's first step, so inside its wait.
    QMetaObject::invokeMethod(
        &queue,
        [this] {
            EXPECT_NE(manager.saverClient().saverProcessId(), 0);
            manager.cancelOptimizing();
            append("b");
            manager.startProcessing(StartOrigin::Button);
        },
        Qt::QueuedConnection);
    EXPECT_THAT(eventsToTheEnd(), ElementsAre("end", "b.jpg", "end"));
    EXPECT_THAT(entriesOf(out), ElementsAre("b.jpg"));
}

TEST_F(ProcessManager, RemovingTheRowInWorkSkipsNoOtherEvenOfTheSameFile)
{
    const FileItemList items = append("a");
    append(items, quickConfig(out));
    append("b")[0]->setProcessingStatus(psProcessed, false);
    startPaused();
    queue.removeRows(0, 1);
    manager.resumeOptimizing();

    EXPECT_THAT(eventsToTheEnd(), ElementsAre("a-2.jpg", "b.jpg", "end"));
    EXPECT_FALSE(manager.isCurrentCancelled());
}

// The saver may have written the output in work before the cancel reached it: that output is the photo's, as any other.
TEST_F(ProcessManager, ACancelLeavesNoItemInWorkOrQueued)
{
    for (const int outputsBeforeCancel : {0, 1}) {
        SCOPED_TRACE(outputsBeforeCancel);
        QDir(out).removeRecursively();
        QDir().mkpath(out);
        const FileItemList items = append("ab", {Jpeg, Tiff});
        QObject scope;
        QObject::connect(&manager, &CProcessManager::optimizingStarted, &scope, [&] {
            if (outputsBeforeCancel == 0)
                return manager.cancelOptimizing();
            QObject::connect(&manager.saverClient(), &ImageSaverClient::imageSaveStarted, &scope,
                             [&] { manager.cancelOptimizing(); });
        });
        const QStringList reported = run();
        const QStringList written = entriesOf(out);
        EXPECT_EQ(reported, written + QStringList("end"));
        EXPECT_THAT(written.size(),
                    testing::AllOf(testing::Ge(outputsBeforeCancel), testing::Le(outputsBeforeCancel + 1)));
        EXPECT_TRUE(manager.isCurrentCancelled());
        EXPECT_EQ(items[0]->processingStatus(), written.isEmpty() ? psNone : psProcessed);
        EXPECT_EQ(items[1]->processingStatus(), psNone);
        manager.stopImageSaver();
    }
}

// The run waits to hear whether the saver wrote the output in work, but not for as long as the client waits for a
// saver that has hung in it.
TEST_F(ProcessManager, ACancelThatTheSaverDoesNotHearEndsTheRunSoonAllTheSame)
{
    patientCancels.end();
    const FileItemList items = append("a");
    ImageSaverClient& client = manager.saverClient();
    // Stopped while it has nothing to do, it can neither start the photo nor hear the cancel.
    const pid_t stopped = startSaverAlone(client);
    ASSERT_GT(stopped, 0);
    ASSERT_EQ(::kill(stopped, SIGSTOP), 0);
    QObject scope;
    QObject::connect(&client, &ImageSaverClient::backgroundProcessingStarted, &scope,
                     [&] { QTimer::singleShot(0, &scope, [this] { manager.cancelOptimizing(); }); });
    manager.startProcessing(StartOrigin::Button);

    EXPECT_THAT(eventsToTheEnd(), ElementsAre("end"));
    // The run has not waited the 20 s after which the client gives a saver up: it has ended it, lest it write later
    // what the run says it did not.
    EXPECT_FALSE(client.isConnected());
    EXPECT_EQ(client.saverProcessId(), 0);
    EXPECT_THAT(entriesOf(out), ElementsAre());
    EXPECT_EQ(items[0]->processingStatus(), psNone);
}

/// This process's end of its connection to that process; -1 where it has none.
int connectionTo(pid_t peer)
{
    for (const QString& name :
         QDir("/proc/self/fd").entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        const int descriptor = name.toInt();
        ucred credentials{};
        socklen_t size = sizeof credentials;
        if (::getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 && credentials.pid == peer)
            return descriptor;
    }
    return -1;
}

/// The first command that has come on the connection and not been read yet, which is left there.
std::optional<IpcCommand::Id> firstUnreadOn(int connection)
{
    QByteArray pending(1 << 16, Qt::Uninitialized);
    pending.truncate(
        std::max<qsizetype>(::recv(connection, pending.data(), pending.size(), MSG_PEEK | MSG_DONTWAIT), 0));
    QDataStream stream(pending);
    const std::unique_ptr<IpcCommand> command = IpcCommand::read(stream);
    return command ? std::optional(command->id()) : std::nullopt;
}

// The saver heard the cancel at once, but the window was busy past the run's wait for it: the answer, there and not
// yet read, was taken for none, and the saver was ended, and with it whatever it did for another program.
TEST_F(ProcessManager, ASaverWhoseAnswerToACancelHasComeIsNotEndedThoughTheAnswerIsNotReadYet)
{
    patientCancels.end();
    COptimizationOperator::setCancelHeardTimeout(0ms);
    append("a");
    ImageSaverClient& client = manager.saverClient();
    const pid_t saver = startSaverAlone(client);
    ASSERT_GT(saver, 0);
    const int connection = connectionTo(saver);
    ASSERT_GE(connection, 0);
    // Held until the request and the cancel are both there, so that the answer to the cancel is all that it sends.
    ASSERT_EQ(::kill(saver, SIGSTOP), 0);
    QObject scope;
    QObject::connect(&client, &ImageSaverClient::backgroundProcessingStarted, &scope, [&] {
        QTimer::singleShot(0, &scope, [&] {
            manager.cancelOptimizing();
            ASSERT_EQ(::kill(saver, SIGCONT), 0);
            pollfd answer{.fd = connection, .events = POLLIN, .revents = 0};
            ASSERT_EQ(::poll(&answer, 1, 60'000), 1);
            EXPECT_EQ(firstUnreadOn(connection), IpcCommand::Id::EngineInitialized);
        });
    });
    manager.startProcessing(StartOrigin::Button);

    EXPECT_THAT(eventsToTheEnd(), ElementsAre("end"));
    EXPECT_EQ(client.saverProcessId(), saver);
    EXPECT_TRUE(client.isConnected());
    EXPECT_THAT(entriesOf(out), ElementsAre());
}

// A saver held as it named the output heard the cancel only after the run had ended, and had said that the photo was
// not written: the output was there, or the saver named it afterwards.
TEST_F(ProcessManager, ASaverThatDoesNotHearACancelNamesNothingThatTheRunDoesNotCount)
{
    patientCancels.end();
    for (const Hold hold : {Hold::BeforeTheName, Hold::AfterTheName}) {
        SCOPED_TRACE(hold == Hold::BeforeTheName ? "held before the name" : "held once named");
        const QString into = newScratchDir();
        const QString named = into + "/a.jpg";
        // Held for longer than a loaded machine could put off the program's end of the saver, 2 s after the cancel, and
        // shorter than the 20 s after which the client would give up on any saver, which would hide a run that waits.
        const QString program = saverHeldAtNaming(named, hold, 12);
        if (program.isEmpty())
            GTEST_SKIP() << "strace is not installed, or may not trace here";
        ImageSaverClient& client = manager.saverClient();
        client.setSaverProgram(program);
        const FileItemList items = append(makeRawItems("a"), quickConfig(into));
        const pid_t saver = startSaverAlone(client);
        ASSERT_GT(saver, 0);
        manager.startProcessing(StartOrigin::Button);
        ASSERT_TRUE(eventually([&] { return isHeldAtNaming(saver); }));
        const TracerEndsWithTheSaver release(saver);
        manager.cancelOptimizing();

        const QStringList reported = eventsToTheEnd();
        // A saver that lives on names the output once the hold is over.
        ASSERT_TRUE(eventually([&] { return QFile::exists(named) || client.saverProcessId() == 0; }));
        const QStringList written = entriesOf(into);
        EXPECT_EQ(reported, written + QStringList("end"));
        EXPECT_EQ(items[0]->processingStatus(), written.isEmpty() ? psNone : psProcessed);
        EXPECT_EQ(written.isEmpty(), hold == Hold::BeforeTheName);
        client.setSaverProgram(realSaver);
        manager.stopImageSaver();
    }
}

// The outputs that they had are still there, and the lightbox goes on showing them, or the one that the saver wrote
// before the cancel reached it.
TEST_F(ProcessManager, PhotosProcessedBeforeStaySoWhenTheyAreQueuedAgainAndGivenUp)
{
    const FileItemList items = append("ab");
    ASSERT_THAT(run(), ElementsAre("a.jpg", "b.jpg", "end"));
    const QString written = items[0]->processedPath();

    append(items, quickConfig(out));
    queue.removeRows(0, 2);
    EXPECT_EQ(items[0]->processingStatus(), psProcessed);
    EXPECT_EQ(items[1]->processingStatus(), psProcessed);

    append(items, quickConfig(out));
    QObject scope;
    QObject::connect(&manager.saverClient(), &ImageSaverClient::imageSaveStarted, &scope,
                     [&] { manager.cancelOptimizing(); });
    const QStringList reported = run();
    const QString again = QFileInfo(written).dir().filePath("a-2.jpg");
    const bool writtenAgain = QFile::exists(again);
    EXPECT_EQ(reported, writtenAgain ? QStringList({"a-2.jpg", "end"}) : QStringList("end"));
    EXPECT_EQ(items[0]->processingStatus(), psProcessed);
    EXPECT_EQ(items[0]->processedPath(), writtenAgain ? again : written);
    EXPECT_EQ(items[1]->processingStatus(), psProcessed);
}

// The done box and the tray count what the photo's item shows, and the export at the end hands over what it shows
// written.
TEST_F(ProcessManager, APhotoStoppedBetweenItsFormatsCountsByThoseDone)
{
    const struct
    {
        const char* what;
        bool cancel;
    } stops[] = {{"the run cancelled", true}, {"its row taken out of the queue", false}};
    for (const auto& [what, cancel] : stops) {
        for (const bool firstFails : {false, true}) {
            SCOPED_TRACE(std::string(what) + (firstFails ? ", first format failed" : ", first format written"));
            const FileItemList items = append("ab", {Jpeg, Tiff});
            // What is no file and takes the name before the save leaves it there.
            ASSERT_TRUE(!firstFails || QDir().mkpath(out + "/a.jpg"));
            QObject scope;
            bool armed = true;
            const auto stopAtNextStart = [&, &cancel = cancel] {
                if (!std::exchange(armed, false))
                    return;
                QObject::connect(
                    &manager.saverClient(), &ImageSaverClient::imageSaveStarted, &scope,
                    [&] {
                        if (cancel)
                            manager.cancelOptimizing();
                        else
                            queue.removeRows(0, 1);
                    },
                    Qt::SingleShotConnection);
            };
            QObject::connect(&manager, &CProcessManager::itemOptimizingSucceeded, &scope, stopAtNextStart);
            QObject::connect(&manager, &CProcessManager::optimizingError, &scope, stopAtNextStart);
            // The bar's last count, which stays in view beside the done box.
            QList<qsizetype> lastCounts;
            QObject::connect(&manager, &CProcessManager::optimizingProgressChanged, &scope,
                             [&](qsizetype written, qsizetype total, double, qsizetype failed) {
                                 lastCounts = {written, failed, total};
                             });
            const auto events = run();
            // The saver may have written the second format before the stop reached it: then it cut nothing short.
            const bool secondWritten = QFile::exists(out + "/a.tif");
            if (!cancel) {
                EXPECT_EQ(events.size(), secondWritten ? 5 : 4);
            }

            const IProcessingRun::Outcome outcome = manager.outcome();
            EXPECT_EQ(items[0]->processingStatus(), firstFails ? psFailed : psProcessed);
            EXPECT_EQ(items[1]->processingStatus(), cancel ? psNone : psProcessed);
            EXPECT_EQ(outcome.written, (firstFails ? 0 : 1) + (cancel ? 0 : 1));
            EXPECT_EQ(outcome.failed, firstFails ? 1 : 0);
            EXPECT_EQ(outcome.total, 2);
            EXPECT_EQ(outcome.cancelled, cancel);
            // Taken out of the queue, the photo is no longer the run's to do.
            EXPECT_EQ(outcome.cutBetweenFormats, cancel && !secondWritten ? 1 : 0);
            EXPECT_THAT(lastCounts, ElementsAre(outcome.written, outcome.failed, outcome.total));
            manager.stopImageSaver();
            QDir(out).removeRecursively();
            QDir().mkpath(out);
        }
    }
}

// The user may take photos out of the queue once their work has ended; they were written, or failed, all the same.
TEST_F(ProcessManager, PhotosTakenOutOfTheQueueAfterTheirWorkStillCountInTheRun)
{
    QFile::remove(append("a")[0]->sourcePath());
    append("bc");
    on(&CProcessManager::nextItemIsProcessed, [this] {
        if (queue.countProcessedItems() == 2)
            queue.removeRows(0, 2);
    });
    QList<QList<qsizetype>> counts;
    on(&CProcessManager::optimizingProgressChanged, [&](qsizetype written, qsizetype total, double, qsizetype failed) {
        counts.append({written, failed, total});
    });

    EXPECT_THAT(run(), ElementsAre("a eInputImageAccessError", "b.jpg", "c.jpg", "end"));
    const IProcessingRun::Outcome outcome = manager.outcome();
    EXPECT_EQ(outcome.written, 2);
    EXPECT_EQ(outcome.failed, 1);
    EXPECT_EQ(outcome.total, 3);
    ASSERT_FALSE(counts.isEmpty());
    EXPECT_THAT(counts.last(), ElementsAre(2, 1, 3));
}

TEST_F(ProcessManager, APauseThatComesTooLateForItsRunDoesNotHoldUpTheNext)
{
    append("a");
    on(
        &CProcessManager::itemOptimizingSucceeded, [this] { manager.pauseOptimizing(); }, Qt::SingleShotConnection);
    EXPECT_THAT(run(), ElementsAre("a.jpg", "end"));
    append("b");
    EXPECT_THAT(run(), ElementsAre("b.jpg", "end"));

    // Giving up a queue that was never started must not present the last results again.
    on(&CProcessManager::resultsReady, [this] { events << "results"; });
    append("c");
    manager.cancelOptimizing();
    EXPECT_THAT(events, ElementsAre("end"));
}

// The manager closes for good when the application quits.
TEST_F(ProcessManager, QuittingReportsTheRunAndLeavesNoSaver)
{
    inOwnProcess([this] {
        new TesmoMixpanelStatisticHandler(kAppFinishedState, qApp);
        append("abc", {Jpeg, Dng});
        qint64 saver = 0;
        on(&CProcessManager::nextItemIsProcessed, [&] {
            saver = manager.saverClient().saverProcessId();
            manager.pauseOptimizing();
            QTimer::singleShot(0, &QCoreApplication::quit);
        });
        manager.startProcessing(StartOrigin::ContextMenu);
        QCoreApplication::exec();

        EXPECT_NE(::kill(saver, 0), 0);
        const QVariantMap started = usageEvent("Action started");
        EXPECT_EQ(started["Trigger"].toString(), "Thumb menu");
        EXPECT_EQ(started["Number of RAW"].toInt(), 3);
        EXPECT_EQ(usageEvent("Image processed")["ISO"].toInt(), 200);
        const QVariantMap ended = usageEvent("Action ended");
        EXPECT_EQ(ended["Trigger"].toString(), "App exit");
        EXPECT_EQ(ended["Number of remaining items"].toInt(), 2);
        EXPECT_THAT(events, ElementsAre("a.jpg", "a.dng"));
        EXPECT_EQ(manager.saverClient().saverProcessId(), 0);
    });
}

// The application's end makes the wait for a new saver give up: the photo in turn was reported as failed, and the run
// as ended by itself.
TEST_F(ProcessManager, QuittingWhileTheSaverStartsFailsNoPhoto)
{
    inOwnProcess([this] {
        new TesmoMixpanelStatisticHandler(kAppFinishedState, qApp);
        const FileItemList items = append("ab");
        const TestSupport::LogCapture log;
        manager.startProcessing(StartOrigin::Button);
        // This comes inside the wait for the new saver.
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        QCoreApplication::exec();

        EXPECT_THAT(events, ElementsAre());
        EXPECT_NE(items[0]->processingStatus(), psFailed);
        EXPECT_FALSE(log.contains("Cannot start image processing"));
        EXPECT_EQ(usageEvent("Action ended")["Trigger"].toString(), "App exit");
        EXPECT_EQ(manager.saverClient().saverProcessId(), 0);
    });
}

/// Speaks the saver's protocol in its place, for the answers that a real one gives only rarely.
class ScriptedSaver : public ProcessManager
{
protected:
    // The manager serves the whole process: it hears of this saver's end now, and not in the next case.
    ~ScriptedSaver() override
    {
        m_saver.reset();
        EXPECT_TRUE(eventually([this] { return !manager.saverClient().isConnected(); }));
        QCoreApplication::sendPostedEvents();
    }

    void reportWritten(int request)
    {
        m_saver->reportStarted(request);
        m_saver->reportFinished(request);
        server.sendCommandToClient(client, ProcessingProgressCommand(0, 0, 0, 0, 0));
    }

    std::unique_ptr<SaverStandIn> m_saver = std::make_unique<SaverStandIn>();
    IpcServer& server = m_saver->server;
    const QString& client = m_saver->client;
    const QList<BackgroundProcessing::ImageProcessingData>& requests = m_saver->requests;
};

TEST_F(ScriptedSaver, AfterACpuFallbackNothingIsSentUntilTheUserAgrees)
{
    server.setFallbackCpuHappened(true);
    const TestSupport::LogCapture log;
    std::function<void()> goOn;
    on(&CProcessManager::cpuFallbackReceived, [&](const std::function<void()>& function) { goOn = function; });
    append("a");
    manager.startProcessing(StartOrigin::Button);
    ASSERT_TRUE(eventually([&] { return bool(goOn); }));
    EXPECT_FALSE(queue.items().first()->inWork);

    goOn();
    goOn();
    ASSERT_TRUE(eventually([this] { return requests.size() == 1; }));
    reportWritten(0);
    EXPECT_THAT(eventsToTheEnd(), ElementsAre("a.jpg", "end"));
    EXPECT_EQ(requests.size(), 1);
    // The saver is asked again after the choice, and the item starts once.
    EXPECT_EQ(log.lines().filter("Start processing: ").size(), 1);
}

TEST_F(ScriptedSaver, NeitherALateAnswerNorAnEarlyEmptyQueueEndsTheNextItem)
{
    append(append("a"), quickConfig(out, {Jpeg, Tiff}));
    manager.startProcessing(StartOrigin::Button);
    ASSERT_TRUE(eventually([this] { return requests.size() == 1; }));
    queue.removeRows(0, 1);
    ASSERT_TRUE(eventually([this] { return requests.size() == 3; }));

    for (const int request : {0, 1, 2})
        reportWritten(request);
    EXPECT_THAT(eventsToTheEnd(), ElementsAre("a-2.jpg", "a.tif", "end"));
}

// The saver wrote the file before it heard the cancel: the file is there, and the item shows it.
TEST_F(ScriptedSaver, AFileWrittenAsItsItemIsCancelledIsItsItemsAndNothingToTheNext)
{
    const TestSupport::LogCapture log;
    const FileItemList items = append("ab");
    manager.startProcessing(StartOrigin::Button);
    ASSERT_TRUE(eventually([this] { return requests.size() == 1; }));
    reportWritten(0);
    manager.cancelCurrentOptimizing();
    ASSERT_TRUE(eventually([this] { return requests.size() == 2; }));
    reportWritten(1);
    EXPECT_THAT(eventsToTheEnd(), ElementsAre("a.jpg", "b.jpg", "end"));
    EXPECT_EQ(items[0]->processingStatus(), psProcessed);
    EXPECT_EQ(items[0]->processedPath(), requests[0].outputPath);
    EXPECT_FALSE(log.contains("ASSERT"));
}

TEST_F(ScriptedSaver, AStartThatCrossesAPauseIsAnnouncedOnResuming)
{
    const FileItemList items = append("a");
    on(&CProcessManager::processingStarted, [this] { events << "started"; });
    startPaused();
    ASSERT_TRUE(eventually([this] { return requests.size() == 1; }));
    server.sendCommandToClient(client, FileProcessingStartedCommand(items[0]->sourcePath(), requests[0].outputPath));
    ASSERT_TRUE(eventually([&] { return items[0]->processingStatus() == psProcessing; }));
    EXPECT_TRUE(events.isEmpty());

    manager.resumeOptimizing();
    reportWritten(0);
    EXPECT_THAT(eventsToTheEnd(), ElementsAre("started", "a.jpg", "end"));
}

TEST_F(ScriptedSaver, TheFileViewsLearnOfEveryFileThatLeavesTheQueue)
{
    CFileDataModel files(new CFileItemAttributesProvider);
    const QDir folder(newScratchDir());
    const FileItemList items =
        addToModel(files, {makeRawFile(folder.filePath("a.dng")), makeRawFile(folder.filePath("b.dng")),
                           makeRawFile(folder.filePath("c.dng"))});
    QHash<QString, int> shown;
    QObject::connect(&files, &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex& first, const QModelIndex& last, const QList<int>& roles) {
                         for (int row = first.row(); row <= last.row() && roles.contains(ProcessingStatusRole); ++row) {
                             const QModelIndex index = first.siblingAtRow(row);
                             shown[index.data(ItemKeyRole).toString()] = index.data(ProcessingStatusRole).toInt();
                         }
                     });
    append(items, quickConfig(out));
    manager.startProcessing(StartOrigin::Button);
    ASSERT_TRUE(eventually([this] { return requests.size() == 1; }));
    server.sendCommandToClient(client, FileProcessingStartedCommand(items[0]->sourcePath(), requests[0].outputPath));
    ASSERT_TRUE(eventually([&] { return items[0]->processingStatus() == psProcessing; }));

    queue.removeRows(0, 2);
    ASSERT_TRUE(eventually([this] { return requests.size() == 2; }));
    reportWritten(1);
    EXPECT_THAT(eventsToTheEnd(), ElementsAre("c.jpg", "end"));
    for (const CAbstractFileItemPtr& item : items)
        EXPECT_EQ(shown.value(item->key(), -1), item->processingStatus()) << item->baseName().toStdString();
    EXPECT_EQ(items[0]->processingStatus(), psNone);
}

class RandomCommands : public ProcessManager, public testing::WithParamInterface<unsigned>
{};

TEST_P(RandomCommands, NeverHangARunNorProcessAnImageTwiceOrNotAtAll)
{
    std::mt19937 random(GetParam());
    const auto below = [&](int limit) { return int(random() % limit); };
    const FileItemList items = append("abcdefgh") + append("ijklmn", {Jpeg, Tiff});
    FileItemList givenUp;

    const auto giveUp = [&](int row) { givenUp << queue.items()[row]->fileItem; };
    const auto command = [&] {
        if (queue.countUnprocessedItems() == 0)
            return;
        const int headRow = queue.firstUnprocessedItem().second;
        const int row = below(queue.rowCount());
        const QList<int> rows{row, below(queue.rowCount())};
        switch (below(12)) {
        case 0:
            return manager.pauseOptimizing();
        case 1:
        case 2:
        case 3:
            return manager.resumeOptimizing();
        case 4:
            if (below(2))
                return;
            giveUp(headRow);
            return manager.cancelCurrentOptimizing();
        case 5:
            if (below(2))
                return;
            giveUp(row);
            return queue.removeItems({queue.index(row)});
        case 6:
        case 7:
        case 8:
            return queue.moveItems(indexesOf(queue, rows), ProcessingQueueModel::MoveTarget(below(2)));
        default:
            dragRows(queue, rows, below(queue.rowCount()), ProcessingQueuePlaceholder(1 + below(2)));
        }
    };

    QTimer user;
    int commandsLeft = 80;
    user.callOnTimeout([&] {
        if (--commandsLeft == 0)
            return manager.resumeOptimizing();
        command();
        user.start(below(100));
    });
    user.setSingleShot(true);
    user.start(0);

    QStringList outputs = run();
    EXPECT_EQ(outputs.takeLast(), "end");
    EXPECT_EQ(manager.failedCount(), 0);
    EXPECT_EQ(outputs.removeDuplicates(), 0);
    for (const CAbstractFileItemPtr& item : items) {
        EXPECT_THAT(item->processingStatus(), testing::AnyOf(psNone, psProcessed));
        EXPECT_TRUE(givenUp.contains(item) || outputs.contains(item->baseName() + ".jpg"));
        EXPECT_LE(manager.handledItems().count(item), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomCommands, testing::Values(1u, 2u, 3u));

} // namespace
