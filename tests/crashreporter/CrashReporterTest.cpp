/*
 * Crashes the crash_victim program in a child process and checks the report that it leaves, then
 * creates a CrashReporter in the test's own process and checks what reaches a local HttpServer.
 * The two sides meet only on disk: in the logs, the *.crash files, and the preferences that name
 * the host. So a test that sends must write the preferences before it creates the reporter, and
 * keep that reporter alive until upload.lock is gone. Only then do the requests received and the
 * reports left on disk tell the outcome.
 */
#include "crashreporter/CrashReporter.h"
#include "crashreporter/ReportUploader.h"
#include "support/Files.h"
#include "support/HttpServer.h"
#include "support/LogCapture.h"
#include "support/Sandbox.h"
#include "utils/core/AppStatus.h"
#include "utils/core/Settings.h"
#include "utils/core/SharedUtils.h"
#include "utils/core/StorageLocation.h"

#include <QProcess>

#include <functional>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace ARVO_Brisav4;
using namespace TestSupport;
using crashreporter::CrashReporter;
using testing::AllOf;
using testing::HasSubstr;

namespace {

// An upper bound and no delay, as a wait ends once its condition holds. It must stay well above
// the 30 seconds after which an upload gives up on a slow service, or the tests of slow answers
// would fail first.
constexpr int kPatienceMs = 120'000;

class CrashReports : public testing::Test
{
protected:
    // The member preferences is declared at the end of the class, but its initializer runs before
    // this body, so the path is already set here.
    CrashReports() { CStorageLocation::initializeFromPreferencesFile(preferences); }

    // Returns void because ASSERT_TRUE leaves the function that it stands in with a plain return.
    // It expects a death by signal, so a way in which the victim exits by itself cannot be run
    // through it.
    static void crash(const QString& way)
    {
        QProcess victim;
        // The sanitizers' own handlers come after ours, and would turn the signal into an exit code.
        qputenv("ASAN_OPTIONS", "handle_segv=0");
        // The child takes its environment from this process when it starts, so the variable has to
        // be set before this call.
        victim.start(QString::fromStdString(programFolder() / "crash_victim"), {way});
        ASSERT_TRUE(victim.waitForFinished(kPatienceMs));
        EXPECT_EQ(victim.exitStatus(), QProcess::CrashExit);
    }

    // Reads the folder anew at each call, so a count taken before a start or a removal says
    // nothing about the state after it.
    static QFileInfoList reports() { return QDir(CStorageLocation::crashFilesPath()).entryInfoList({"*.crash"}); }

