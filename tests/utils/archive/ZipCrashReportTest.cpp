/*
 * Drives CZipCrashReport through its whole course: a report is constructed, packs logs and
 * report.xml into an archive, is repacked with the user's words, and is sent to a test HTTP server
 * whose SOAP answer decides the result. The tests judge it by what lies on disk, by what the
 * server received and by the resultOfSend signal. Each calls usePreferences before it constructs a
 * report. Failing disks are imitated by FileSizeLimit, which acts on the whole process and is
 * therefore kept to the narrowest scope.
 */
#include "utils/archive/ZipCrashReport.h"

#include "support/HttpServer.h"
#include "support/LogCapture.h"
#include "support/Preferences.h"
#include "utils/archive/Zip.h"
#include "utils/core/Constants.h"

#include <QDir>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>

#include <sys/resource.h>
#include <unistd.h>

using namespace ARVO_Brisav4;
using namespace TestSupport;

namespace {

/// While it lives, this process can write no file beyond `bytes`: a write past it fails as on a full disk.
class FileSizeLimit
{
public:
    // SIGXFSZ ends the process by default, so it is ignored before the limit is lowered; a write
    // past the limit then returns an error that the code under test can handle.
    explicit FileSizeLimit(rlim_t bytes)
        : m_previousHandler(std::signal(SIGXFSZ, SIG_IGN))
    {
        ::getrlimit(RLIMIT_FSIZE, &m_previous);
        // Only the soft limit goes down. The hard one stays, so the destructor may raise the soft
        // one again without privileges.
        const rlimit limit{bytes, m_previous.rlim_max};
        EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    }

    // Undone in reverse order: while the limit still holds, the signal must stay ignored.
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousHandler);
    }

    // A copy would restore the limit and the handler a second time, perhaps in the middle of
    // another's life.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_previous{};
    void (*m_previousHandler)(int);
};

} // namespace

