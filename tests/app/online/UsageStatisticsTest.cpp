/*
 * Checks usage events by what reaches a test HTTP server, and the search for installed
 * applications by what it finds in a scratch folder. A test stores the server's host in the
 * preferences and then builds the handler, whose calls send events as requests to /track/. An
 * event may arrive after its call has returned, so receive() and receiveAll() run the event loop
 * until the server has recorded it, then hand back the properties from the Base64 JSON in the
 * query. The last test writes desktop entries and executables and asks which of them belong
 * together.
 */
#include "app/common/AppContext.h"
#include "app/config/ProcessingConfig.h"
#include "app/online/InstalledApplications.h"
#include "app/online/MixpanelStatisticSender.h"
#include "app/online/TesmoMixpanelStatisticHandler.h"
#include "utils/core/Constants.h"
#include "utils/platform/Folders.h"

#include "support/HttpServer.h"
#include "support/LogCapture.h"
#include "support/Preferences.h"
#include "support/WallClock.h"

#include <QDateTime>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <thread>

using namespace TestSupport;

namespace {

/// The properties of the first event of that name, once it has arrived.
QVariantMap receive(const HttpServer& server, const QString& name)
{
    // Overwritten for each request examined. any_of() stops at the first match, so the map then
    // holds the wanted event. After a timeout it holds the properties of the last request looked
    // at, and the expectation has failed.
    QVariantMap properties;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return std::ranges::any_of(server.requests(), [&](const HttpRequest& request) {
                // Takes all that follows the first marker, so the data has to be the last
                // parameter of the query.
                const QByteArray data = request.target.query().section("data=", 1).toLatin1();
                const QJsonDocument event = QJsonDocument::fromJson(QByteArray::fromBase64(data));
                properties = event["properties"].toObject().toVariantMap();
                return request.target.path() == "/track/" && event["event"] == name;
            });
        },
        60'000));
    return properties;
}

/// The properties of `count` events of that name, in the order of their arrival.
QList<QVariantMap> receiveAll(const HttpServer& server, const QString& name, qsizetype count)
{
    QList<QVariantMap> events;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            // Each poll goes through the recorded requests from the start, so without clearing, an
            // event seen in two polls would be counted twice. More than count events may come
            // back, and after a timeout fewer.
            events.clear();
            for (const HttpRequest& request : server.requests()) {
                const QByteArray data = request.target.query().section("data=", 1).toLatin1();
                const QJsonDocument event = QJsonDocument::fromJson(QByteArray::fromBase64(data));
                if (request.target.path() == "/track/" && event["event"] == name)
                    events.append(event["properties"].toObject().toVariantMap());
            }
            return events.size() >= count;
        },
        60'000));
    return events;
}

QString writeProgram(const QString& path)
{
    QFile::setPermissions(writeFile(path), QFile::ReadOwner | QFile::ExeOwner);
    return path;
}

void writeEntry(const QString& dataFolder, const QString& name, const QString& keys)
{
    // Counts across all folders, so no two entries share a file name. Under the desktop entry
    // standard, an entry in the user's folder hides one of the same name in a system folder.
    static int count = 0;
    writeFile(QString("%1/applications/%2.desktop").arg(dataFolder).arg(++count),
              QString("[Desktop Entry]\nType=Application\nName=%1\n%2\n").arg(name, keys).toUtf8());
}

} // namespace