    const QString preferences = CStorageLocation::getDefaultPreferencesFilePath();
};

TEST_F(CrashReports, EveryKindOfCrashIsRecordedAndLeavesAReport)
{
    // The victim itself logs to Victim.txt, so finding this text in the report shows that the log
    // of another program is taken along too.
    writeFile(CStorageLocation::loggerFilesPath() + "ImageSaver.txt", "the saver's log");
    // In turn: SIGSEGV raised on a second thread, a stack used up by recursion, an abort while the
    // main thread holds the mutex that the crashOccurred slot wants, an abort after the reporter
    // is destroyed, and an abort after SIGABRT was set back to its default through dlsym.
    for (const char* way : {"worker", "overflow", "deadlock", "late", "displaced"}) {
        SCOPED_TRACE(way);
        crash(way);
        // The order of these two lines matters. The first temporary finds what the victim left and
        // is destroyed at the end of its statement; the second finds what the first left, which is
        // an ordinary end.
        EXPECT_EQ(AppStatus("victim").previousState(), "crashed");
        EXPECT_EQ(AppStatus("victim").previousState(), "appFinished");

        ASSERT_EQ(reports().size(), 1);
        const QString report = reports().first().filePath();
        // The end line shows that the handler got through the whole report, even where the crash
        // left it no stack or a locked mutex.
        EXPECT_THAT(readFile(report).toStdString(),
                    AllOf(HasSubstr("Instance Name: Victim\n"), HasSubstr("Release: Arvo Brisa@4.8.1.1\n"),
                          HasSubstr(getUserID().toStdString()), HasSubstr("crash_victim("), HasSubstr("last words"),
                          HasSubstr("the saver's log"), testing::EndsWith("\n--- End of report\n")));
        // Each way must find the folder empty, or the count of one above would fail in the next
        // round.
        QFile::remove(report);
    }
}

TEST_F(CrashReports, AStartThatIsRefusedTheReportersThreadGoesOnWithoutIt)
{
    // Does not go through crash(), since this victim has to end normally. It limits its address
    // space to its current size plus 4 MiB before it creates the reporter.
    QProcess victim;
    victim.start(QString::fromStdString(programFolder() / "crash_victim"), {"threadless"});
    ASSERT_TRUE(victim.waitForFinished(kPatienceMs));

    EXPECT_EQ(victim.exitStatus(), QProcess::NormalExit);
    // The victim returns 0 only if create() gave it a reporter, so a refused thread must not lead
    // to a null pointer.
    EXPECT_EQ(victim.exitCode(), 0) << victim.readAllStandardError().toStdString();
    EXPECT_TRUE(readFile(CStorageLocation::loggerFilesPath() + "Victim.txt").contains("failed to initialize"));
}

TEST_F(CrashReports, AReportIsKeptUntilAServiceHasTakenIt)
{
    crash("worker");
    const QByteArray report = readFile(reports().value(0).filePath());
    // No HostName has been written yet, so this start has nowhere to send the report and must
    // leave it in place.
    CrashReporter::create("Without a host");
    ASSERT_EQ(reports().size(), 1);

    HttpServer service(HttpResponse{.status = 500});
    writeFile(preferences, "[CrashSender]\nHostName=" + service.host().toUtf8());
    const auto startAndSend = [&] {
        // The reporter lives until the lambda returns, and qWaitFor keeps the event loop running
        // meanwhile. The wait relies on the lock file being there once create() has returned;
        // otherwise it would end at once.
        const auto reporter = CrashReporter::create("Next run");
        const QString lock = CStorageLocation::crashFilesPath() + "upload.lock";
        ASSERT_TRUE(QTest::qWaitFor([&] { return !QFile::exists(lock); }, kPatienceMs));
    };
    startAndSend();
    EXPECT_EQ(reports().size(), 1);

    // A time-out is no cancel; and an answer that comes a byte now and then is given up too.
    const std::pair<HttpResponse, const char*> slowOnes[] = {
        {HttpResponse::silence(), "the service said nothing for 30 seconds"},
        {{.body = QByteArray(1000, 'x'), .trickle = std::chrono::seconds(1)},
         "the service's answer did not come whole within 30 seconds"},
    };
    // The second answer would take about 1000 seconds at a byte a second. As data keeps arriving,
    // a limit on silence alone would not end it. Each round has its own LogCapture, so that the
    // words must come from that round.
    for (const auto& [response, words] : slowOnes) {
        const LogCapture log;
        service.setResponse(response);
        startAndSend();
        EXPECT_EQ(reports().size(), 1);
        EXPECT_TRUE(log.contains(words)) << log.lines().join('\n').toStdString();
    }

    service.setResponse({});
    startAndSend();
    EXPECT_EQ(reports().size(), 0);
    // One request each for the status 500, the silence, the trickle and the plain answer; the
    // start without a host adds none.
    ASSERT_EQ(service.requests().size(), 4);
    EXPECT_EQ(service.requests().last().body, report);
}

TEST_F(CrashReports, AReportThatIsStillBeingWrittenWaitsForTheNextStart)
{
    writeFile(CStorageLocation::loggerFilesPath() + "ImageSaver.txt", "the saver's log");
    crash("worker");
    ASSERT_EQ(reports().size(), 1);
    // Held as the handler of another program of ours holds a report while it writes it.
    const int writing = ::open(qPrintable(reports().first().filePath()), O_RDONLY | O_CLOEXEC);
    // A flock lock belongs to the open file description and not to the process, so the reporter
    // meets it although it runs in the same process as the test.
    ASSERT_EQ(::flock(writing, LOCK_EX), 0);
    HttpServer service;
    writeFile(preferences, "[CrashSender]\nHostName=" + service.host().toUtf8());

    const QString lock = CStorageLocation::crashFilesPath() + "upload.lock";
    const auto startAndSend = [&] {
        const auto reporter = CrashReporter::create("Next run");
        ASSERT_TRUE(QTest::qWaitFor([&] { return !QFile::exists(lock); }, kPatienceMs));
    };
    startAndSend();
    EXPECT_TRUE(service.requests().isEmpty());

    ::close(writing);
    // Closing the only descriptor gave up the lock, so this start can take the report that the
    // first one passed over.
    startAndSend();
    ASSERT_EQ(service.requests().size(), 1);
    EXPECT_THAT(service.requests().first().body.toStdString(),
                AllOf(HasSubstr("last words"), HasSubstr("the saver's log")));
    EXPECT_TRUE(reports().isEmpty());
}

TEST_F(CrashReports, AReportCutShortByAFullDiskIsSentMarkedSo)
{
    writeFile(CStorageLocation::loggerFilesPath() + "ImageSaver.txt", "the saver's log");
    crash("cramped");
    ASSERT_EQ(reports().size(), 1);
    const QByteArray cut = readFile(reports().first().filePath());
    // These two checks pin down where the victim's limit of 600 bytes cut the report: after the
    // tags and before the logs.
    ASSERT_TRUE(cut.contains("Instance Name: Victim\n"));
    ASSERT_FALSE(cut.contains("the saver's log"));
    HttpServer service;
    writeFile(preferences, "[CrashSender]\nHostName=" + service.host().toUtf8());

    const LogCapture log;
    const auto reporter = CrashReporter::create("Next run");
    const QString lock = CStorageLocation::crashFilesPath() + "upload.lock";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !QFile::exists(lock); }, kPatienceMs));
    ASSERT_EQ(service.requests().size(), 1);
    // The mark is put in front only for sending: the file on disk, read into cut above, is
    // expected to follow it byte for byte.
    EXPECT_EQ(service.requests().first().body, "Cut short: the rest of the report could not be written\n" + cut);
    EXPECT_TRUE(log.contains("was cut short as it was written, and is sent marked so"))
        << log.lines().join('\n').toStdString();
    EXPECT_TRUE(reports().isEmpty());
}

