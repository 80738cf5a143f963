/*
 * Checks the module store without its dialog: the installation at start, the catalogue update,
 * single downloads and the file of user decisions. Store tests prepare files on disk, call init
 * and look at what is left. CatalogueUpdate tests script the server's answer with offer and then
 * wait for a log line, because the update runs asynchronously. Download tests use a manager of
 * their own and follow it through signal spies. Many cases end by checking that a failure left the
 * earlier file in place and no partial one beside it.
 */
#include "StoreFixture.h"
#include "app/optics/CAFUserDecisionsStorage.h"
#include "app/optics/DownloadManager.h"
#include "app/optics/StoreFiles.h"
#include "support/Volumes.h"
#include "utils/core/Settings.h"
#include "utils/core/SystemUtils.h"

#include <QSignalSpy>
#include <QTest>

using namespace ARVO_Brisav4;
using namespace TestSupport;
using namespace std::chrono_literals;

namespace {

// Milliseconds. This is an upper limit for slow machines; the waits end as soon as their condition
// holds.
constexpr int kPatience = 60'000;

class Store : public StoreFixture
{};

class CatalogueUpdate : public StoreFixture
{
protected:
    // One handler plays both parts: a POST is the question about versions and gets the SOAP
    // answer, while other requests get the catalogue. The version in the answer and the one inside
    // the content are independent, so a test can make them disagree. The lambda captures by value
    // because it runs after this function has returned.
    void offer(const QByteArray& version, const QByteArray& content, const QByteArray& url = {})
    {
        const QByteArray answer =
            soapEnvelope("<FindUpdateResponse><FindUpdateResult>NoError</FindUpdateResult><newVersion>" + version
                         + "</newVersion><downloadURL>" + (url.isEmpty() ? server.url("/new.db").toEncoded() : url)
                         + "</downloadURL></FindUpdateResponse>");
        server.setHandler([=](const HttpRequest& request) {
            return HttpResponse{.body = request.method == "POST" ? answer : content};
        });
    }

    bool checkUntil(const QString& logLine)
    {
        // A check is made once a day, so the time of the last one is removed first; otherwise a
        // second call in the same test would ask nothing.
        CSettings().remove(Location::getCafDbLastCheckForUpdateTimeKeyName());
        store.checkNewCafDbVersion();
        return QTest::qWaitFor([&] { return log.contains(logLine); }, kPatience);
    }
};

class Download : public StoreFixture
{
protected:
    // Returns the id that the signals carry later, or an empty string if the download was not
    // started; `status` then tells why.
    QString start(const QString& destination)
    {
        return downloads.downloadFromUrl(server.url("/file"), destination, status);
    }

    CDownloadManager downloads;
    CDownloadManager::DownloadStatus status = CDownloadManager::eNoError;
    // The spies are declared after the manager that they observe and exist before a download
    // starts, so no signal is missed.
    QSignalSpy finished{&downloads, &CDownloadManager::downloaded};
    QSignalSpy failed{&downloads, &CDownloadManager::error};
    QString folder = newScratchDir();
};

} // namespace

TEST_F(Store, TheFirstStartInstallsWhatIsBuiltInAndKeepsWhatTheUserHas)
{
    const QString otherProduct = getUserLocalAppDataArvoProductDir("Arvo Perspecta 2");
    writeFile(otherProduct + "/Modules/" + kKitLens + ".caf", "theirs");

    ASSERT_TRUE(CAFModulesManager::init());
    // A module found in another product's folder wins over the built-in one. Its content does not
    // match the catalogue's checksum, hence out of date but kept.
    EXPECT_EQ(readFile(store.moduleFilePath(kKitLens)), "theirs");
    EXPECT_TRUE(store.isProfileOutOfDate(kKitLens));
    EXPECT_TRUE(StoreFiles::isUsableModule(store.moduleFilePath("canon-ef-16-35mm-f-4l-is-usm")));
    EXPECT_EQ(store.getModuleCaption("canon-ef-16-35mm-f-4l-is-usm").second,
              "Canon camera + Canon EF 16-35mm f/4L IS USM");
    EXPECT_EQ(store.getModuleCaption("unknown").second, "");

    // Added after init and two folders deep, so it is found by a search at the time of the call.
    // An id found nowhere gets its path in the store, where no file need exist.
    const QString elsewhere = writeFile(otherProduct + "/Deep/Down/late.caf");
    EXPECT_EQ(QFileInfo(store.moduleFilePathOrDefault("late")), QFileInfo(elsewhere));
    EXPECT_EQ(store.moduleFilePathOrDefault("nowhere"), store.moduleFilePath("nowhere"));
}