TEST(UsageStatistics, TheStartEventDescribesThisMachine)
{
    const LogCapture log;
    const HttpServer server;
    usePreferences(
        {{kStatisticHostKey, server.host()}, {"Statistic/UseSandbox", "false"}, {"Statistic/SandboxToken", "t"}});
    TesmoMixpanelStatisticHandler handler(kCrashedState, nullptr);
    // The start event reports the hardware data, so it has to wait for this signal. wait() notices
    // only signals that come while it runs, so nothing may run the event loop between the
    // constructor and this line.
    ASSERT_TRUE(QSignalSpy(&handler, &MixpanelStatisticHandler::hardwareDataReady).wait(60'000));
    handler.sendApplicationStarted(false);
    handler.sendAbnormalTerminationStatistics();

    const QVariantMap started = receive(server, "Application started");
    EXPECT_EQ(started["token"].toString(), "t");
    EXPECT_EQ(started["Product Version"].toString(), "4.8.1");
    // hardware_concurrency() may be zero when the number is unknown, or lower than the number of
    // processors, so it serves as a lower bound.
    EXPECT_GE(started["CPU count"].toUInt(), std::thread::hardware_concurrency());
    EXPECT_GT(started["Memory size"].toDouble(), 0.1);
    EXPECT_GT(started["Display1 width"].toInt(), 0);
    EXPECT_EQ(started["Photoshop version"].toString(), "None");
    EXPECT_FALSE(started.contains("Fernset version"));
    EXPECT_EQ(receive(server, "Abnormal termination")["Reason"].toString(), "Crashed");
    EXPECT_TRUE(log.contains("\nSYS_Platform: Linux\n"));
}

TEST(UsageStatistics, TheEventsOfAnActionShareItsIdAndASilentServerHoldsNothingUp)
{
    const HttpServer server(HttpResponse::silence());
    usePreferences({{kStatisticHostKey, server.host()}});
    setApplicationKind(ApplicationKind::Preset);
    TesmoMixpanelStatisticHandler handler(kAppFinishedState, nullptr);
    ProcessingConfig config;
    config.useOpticalModule = true;
    config.opticalCorrections = {.lensSoftness = OpticalCorrections::LensSoftness::Strong,
                                 .lensDistortionActive = false};

    handler.sendActionStarted({}, config);
    handler.sendImageProcessed({.processingType = ProcessingOptions::Klar, .outputFileSize = 1'600'000}, config);
    // The server takes the request but never answers, so despite waitForReply the call has to give
    // up by itself, or the test would stop here.
    handler.sendActionEnded({.doneCount = 3, .errorCount = 1, .remainingCount = 2, .waitForReply = true});

    const QVariantMap started = receive(server, "Action started");
    const QVariantMap image = receive(server, "Image processed");
    const QVariantMap ended = receive(server, "Action ended");
    EXPECT_EQ(started["Action ID"].toString().size(), 36);
    EXPECT_EQ(image["Action ID"].toString(), started["Action ID"].toString());
    EXPECT_EQ(ended["Action ID"].toString(), started["Action ID"].toString());
    // 1,600,000 / 1,048,576 is about 1.526, so the size is sent in units of 1,048,576 bytes and
    // rounded to one decimal. Decimal megabytes would give 1.6.
    EXPECT_EQ(image["Output File size"].toDouble(), 1.5);
    EXPECT_EQ(image["Optical Corrections Applied"].toString(),
              "Lens Softness ON, Global Lens Softness +2.00, Lens Distortion Correction OFF, AutoCrop None, "
              "Chromatic Aberration ON, Vignetting ON");
    EXPECT_EQ(ended["Number of items"].toInt(), 6);
    EXPECT_EQ(ended["Instance"].toString(), "Preset");
    EXPECT_FALSE(started.contains("Trigger") || ended.contains("Active view") || ended.contains("Files deleted"));
}

// It was read off the wall clock: an action during which the system's clock was set back an hour had lasted minus
// sixty minutes, and one during which it was set forward, a day.
TEST(UsageStatistics, AnActionLastsAsLongAsItTookWhereverTheClockIsSetMeanwhile)
{
    using namespace std::chrono_literals;
    const HttpServer server;
    usePreferences({{kStatisticHostKey, server.host()}});
    TesmoMixpanelStatisticHandler handler(kAppFinishedState, nullptr);
    // An end without a start has to report a duration within the same range, so this one is sent
    // before the handler has seen a start. With the two from the loop it makes the three events
    // awaited below.
    handler.sendActionEnded({});
    handler.sendActionStarted({}, ProcessingConfig());
    for (const std::chrono::seconds shift : {-1h, 24h}) {
        const QDateTime before = QDateTime::currentDateTimeUtc();
        const WallClockShift clockSet(shift);
        // Proves that the shift took hold, as the durations would otherwise pass untested. The
        // smaller shift is 3,600 seconds, so 3,000 leaves room for the time that goes by.
        EXPECT_GT(std::abs(QDateTime::currentDateTimeUtc().secsTo(before)), 3000);
        handler.sendActionEnded({});
    }

    for (const QVariantMap& ended : receiveAll(server, "Action ended", 3)) {
        EXPECT_GE(ended["Action duration"].toDouble(), 0);
        EXPECT_LT(ended["Action duration"].toDouble(), 1);
    }
}

TEST(UsageStatistics, AnAnswerLargerOrSlowerThanTheServiceGivesIsDropped)
{
    // One byte over the limit is the smallest answer that has to be dropped.
    const QByteArray tooLarge(CMixpanelStatisticSender::kLargestAnswer + 1, 'x');
    // Sent whole; announced, of which the server sends a little and then holds the connection open; and a small one
    // that comes a byte now and then, never silent for long.
    const std::pair<HttpResponse, const char*> cases[] = {
        {{.body = tooLarge}, "answer is larger than"},
        {{.body = tooLarge, .stallAfter = 10}, "answer is larger than"},
        {{.body = QByteArray(1000, 'x'), .trickle = std::chrono::milliseconds(200)}, "did not come whole within"},
    };
    for (const auto& [response, words] : cases) {
        SCOPED_TRACE(words);
        // The log is new for each case. The first two expect the same words, so with a shared log
        // the second would pass on the message of the first.
        const LogCapture log;
        const HttpServer server(response);
        usePreferences({{kStatisticHostKey, server.host()}});
        TesmoMixpanelStatisticHandler handler(kAppFinishedState, nullptr);
        handler.sendImageExported("Photoshop", 1);
        receive(server, "Image Exported");
        // At a byte every 200 ms, the 1,000 bytes of the last case would take 200 seconds. The
        // message has to come within 60, so it can't wait for the answer to end.
        EXPECT_TRUE(QTest::qWaitFor([&, &words = words] { return log.contains(words); }, 60'000));
    }
}

TEST(UsageStatistics, EveryEventArrivesUnderTheNamesItIsKnownBy)
{
    const HttpServer server;
    usePreferences({{kStatisticHostKey, server.host()}});
    setApplicationKind(ApplicationKind::Standalone);
    TesmoMixpanelStatisticHandler handler(kAppStartedState, nullptr);
    ProcessingConfig config;
    config.outputDirType = OutputDirType::CustomFolder;
    using Method = TesmoMixpanelStatisticHandler::ToggleComparisonMethod;

    handler.sendAbnormalTerminationStatistics();
    handler.sendSaverAbnormalTermination();
    // The view given here is expected again in the Image processed event, though that call passes
    // none: the handler carries it over, so the order of these calls matters.
    handler.sendActionStarted({.counts = {4, 1, 2, 1}, .activeView = ActiveView::PhotoViewer}, config);
    handler.sendImageProcessed({}, config);
    handler.sendActionEnded({.filesDeleted = FilesDeletedAnswer::Yes});
    handler.sendImageImported({.success = true, .cameraModel = "Z 8", .fileExtension = "nef"});
    handler.sendImageExported("Lightroom Classic", 3);
    handler.sendDragAndDrop({}, true);
    handler.sendCopy({}, "Contextual menu");
    handler.sendViewInExplorer({.differentDisks = 1, .activeView = ActiveView::ProcessingPreview});
    handler.sendCafDownloaded({"m1", "Nikon", "Z 8", "24-70"});
    handler.sendSlideComparison(SlideComparisonMethod::PreviewContextMenu, 5, 2, false);
    handler.sendToggleComparison(Method::MiddleClick, 4);

    const QString counts = "Number of items|Number of JPG|Number of RAW|Number of RAW+JPG";
    // The properties in names, joined by bars, only have to be present, while those in values must
    // also have the given content. A property that is in neither list goes unnoticed.
    const struct
    {
        const char* event;
        QString names;
        QVariantMap values;
    } events[] = {
        {"Abnormal termination", "Reason|Process|Instance", {{"Reason", "Hangout"}, {"Process", "Main app"}}},
        {"Action started",
         "Trigger|Active view|" + counts
             + "|Action ID|Instance|Processing type for RAW|Output Format|Optical Corrections Applied"
               "|Destination Folder",
         {{"Active view", "Photo viewer"}, {"Instance", "Standalone"}, {"Destination Folder", "Custom folder"}}},
        {"Image processed",
         "Days since shot|ISO|Shutter speed|Aperture|Exposure compensation|Metering mode|IsRAW|Exposure program"
         "|Active view|Processing type|Instance|Action ID|Zoom|Optical Corrections Applied|Destination Folder"
         "|Output File size",
         {{"Active view", "Photo viewer"}}},
        {"Action ended",
         "Trigger|Action duration|Number of items|Number of done items|Number of error items"
         "|Number of remaining items|Action ID|Active view|Files deleted|Instance",
         {{"Files deleted", "Yes"}}},
        {"Image imported", "Success|Camera brand|Camera model|File extension|Image size", {{"Camera model", "Z 8"}}},
        {"Image Exported", "Destination software|Number of images exported", {{"Number of images exported", 3}}},
        {"Drag & drop", counts + "|Status", {{"Status", "Success"}}},
        {"Copy", counts + "|Active view|Method", {{"Method", "Contextual menu"}}},
        {"View in Finder",
         "Method|Number of items|Number of viewable files|Different folders|Different disks|Parent folder depth"
         "|Active view",
         {{"Active view", "Processing preview"}}},
        {"CAF downloaded", "CAF ID|Body maker|Body model|Lens", {{"Lens", "24-70"}}},
        {"Slide comparison", "Method|Time elapsed|Slider moved", {{"Method", "Context menu (preview)"}}},
        {"Toggle comparison", "Method|Time elapsed", {{"Method", "Middle click"}}},
    };
    for (const auto& [event, names, values] : events) {
        SCOPED_TRACE(event);
        const QVariantMap received = receive(server, event);
        for (const QString& name : names.split('|'))
            EXPECT_TRUE(received.contains(name)) << name.toStdString();
        for (const auto& [name, value] : values.asKeyValueRange())
            EXPECT_EQ(received[name].toString(), value.toString()) << name.toStdString();
    }
    const auto saver = std::ranges::count_if(server.requests(), [](const HttpRequest& request) {
        return QByteArray::fromBase64(request.target.query().section("data=", 1).toLatin1()).contains("DODure");
    });
    EXPECT_EQ(saver, 1);
}

TEST(UsageStatistics, StoredNamesTurnIntoTheirText)
{
    EXPECT_EQ(TesmoMixpanelStatisticHandler::fromHexCompressed(""), "");
    // The fixed constant shows that names already stored can still be read. The next case packs
    // its text anew with qCompress(), which puts a four-byte length before the zlib data.
    EXPECT_EQ(TesmoMixpanelStatisticHandler::fromHexCompressed("0000000e78da734c2ec9cccf53282e492c2a494d010027de0576"),
              "Action started");
    EXPECT_EQ(TesmoMixpanelStatisticHandler::fromHexCompressed(qCompress("Drag & drop").toHex()), "Drag & drop");
    EXPECT_EQ(TesmoMixpanelStatisticHandler::activeViewToString(ActiveView::Lightbox), "Lightbox");
}

TEST(UsageStatistics, AFirstRunComplainsOfTheMissingStatusAndReportsNoEnd)
{
    const LogCapture log;
    const HttpServer server;
    usePreferences({{kStatisticHostKey, server.host()}});
    TesmoMixpanelStatisticHandler handler("", nullptr);

    handler.sendAbnormalTerminationStatistics();
    // A marker sent after the call under test: once it has arrived and is the only request, the
    // call before it can be taken to have sent nothing.
    handler.sendImageExported("Photoshop", 1);

    receive(server, "Image Exported");
    EXPECT_EQ(server.requests().size(), 1) << "no abnormal termination";
    EXPECT_EQ(log.lines()
                  .filter(QRegularExpression("sendAbnormalTerminationStatistics.*: ASSERT in "
                                             "TesmoMixpanelStatisticHandler.cpp:[0-9]+$"))
                  .size(),
              1)
        << log.lines().join('\n').toStdString();
}

TEST(InstalledApplications, AreFoundByNameVersionAndExecutable)
{
    using enum DetectedAppId;
    const QString system = newScratchDir();
    qputenv("XDG_DATA_DIRS", system.toUtf8());
    const QString older = writeProgram(system + "/lr12/Lightroom");
    const QString newer = writeProgram(system + "/lr13/lightroom");
    const QString plugin = writeProgram(system + "/suite/bin/Corvia 7");
    const QString nearIcon = writeProgram(system + "/c1/CaptureOne");
    writeFile(system + "/c1/icons/c1.png");

    writeEntry(system, "Adobe Lightroom Classic", "X-AppVersion=12.0\nExec=" + older);
    // The word after the number and the %F placeholder for files both have to be dropped to get
    // version 13.1 and a path that exists.
    writeEntry(system, "Adobe Lightroom Classic", "X-AppVersion=13.1 beta\nExec=" + newer + " %F");
    // Names the same executable as the entry for 13.1, and the search is expected to keep 13.1 as
    // the newest version, not 14.
    writeEntry(Platform::userDataFolder(), "Adobe Lightroom Classic", "X-AppVersion=14\nExec=" + newer);
    // Exec is only a shell here, so the program has to be found through Path, in the bin folder
    // below it.
    writeEntry(Platform::userDataFolder(), "Fernset", "X-AppVersion=7\nExec=sh\nPath=" + system + "/suite");
    // No key gives the version, so 23 has to come from the name. The program lies in the folder
    // that holds the icon's folder.
    writeEntry(system, "Capture One 23", "Exec=sh\nIcon=" + system + "/c1/icons/c1.png");
    // In a desktop entry, Version is that of the standard the entry follows, not that of the
    // application.
    writeEntry(system, "Adobe Lightroom CC", "Version=1.0\nExec=" + newer);
    writeEntry(system, "Affinity Photo", "X-AppVersion=2\nExec=sh");
    // Puts a program called Photo into the current folder, where it would turn up if an entry that
    // leads to no program were looked up there.
    QDir::setCurrent(QFileInfo(writeProgram(system + "/downloads/Photo")).path());

    const InstalledApplications installed = findInstalledApplications();
    EXPECT_EQ(installed.newestVersion(LightroomClassic)->first.toString(), "13.1");
    EXPECT_EQ(installed.executableForVersion(LightroomClassic, "12.0"), older);
    // Versions have to match part for part: to QVersionNumber, 13.1 and 13.1.0 are different.
    EXPECT_EQ(installed.executableForVersion(LightroomClassic, "13.1.0"), "");
    EXPECT_EQ(installed.executableForVersion(Fernset, "7"), plugin);
    EXPECT_EQ(installed.executableForVersion(CaptureOne, "23"), nearIcon);
    EXPECT_FALSE(installed.newestVersion(LightroomCC)) << "it states no version";
    EXPECT_FALSE(installed.newestVersion(AffinityPhoto)) << "the current folder is never searched";

    // Support begins above a bare 20 and no later than 20.0.1, so the missing parts of a version
    // count here as well.
    EXPECT_FALSE(isSupportedApplicationVersion(Photoshop, QVersionNumber(20)));
    EXPECT_TRUE(isSupportedApplicationVersion(Photoshop, {20, 0, 1}));
}