// Sends three times: with no archive yet, with one the service accepts, and with one it answers by
// a fault. createCrashReport runs twice to show that repeating it does no harm before the
// repacking.
TEST(ZipCrashReport, UploadsTheLogsAndTheRepackedReport)
{
    HttpServer server(HttpResponse{.body = soapEnvelope("<R><ReportCrashResult>NoError</ReportCrashResult></R>")});
    usePreferences({{kCrashSenderHostKey, server.host()}});
    writeFile(CStorageLocation::loggerFilesPath() + "Brisav4.txt", "last words");

    CZipCrashReport report("Brisa", false);
    QSignalSpy results(&report, &CZipCrashReport::resultOfSend);
    report.sendZipToServer();
    report.createCrashReport();
    report.createCrashReport();
    report.repack("a&b@example.invalid", "</Comments>");
    report.sendZipToServer();
    ASSERT_TRUE(results.wait(60'000));
    // The service's words go into the log on one line, where they cannot pass for a line of the program's.
    const LogCapture log;
    // The fault holds a real line break followed by text shaped like a log entry, with its angle
    // brackets escaped for XML.
    server.setResponse({.body = soapFault("Server", "Full\n0.000 [1] ERROR Brisav4.txt &lt;&gt; - Crash occurred")});
    report.sendZipToServer();
    ASSERT_TRUE(results.wait(60'000));
    EXPECT_EQ(results, (QList<QVariantList>{{false}, {true}, {false}}));
    const QStringList logged = log.lines().filter("Crash occurred");
    // A break written as it came would split the fault over two lines, and the one found here
    // would lack the beginning that the next check looks for. The break must appear as a backslash
    // and an n.
    ASSERT_EQ(logged.size(), 1);
    EXPECT_TRUE(
        logged[0].endsWith("::isReportAccepted: Error: Full\\n0.000 [1] ERROR Brisav4.txt <> - Crash occurred"));

    SoapMessage request;
    // The send without an archive made no request, so the first one recorded is the accepted
    // upload.
    ASSERT_TRUE(request.setContent(server.requests().first().body));
    const QDir received = newScratchDir();
    // The archive travels as base64 text in the "data" argument of the SOAP call.
    writeFile(received.filePath("r.zip"), QByteArray::fromBase64(request.method()["data"].toString().toLatin1()));
    ASSERT_TRUE(DecompressFiles(QFileInfo(received.filePath("r.zip")), received));
    EXPECT_EQ(readFile(received.filePath("Brisav4.txt")), "last words");
    // Typed text must be escaped: left as it is, the comment "</Comments>" would close its own
    // element and the & would make the XML malformed.
    EXPECT_TRUE(readFile(received.filePath("report.xml"))
                    .contains("<Email>a&amp;b@example.invalid</Email>\r\n<Comments>&lt;/Comments&gt;</Comments>"));
}

// A file that is no zip stands where the report's archive belongs, and repack must leave its bytes
// alone instead of replacing them.
TEST(ZipCrashReport, KeepsAnArchiveItCannotRepackAndOnlyTheTenNewest)
{
    usePreferences();
    const QDir folder = CStorageLocation::crashFilesPath();
    for (int number = 10; number < 22; ++number)
        writeFile(folder.filePath(QString("CrashReport_1999%1.zip").arg(number)));
    {
        CZipCrashReport report("Brisa", false);
        const QString archive = writeFile(QString::fromStdString(report.getZipFilePath()), "damaged");
        report.repack({}, {});
        EXPECT_EQ(readFile(archive), "damaged");
    }
    const QStringList left = folder.entryList({"*.zip"});
    // Twelve old archives, 10 to 21, and the report's own make thirteen. Three have to go, 10, 11
    // and 12, which leaves 13 as the oldest.
    EXPECT_EQ(left.size(), 10);
    EXPECT_EQ(left.first(), "CrashReport_199913.zip");
}

// As text the tenth archive of a second sorts before its second, and was taken for one of the oldest.
TEST(ZipCrashReport, TheArchivesOfOneSecondAgeInTheOrderOfTheirNumbers)
{
    usePreferences();
    const QDir folder = CStorageLocation::crashFilesPath();
    const QString stem = "CrashReport_20260101120000";
    writeFile(folder.filePath(stem + ".zip"));
    for (int number = 2; number <= 12; ++number)
        writeFile(folder.filePath(QString("%1_%2.zip").arg(stem).arg(number)));
    {
        CZipCrashReport report("Brisa", false);
    }
    // The archive without a number is the first of its second and _2 the next. With twelve in the
    // folder these two are the oldest and go, while _10 to _12 stay. The report packs nothing and
    // so adds no archive to the count.
    QStringList expected;
    for (int number = 3; number <= 12; ++number)
        expected.append(QString("%1_%2.zip").arg(stem).arg(number));
    QStringList left = folder.entryList({"*.zip"});
    // Both lists are sorted as text just to compare them; that order says nothing about age.
    left.sort();
    expected.sort();
    EXPECT_EQ(left, expected);
}

// Reports of one second had one archive: the later replaced the earlier's, and each sent what the other packed last.
TEST(ZipCrashReport, ReportsOfOneSecondKeepArchivesOfTheirOwn)
{
    usePreferences();
    writeFile(CStorageLocation::loggerFilesPath() + "Brisav4.txt", "last words");
    // Takes what stands between the Email tags in the packed report.xml, which tells whose
    // repacking an archive holds. Without the tags the result is empty.
    const auto emailIn = [](const QFileInfo& archive) {
        const QDir unpacked = newScratchDir();
        EXPECT_TRUE(DecompressFiles(archive, unpacked));
        return QString(readFile(unpacked.filePath("report.xml"))).section("<Email>", 1).section("</Email>", 0, 0);
    };

    auto earlier = std::make_unique<CZipCrashReport>("Brisa", false);
    earlier->createCrashReport();
    earlier->repack("earlier@example.invalid", {});
    const QFileInfo earlierArchive(QString::fromStdString(earlier->getZipFilePath()));
    CZipCrashReport first("Brisa", false);
    CZipCrashReport second("Brisa", false);
    // The earlier report is gone before the third is constructed, but its archive is still on
    // disk, so its name must not be given out again.
    earlier.reset();
    CZipCrashReport third("Brisa", false);
    for (CZipCrashReport* report : {&first, &second, &third})
        report->createCrashReport();
    first.repack("first@example.invalid", {});
    second.repack("second@example.invalid", {});

    // The first report of a second gets the plain name of 14 digits, without a number.
    EXPECT_TRUE(QRegularExpression(R"(^CrashReport_\d{14}\.zip$)").match(earlierArchive.fileName()).hasMatch());
    const auto archiveOf = [](const CZipCrashReport& report) {
        return QFileInfo(QString::fromStdString(report.getZipFilePath()));
    };
    EXPECT_EQ(emailIn(earlierArchive), "earlier@example.invalid");
    EXPECT_EQ(emailIn(archiveOf(first)), "first@example.invalid");
    EXPECT_EQ(emailIn(archiveOf(second)), "second@example.invalid");
    // Never repacked, so an address here would have come from another report.
    EXPECT_EQ(emailIn(archiveOf(third)), "");
    const QStringList archives = QDir(CStorageLocation::crashFilesPath()).entryList({"*.zip"});
    // Four reports, four files. The check holds too if the clock moves on to the next second
    // between them.
    EXPECT_EQ(archives.size(), 4);
    // In the name order of entryList the plain name leads, as '.' sorts before '_'.
    EXPECT_EQ(archives.first(), earlierArchive.fileName());
}

// Sets three traps before the report is constructed: a link among the logs to a private file, a
// log owned by another user, and a link in the temporary folder at the place where report.xml is
// written. Changing the owner needs root.
TEST(ZipCrashReport, PacksOnlyItsOwnLogsAndWritesThroughNoLink)
{
    usePreferences();
    const QDir logs = CStorageLocation::loggerFilesPath();
    const QDir elsewhere = newScratchDir();
    const QString key = writeFile(elsewhere.filePath("id_ed25519"), "private key");
    const QString photo = writeFile(elsewhere.filePath("IMG_0001.CR2"), "raw data");
    writeFile(logs.filePath("Brisav4.txt"), "own log");
    ASSERT_TRUE(QFile::link(key, logs.filePath("planted.txt")));
    const QString foreign = writeFile(logs.filePath("theirs.txt"), "another user's log");
    ASSERT_EQ(::chown(QFile::encodeName(foreign).constData(), kNobody, kNobody), 0);
    ASSERT_TRUE(QFile::link(photo, QDir(CStorageLocation::crashTempFilesPath()).filePath("report.xml")));

    CZipCrashReport report("Brisa", false);
    report.createCrashReport();
    // Writing report.xml through the planted link would have overwritten the photo.
    EXPECT_EQ(readFile(photo), "raw data");

    const QDir unpacked = newScratchDir();
    ASSERT_TRUE(DecompressFiles(QFileInfo(QString::fromStdString(report.getZipFilePath())), unpacked));
    EXPECT_EQ(unpacked.entryList(QDir::Files), QStringList({"Brisav4.txt", "report.xml"}));
    // The link must not cost the report its contents either: a proper report.xml is still packed.
    EXPECT_TRUE(readFile(unpacked.filePath("report.xml")).contains("<Product>Brisa</Product>"));
}

TEST(ZipCrashReport, SendsNoArchiveThatCouldNotBeWrittenWhole)
{
    HttpServer server(HttpResponse{.body = soapEnvelope("<R><ReportCrashResult>NoError</ReportCrashResult></R>")});
    usePreferences({{kCrashSenderHostKey, server.host()}});
    constexpr qsizetype kLogSize = 48 * 1024;
    for (const char* name : {"Brisav4.txt", "Brisav4.1.txt", "Brisav4_saver.txt"}) {
        QByteArray noise(kLogSize, Qt::Uninitialized);
        // Random bytes barely compress, so each log takes about its full 48 KiB in the archive.
        // The fixed seed makes each run alike.
        QRandomGenerator(7).fillRange(reinterpret_cast<quint32*>(noise.data()), kLogSize / 4);
        writeFile(CStorageLocation::loggerFilesPath() + name, noise);
    }

    CZipCrashReport report("Brisa", false);
    QSignalSpy results(&report, &CZipCrashReport::resultOfSend);
    {
        // Writes beyond this size fail as they would on a full disk: each log fits, the three packed do not.
        const FileSizeLimit fullDisk(2 * kLogSize);
        // Three logs of 48 KiB need some 144 KiB, and the limit is 96 KiB, so the archive breaks
        // off partway.
        report.createCrashReport();
    }
    report.sendZipToServer();
    // Compared without waiting: the refusal is reported before sendZipToServer returns, and the
    // server hears nothing.
    EXPECT_EQ(results, (QList<QVariantList>{{false}}));
    EXPECT_TRUE(server.requests().isEmpty());

    // The failure must not stick to the object: with room again, the same report packs and sends.
    report.createCrashReport();
    report.sendZipToServer();
    ASSERT_TRUE(results.wait(60'000));
    EXPECT_EQ(results.last(), QVariantList{true});
}

TEST(ZipCrashReport, PacksNoReportThatADiskCut)
{
    usePreferences();
    writeFile(CStorageLocation::loggerFilesPath() + "Brisav4.txt", "last words");
    // Far beyond the limit below, and yet small once packed.
    constexpr qsizetype kLongText = 1024 * 1024;
    // 256 KiB, a quarter of the text. The repeated letter shrinks to almost nothing in a zip, so
    // it is the unpacked report.xml that hits the limit, not the archive.
    constexpr rlim_t kFullDisk = kLongText / 4;
    const auto unpacked = [](const CZipCrashReport& report) {
        const QDir folder = newScratchDir();
        EXPECT_TRUE(DecompressFiles(QFileInfo(QString::fromStdString(report.getZipFilePath())), folder));
        return folder;
    };

    CZipCrashReport repacked("Brisa", false);
    repacked.createCrashReport();
    {
        const FileSizeLimit fullDisk(kFullDisk);
        repacked.repack("a@example.invalid", QString(kLongText, 'c'));
    }
    // The repacking fails, so the archive must still hold the report from before it, with empty
    // comments and its closing tag.
    const QByteArray kept = readFile(unpacked(repacked).filePath("report.xml"));
    EXPECT_TRUE(kept.contains("<Comments></Comments>")) << kept.left(200).constData();
    EXPECT_TRUE(kept.endsWith("</ArvoCrashReport>\r\n"));

    // The product's name goes into report.xml, so a name of 1 MiB makes even the first report too
    // long to be written.
    CZipCrashReport created(QString(kLongText, 'p'), false);
    {
        const FileSizeLimit fullDisk(kFullDisk);
        created.createCrashReport();
    }
    // A cut report.xml is left out, and the log is packed without it.
    EXPECT_EQ(unpacked(created).entryList(QDir::Files), QStringList{"Brisav4.txt"});
}