// The start copies only the modules that the store lacks, so one that a full disk left empty would stay so.
TEST_F(Store, ModulesThatAFullDiskRefusedAreCopiedAtTheNextStart)
{
    const ScratchVolume volume(VolumeKind::Ext4, newScratchDir());
    if (!volume.isMounted())
        GTEST_SKIP() << volume.whyNot().toStdString();
    Location::setCafModulesPath(volume.root() + "/Modules");
    // The folder has to exist before the volume is filled, as there may be no room to create it
    // afterwards.
    ASSERT_TRUE(QDir().mkpath(Location::getCafModulesPathCurrent()));
    ASSERT_NO_FATAL_FAILURE(fillVolume(volume.root()));

    // The result is not checked, since on a full disk this start may well fail. What counts is
    // that the next one, with space again, repairs what this one left.
    CAFModulesManager::init();
    ASSERT_TRUE(QFile::remove(volume.root() + "/filler"));
    ASSERT_TRUE(CAFModulesManager::init());

    const QDir builtIn(":/calibration/caf");
    QStringList unlike;
    for (const QFileInfo& module : builtIn.entryInfoList(QDir::Files)) {
        // Comparing sizes is enough to find modules that are missing, empty or cut short, because
        // a missing file has size 0.
        if (QFileInfo(store.moduleFilePath(module.completeBaseName())).size() != module.size())
            unlike.append(module.fileName());
    }
    // Without this check an empty resource folder would let the loop above pass without comparing
    // anything.
    EXPECT_FALSE(builtIn.isEmpty());
    // Names at most five files. The minimum is needed because first(n) must not be asked for more
    // than the list holds.
    EXPECT_EQ(unlike.size(), 0) << unlike.first(std::min<qsizetype>(unlike.size(), 5)).join(", ").toStdString();
}

TEST_F(Store, AnOlderOrUnusableCatalogueIsReplacedAndANewerOneKept)
{
    const QByteArray newer = catalogue(999);
    for (const QByteArray& content : {catalogue(0), QByteArray("garbage"), newer}) {
        const QString path = writeFile(Location::getCafDbFilePathDefault(), content);
        // A read-only catalogue must not stop the replacement.
        QFile::setPermissions(path, QFile::ReadOwner);
        ASSERT_TRUE(CAFModulesManager::init());
        EXPECT_EQ(readFile(path), content == newer ? newer : readFile(":/calibration/db/CAFList.db"));
        // The pattern also matches names with something added after .db, so a leftover temporary
        // or backup copy would show up here.
        EXPECT_EQ(QFileInfo(path).dir().entryList({"*.db*"}), QStringList("CAFList.db"));
    }
}

// Two instances of the program start at once, or two users share the module folder.
TEST_F(Store, TheCopyOfTheCatalogueThatAnotherStartIsReadingIsLeftAlone)
{
    const QString theirs =
        writeFile(QDir(Location::getCafModulesPathCurrent()).filePath("ResourceCAFList.db"), "theirs");
    // An older catalogue forces this start to do a replacement of its own; with a current one the
    // test would prove nothing.
    writeFile(Location::getCafDbFilePathDefault(), catalogue(0));

    ASSERT_TRUE(CAFModulesManager::init());
    EXPECT_EQ(readFile(Location::getCafDbFilePathDefault()), readFile(":/calibration/db/CAFList.db"));
    EXPECT_EQ(readFile(theirs), "theirs");
}