// Before reports had their end line, they ended with the last log.
TEST_F(CrashReports, AReportOfAnEarlierVersionIsSentAsItStandsUnlessItWasPlainlyCut)
{
    const QByteArray tags = "Arvo UserID: 0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0\nInstance Name: Brisav4\n"
                            "Product Version: 4.8.1.1\nRelease: Arvo Brisa@4.8.1.1\nbuild.id: 081d47695\n";
    const QByteArray whole = tags
                             + "Time: 1798761600\nThread: 4242\nSignal: 11\nAddress: 0x0\n\n--- Stack trace\n"
                               "Brisav4(+0x1a2b3c)[0x5612a2b3c]\n\n--- Brisav4.txt\nlast words\n";
    // Neither text has the end line. The first reaches a log section and goes out unchanged; the
    // second stops after the tags, with no stack trace, and so gets the mark.
    const std::pair<QByteArray, QByteArray> cases[] = {
        {whole, whole},
        {tags, "Cut short: the rest of the report could not be written\n" + tags},
    };
    HttpServer service;
    writeFile(preferences, "[CrashSender]\nHostName=" + service.host().toUtf8());
    for (const auto& [report, sent] : cases) {
        SCOPED_TRACE(report.toStdString());
        writeFile(CStorageLocation::crashFilesPath() + "earlier.crash", report);
        const auto reporter = CrashReporter::create("Next run");
        const QString lock = CStorageLocation::crashFilesPath() + "upload.lock";
        ASSERT_TRUE(QTest::qWaitFor([&] { return !QFile::exists(lock); }, kPatienceMs));
        ASSERT_FALSE(service.requests().isEmpty());
        // The service gathers requests over both rounds, so the last one belongs to this round.
        EXPECT_EQ(service.requests().last().body, sent);
        EXPECT_TRUE(reports().isEmpty());
    }
}