TEST_F(Store, AnIdThatIsNoPlainFileNameHasNoPathAndNoAddress)
{
    ASSERT_TRUE(CAFModulesManager::init());
    // A plain id without a file still gets a path, as "nowhere" does above, so an empty answer
    // means that the id itself was refused. That covers parent folders, absolute paths,
    // separators, the empty id and the question mark, which would begin a query in the address.
    writeFile(Location::getCurrentDataDirectory() + "outside.caf");
    for (const char* id : {"../outside", "/tmp/a", "a/b", "a?b", "", ".."}) {
        EXPECT_EQ(store.moduleFilePathOrDefault(id), "") << id;
        EXPECT_TRUE(store.moduleDownloadUrl(id).isEmpty()) << id;
    }
}

TEST_F(CatalogueUpdate, ANewerCatalogueIsInstalledAndAskedForOnceADay)
{
    ASSERT_TRUE(CAFModulesManager::init());
    // Read before the update, because the request has to carry the version that was installed when
    // it was sent.
    const QByteArray installed = store.cafDbVersion().toUtf8();
    offer("999.0.0.0", catalogue(999));
    ASSERT_TRUE(checkUntil("Done replacing"));

    EXPECT_EQ(store.cafDbVersion(), "999.0.0.0");
    EXPECT_FALSE(QFile::exists(Location::getCafDbFilePathTemporary()));
    const HttpRequest request = server.requests().first();
    EXPECT_EQ(request.target.path(), "/CheckForUpdates/WSCheckForUpdates.asmx");
    EXPECT_TRUE(request.headers["soapaction"].endsWith("/FindUpdate"));
    // Each value is looked for between > and <, so it must be the whole text of an element,
    // whatever the element is called.
    for (const QByteArray& value : {QByteArray("CAFListBR4"), QByteArray("Win"), installed})
        EXPECT_TRUE(request.body.contains('>' + value + '<')) << value.constData();

    // Called directly and not through checkUntil, which would erase the time of the last check
    // that this step relies on.
    store.checkNewCafDbVersion();
    EXPECT_TRUE(log.contains("No CafDb update needed, last check "));
}

TEST_F(CatalogueUpdate, ABadOfferLeavesTheOldCatalogue)
{
    ASSERT_TRUE(CAFModulesManager::init());
    const QString installed = store.cafDbVersion();

    // The content is a valid 999, so the version check after the last offer would notice if it
    // were installed despite the equal version.
    offer(installed.toUtf8(), catalogue(999));
    EXPECT_TRUE(checkUntil("Up-to-date version of CafDb"));
    // The local file is a valid, newer catalogue too, which leaves the kind of address as the
    // reason for refusing it.
    offer("999.0.0.0", {}, QUrl::fromLocalFile(writeFile(newScratchDir() + "/local.db", catalogue(999))).toEncoded());
    EXPECT_TRUE(checkUntil("Cannot start loading CAF database"));
    offer("999.0.0.0", catalogue(999).chopped(1));
    EXPECT_TRUE(checkUntil("downloaded corrupted caf list!!!"));
    // The answer promises 999 but the file says 0. The version inside the file decides.
    offer("999.0.0.0", catalogue(0));
    EXPECT_TRUE(checkUntil("is no newer than the installed one"));
    server.goOffline();
    EXPECT_TRUE(checkUntil("No update after quering"));

    EXPECT_EQ(store.cafDbVersion(), installed);
}

TEST_F(CatalogueUpdate, WhileReloadingIsBlockedItWaitsForTheNextStart)
{
    ASSERT_TRUE(CAFModulesManager::init());
    store.setCafDbReloadingBlocked(true);
    offer("999.0.0.0", catalogue(999));
    ASSERT_TRUE(checkUntil("will reload later"));
    EXPECT_NE(store.cafDbVersion(), "999.0.0.0");

    // The test does not lift the block itself: init installs the waiting catalogue and clears the
    // request kept in the settings.
    ASSERT_TRUE(CAFModulesManager::init());
    EXPECT_EQ(store.cafDbVersion(), "999.0.0.0");
    EXPECT_FALSE(CSettings().contains("CafRequestToReplaceDb"));
}

TEST_F(CatalogueUpdate, NothingIsAskedWhenSwitchedOffOrWithoutAHost)
{
    ASSERT_TRUE(CAFModulesManager::init());
    CSettings().setValue("CafDbCfuEnabled", "0");
    store.checkNewCafDbVersion();
    // Switched on again before the hosts are dropped, so the second call is stopped by the missing
    // host and not by the setting.
    CSettings().remove("CafDbCfuEnabled");
    usePreferences();
    store.checkNewCafDbVersion();

    EXPECT_FALSE(log.contains("Checking for CafDb update"));
    // No time is stored for a check that was not made, so it does not use up the day's check.
    EXPECT_FALSE(CSettings().contains(Location::getCafDbLastCheckForUpdateTimeKeyName()));
}

TEST_F(Download, OnlyAUsableModuleReplacesTheOldOne)
{
    const QString file = writeFile(folder + "/lens.caf", "old");
    // Ends the silent and the trickling answers after two seconds, long before kPatience runs out.
    downloads.setLongestDownload(2s);
    const std::pair<HttpResponse, CDownloadManager::DownloadStatus> failures[]{
        {{.status = 404}, CDownloadManager::eContentNotFound},
        {{.status = 500}, CDownloadManager::eNetworkError},
        {{.body = "<html>Sign in</html>"}, CDownloadManager::eNetworkError},
        {HttpResponse::silence(), CDownloadManager::eNetworkError},
        {{.body = module(), .cutAfter = 10}, CDownloadManager::eNetworkError},
        // Whole after some seconds more than it may take.
        {{.body = module(), .trickle = 300ms}, CDownloadManager::eNetworkError},
    };
    for (const auto& [response, expected] : failures) {
        server.setResponse(response);
        const QString id = start(file);
        ASSERT_TRUE(failed.wait(kPatience));
        // takeFirst empties the spy, so each round sees its own error, and the sum at the end
        // counts the last download alone.
        EXPECT_EQ(failed.takeFirst(), QVariantList({id, QVariant::fromValue(expected)})) << response.status;
        EXPECT_EQ(readFile(file), "old");
    }

    server.setResponse({.body = module()});
    start(file);
    ASSERT_TRUE(finished.wait(kPatience));
    EXPECT_EQ(readFile(file), module());
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList("lens.caf"));
    EXPECT_EQ(finished.size() + failed.size(), 1);
}

TEST_F(Download, ReportsTotalProgressAndCancelsEverything)
{
    // Both downloads stop at 500 of 1,000 bytes. Together that is 1,000 of 2,000, so the total
    // settles at 50 percent.
    server.setResponse({.body = QByteArray(1000, 'x'), .stallAfter = 500});
    QSignalSpy percent(&downloads, &CDownloadManager::totalProgressChanged);
    start(folder + "/a.db");
    start(folder + "/b.db");
    const auto isHalfDone = [&] { return !percent.isEmpty() && percent.last()[0] == 50; };
    ASSERT_TRUE(QTest::qWaitFor(isHalfDone, kPatience));

    downloads.cancelAllDownloads();
    // Checked without a wait: both errors are emitted before cancelAllDownloads returns. The
    // progress is back at 0 by then as well.
    ASSERT_EQ(failed.size(), 2);
    EXPECT_EQ(failed[1][1].toInt(), CDownloadManager::eOperationCancelled);
    EXPECT_EQ(percent.last()[0], 0);
    EXPECT_TRUE(QDir(folder).isEmpty());
}