TEST_F(CrashReports, NothingButTheUsersOwnFilesLeavesWithAReport)
{
    const QDir elsewhere = newScratchDir();
    const QString key = writeFile(elsewhere.filePath("id_ed25519"), "private key");
    const QString saverLog = CStorageLocation::loggerFilesPath() + "ImageSaver.txt";
    // Each planting puts something else under the name of the saver's log. Giving a file to
    // another user with chown needs a privileged process.
    const std::pair<const char*, std::function<void()>> plantings[] = {
        {"a link", [&] { ASSERT_TRUE(QFile::link(key, saverLog)); }},
        {"another user's file",
         [&] {
             writeFile(saverLog, "private key");
             ASSERT_EQ(::chown(qPrintable(saverLog), kNobody, kNobody), 0);
         }},
        {"a second name of the file", [&] { ASSERT_EQ(::link(qPrintable(key), qPrintable(saverLog)), 0); }},
    };
    for (const auto& [planting, plant] : plantings) {
        SCOPED_TRACE(planting);
        // An ASSERT inside the lambda returns from the lambda only, so its failure has to be
        // passed on here.
        ASSERT_NO_FATAL_FAILURE(plant());
        crash("worker");
        ASSERT_EQ(reports().size(), 1);
        const QByteArray report = readFile(reports().first().filePath());
        // Shows that the report was written with its other log, so that the missing key is not due
        // to a missing report.
        EXPECT_TRUE(report.contains("last words"));
        EXPECT_FALSE(report.contains("private key"));
        QFile::remove(reports().first().filePath());
        // Removes the planted name and not the key behind it; the next planting needs that name to
        // be free.
        QFile::remove(saverLog);
    }

    // Nor is a report sent that is not the user's own file.
    HttpServer service;
    writeFile(preferences, "[CrashSender]\nHostName=" + service.host().toUtf8());
    ASSERT_TRUE(QFile::link(key, CStorageLocation::crashFilesPath() + "planted.crash"));
    const QString foreign = writeFile(CStorageLocation::crashFilesPath() + "theirs.crash", "another user's report");
    ASSERT_EQ(::chown(qPrintable(foreign), kNobody, kNobody), 0);
    crash("worker");
    const auto reporter = CrashReporter::create("Next run");
    // Waits for the first request, then for the end of the whole upload, and counts again, so that
    // a second report sent after the first would be noticed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.requests().size() == 1; }, kPatienceMs));
    const QString lock = CStorageLocation::crashFilesPath() + "upload.lock";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !QFile::exists(lock); }, kPatienceMs));
    ASSERT_EQ(service.requests().size(), 1);
    EXPECT_TRUE(service.requests().first().body.contains("last words"));
}

// The report holds the user's logs: it goes to the service named, and only an answer of the 200s lets it go.
TEST_F(CrashReports, OnlyAServiceThatTookTheReportLetsItGo)
{
    const HttpServer elsewhere;
    const QByteArray toElsewhere = "Location: " + elsewhere.url("/crash-reports").toEncoded() + "\r\n";
    HttpServer service;
    writeFile(preferences, "[CrashSender]\nHostName=" + service.host().toUtf8());
    const struct
    {
        const char* answer;
        HttpResponse response;
    } cases[] = {
        {"a redirect to a page that drops the report", {.status = 302, .headers = toElsewhere}},
        {"a redirect that keeps nothing but the address", {.status = 303, .headers = toElsewhere}},
        {"a redirect that keeps the request, to a host that no setting names", {.status = 307, .headers = toElsewhere}},
        {"another answer of the 300s, with no place to go", {.status = 300}},
        {"an answer cut short", {.body = QByteArray(1000, 'x'), .cutAfter = 10}},
    };
    // One crash serves all the rounds, since no answer below may let the report go.
    crash("worker");
    for (const auto& [answer, response] : cases) {
        SCOPED_TRACE(answer);
        service.setResponse(response);
        const auto reporter = CrashReporter::create("Next run");
        const QString lock = CStorageLocation::crashFilesPath() + "upload.lock";
        ASSERT_TRUE(QTest::qWaitFor([&] { return !QFile::exists(lock); }, kPatienceMs));
        EXPECT_EQ(reports().size(), 1);
    }
    // One request for each start: a redirect is not followed back to this service, and a refused
    // report is not sent again within the same start.
    EXPECT_EQ(service.requests().size(), std::size(cases));
    EXPECT_TRUE(elsewhere.requests().isEmpty());
}