TEST_F(Download, AnAnswerLargerThanAnyFileOfOursIsDroppedAndNothingStored)
{
    // One byte over the limit, the smallest size that has to be refused.
    const QByteArray tooLarge(CDownloadManager::kLargestFile + 1, 'x');
    // Sent whole; and announced, of which the server sends a little and then holds the connection open.
    for (const HttpResponse& response :
         {HttpResponse{.body = tooLarge}, HttpResponse{.body = tooLarge, .stallAfter = 10}}) {
        server.setResponse(response);
        const QString id = start(folder + "/catalogue.db");
        ASSERT_TRUE(failed.wait(kPatience));
        EXPECT_EQ(failed.takeFirst(), QVariantList({id, QVariant::fromValue(CDownloadManager::eNetworkError)}));
        EXPECT_TRUE(finished.isEmpty());
        EXPECT_TRUE(QDir(folder).isEmpty());
        // A timeout gives the same error code, so the log line is what shows that the size was the
        // reason.
        EXPECT_TRUE(log.contains("which no module or catalogue is")) << response.stallAfter;
    }
}

TEST_F(Download, DoesNotStartWithoutAPlaceForTheFile)
{
    // An empty path, a folder in place of a file, and a file in a folder that does not exist.
    // These are refused by the call itself, so there is no signal to wait for.
    for (const QString& destination : {QString(), folder, folder + "/missing/a.caf"}) {
        EXPECT_EQ(start(destination), "");
        EXPECT_EQ(status, CDownloadManager::eSaveError);
    }
}

// A free space that cannot be known is no lack of space: the write would tell. One that is known still counts.
TEST_F(Download, TheReserveOfFreeSpaceHoldsWhereTheVolumeTellsIt)
{
    server.setResponse({.body = module()});
    const ScratchVolume sizeless(VolumeKind::Sizeless, newScratchDir());
    const ScratchVolume full(VolumeKind::Ext4, newScratchDir());
    if (!sizeless.isMounted() || !full.isMounted())
        GTEST_SKIP() << (sizeless.whyNot() + full.whyNot()).toStdString();
    // Makes sure that the volume really reports -1. Compared as a plain number, that would fall
    // below the reserve and block the download.
    ASSERT_EQ(availableDiskSpace(sizeless.root()), -1);
    ASSERT_NO_FATAL_FAILURE(fillVolume(full.root(), 1 << 20));

    const QString taken = sizeless.root() + "/lens.caf";
    ASSERT_FALSE(start(taken).isEmpty()) << status;
    ASSERT_TRUE(finished.wait(kPatience));
    EXPECT_EQ(readFile(taken), module());
    EXPECT_TRUE(failed.isEmpty());

    // Here the free space is known and too small, so the same module is refused at the start.
    EXPECT_EQ(start(full.root() + "/lens.caf"), "");
    EXPECT_EQ(status, CDownloadManager::eSaveError);
    EXPECT_TRUE(log.contains("Cannot download : no diskspace, only "));
}