TEST_F(CrashReports, AnAnswerLargerThanTheServiceGivesIsDroppedAndTheReportKept)
{
    crash("worker");
    const QByteArray tooLarge(crashreporter::ReportUploader::kLargestAnswer + 1, 'x');
    HttpServer service;
    writeFile(preferences, "[CrashSender]\nHostName=" + service.host().toUtf8());
    // Sent whole; and announced, of which the server sends a little and then holds the connection open.
    for (const HttpResponse& response :
         {HttpResponse{.body = tooLarge}, HttpResponse{.body = tooLarge, .stallAfter = 10}}) {
        // With stallAfter set, the body never comes whole, so the size has to be judged without
        // waiting for all of it.
        SCOPED_TRACE(response.stallAfter);
        const LogCapture log;
        service.setResponse(response);
        const auto reporter = CrashReporter::create("Next run");
        const QString lock = CStorageLocation::crashFilesPath() + "upload.lock";
        ASSERT_TRUE(QTest::qWaitFor([&] { return !QFile::exists(lock); }, kPatienceMs));
        EXPECT_EQ(reports().size(), 1);
        // A time-out would keep the report as well; these words show that the size was the reason.
        EXPECT_TRUE(log.contains("which no crash service sends")) << log.lines().join('\n').toStdString();
    }
    EXPECT_EQ(service.requests().size(), 2);
}

TEST_F(CrashReports, AFailedSendIsLoggedWithoutThePasswordOfTheServicesAddress)
{
    crash("worker");
    const HttpServer service(HttpResponse{.status = 500});
    writeFile(preferences, "[CrashSender]\nHostName=http://brisa:s3cret@" + service.host().toUtf8());
    const LogCapture log;
    const auto reporter = CrashReporter::create("Next run");
    const QString lock = CStorageLocation::crashFilesPath() + "upload.lock";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !QFile::exists(lock); }, kPatienceMs));

    EXPECT_EQ(reports().size(), 1);
    EXPECT_TRUE(log.contains("Cannot send ")) << log.lines().join('\n').toStdString();
    // The user's name may stay in the logged address, which keeps it recognizable; the password
    // must appear in no captured line.
    EXPECT_TRUE(log.contains("http://brisa@127.0.0.1:")) << log.lines().join('\n').toStdString();
    EXPECT_FALSE(log.contains("s3cret")) << log.lines().join('\n').toStdString();
}

TEST_F(CrashReports, UnsentOnesDoNotPileUp)
{
    for (int index = 0; index < 25; ++index)
        writeFile(CStorageLocation::crashFilesPath() + QString::number(index) + ".crash");
    // The reporter is destroyed within this statement, so the five files above the limit of 20
    // must be gone by its end.
    CrashReporter::create("Test");
    EXPECT_EQ(reports().size(), 20);
}

TEST_F(CrashReports, TheSettingSwitchesTheReporterOff)
{
    const LogCapture log;
    CSettings().setValue("CrashWatcherEnabled", "0");
    EXPECT_FALSE(CrashReporter::create("Test"));
    // Contains compares whole lines here, so the message must match exactly, with the function's
    // name in front.
    EXPECT_THAT(log.lines(), testing::Contains("crashreporter::CrashReporter::create: Crash watcher is disabled"));
}

} // namespace