TEST_F(Store, DecisionsSurviveInTheirFileFormat)
{
    const QString path = newScratchDir() + "/decisions.bin";
    const QByteArray expected = QByteArray::fromHex("00000001 00000002 000000020041 000000020042 0000000000000001");
    CAFUserDecisionsStorage(path).setDecisions({{{"A", "B"}, "B"}});
    // Compares the exact bytes, so that a change of format which would make users' existing files
    // unreadable is noticed.
    EXPECT_EQ(readFile(path), expected);

    {
        CAFUserDecisionsStorage decisions(path);
        EXPECT_EQ(decisions.decisionFor({"A", "B"}), "B");
        // The order of the candidates is part of the key: the same two ids reversed have no
        // decision.
        EXPECT_EQ(decisions.decisionFor({"B", "A"}), "");
        decisions.setDecisions({{{"A", "B"}, "C"}});
        // C is not among the candidates, so the decision reads as none, and the earlier B does not
        // come back.
        EXPECT_EQ(decisions.decisionFor({"A", "B"}), "");
    }
    // One file is three bytes short; the other has the right length but a different last byte.
    // Both read as no decision.
    for (const QByteArray& damaged : {expected.chopped(3), expected.chopped(1) + '\7'})
        EXPECT_EQ(CAFUserDecisionsStorage(writeFile(path, damaged)).decisionFor({"A", "B"}), "");

    // With this setting the constructor drops the stored table and deletes its file.
    CSettings().setValue("clearDecisionStorageAtStart", true);
    EXPECT_EQ(CAFUserDecisionsStorage(writeFile(path, expected)).decisionFor({"A", "B"}), "");
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(Store, ChoicesThatAnotherProcessStoredMeanwhileStay)
{
    const QString path = newScratchDir() + "/decisions.bin";
    CAFUserDecisionsStorage(path).setDecisions({{{"A", "B"}, "A"}, {{"C", "D"}, "C"}});
    // The window and a batch mode beside it, each with the table it read at its start.
    CAFUserDecisionsStorage window(path);
    CAFUserDecisionsStorage batch(path);
    batch.setDecisions({{{"A", "B"}, "B"}, {{"E"}, "E"}});
    batch.saveToFile();
    // The window still holds A for the first pair from its start, while the file now says B.
    // Saving must therefore write what the window itself changed, D, and take the rest from the
    // file. That is also how the window learns about E.
    window.setDecisions({{{"C", "D"}, "D"}});
    window.saveToFile();

    const CAFUserDecisionsStorage stored(path);
    EXPECT_EQ(stored.decisionFor({"A", "B"}), "B");
    EXPECT_EQ(stored.decisionFor({"C", "D"}), "D");
    EXPECT_EQ(stored.decisionFor({"E"}), "E");
    EXPECT_EQ(window.decisionFor({"E"}), "E");
}

TEST_F(Store, DecisionsUnderANamedPipeAreNotWaitedOn)
{
    const PipeNobodyWrites pipe(newScratchDir() + "/decisions.bin");
    // Hides the fixture's log, so what is searched below was logged from here on.
    const LogCapture log;
    CAFUserDecisionsStorage decisions(pipe.path());
    EXPECT_EQ(decisions.decisionFor({"A", "B"}), "");
    EXPECT_TRUE(log.contains("Unable to open CAFUserDecisionsStorage for reading: " + pipe.path()));

    decisions.setDecisions({{{"A", "B"}, "B"}});
    decisions.saveToFile();
    // A new object reads B from the same path, so the save has put an ordinary file where the pipe
    // was.
    EXPECT_EQ(CAFUserDecisionsStorage(pipe.path()).decisionFor({"A", "B"}), "B");
    // Opening a pipe for reading normally blocks until somebody writes, which would freeze the
    // program, so it must not have been opened that way even for a moment.
    EXPECT_FALSE(pipe.heldAReader());
}

// A file that cannot be read whole holds nobody's choices, so it takes none of those that this process read from it.
TEST_F(Store, ChoicesHeldSurviveASaveOverAFileDamagedOrRemovedMeanwhile)
{
    const QString path = newScratchDir() + "/decisions.bin";
    const QList<std::pair<const char*, std::function<void()>>> mishaps{
        {"cut short", [&] { writeFile(path, readFile(path).chopped(3)); }},
        {"emptied", [&] { writeFile(path); }},
        {"removed", [&] { QFile::remove(path); }},
    };
    for (const auto& [mishap, befall] : mishaps) {
        CAFUserDecisionsStorage(path).setDecisions({{{"A", "B"}, "B"}});
        CAFUserDecisionsStorage window(path);
        // Has to happen after the window has read the file and before it saves. The damaged file
        // then has nothing to merge, and the B that the window holds is written back along with
        // the new E.
        befall();
        window.setDecisions({{{"E"}, "E"}});
        window.saveToFile();

        const CAFUserDecisionsStorage stored(path);
        EXPECT_EQ(stored.decisionFor({"A", "B"}), "B") << mishap;
        EXPECT_EQ(stored.decisionFor({"E"}), "E") << mishap;
        EXPECT_EQ(window.decisionFor({"A", "B"}), "B") << mishap;
        // Otherwise the E saved in this round would still be in the file and could let the next
        // round pass without a working save.
        QFile::remove(path);
    }
}
