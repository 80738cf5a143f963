/*
 * Runs the program the way a Lightroom plug-in does and checks its exit codes, its log, its
 * outputs and what comes back to the catalog. Some tests drive a scripted host on another thread
 * while the test thread answers the windows; others start the program directly with a list of
 * photographs. Both routes work in one scratch folder per test and read the settings stored
 * beforehand, so settings must be written before a start. The host's catalog is read last, since
 * reading it waits for the host to end.
 */
#include "app/config/SavedSettings.h"
#include "app/hosts/LightroomPluginInstaller.h"
#include "e2e/Batches.h"
#include "support/LightroomHost.h"
#include "support/Program.h"
#include "support/Saving.h"
#include "utils/core/Settings.h"
#include "utils/correction/ProcessingOptions.h"
#include "utils/platform/Folders.h"

#include <gmock/gmock.h>

#include <future>

using namespace TestSupport;
using testing::ElementsAre;

namespace {

// Added to the window's size, so a window of 1000 by 700 is clicked at (912, 681).
constexpr QPoint kProcessNowFromCorner(-88, -19);

bool isSettingsDialog(const Desktop::Window& window)
{
    return window.title == "Process Settings";
}

// Told apart by width alone: a window exactly 800 wide does not count.
bool isMainWindow(const Desktop::Window& window)
{
    return window.size.width() > 800;
}

void store(const QVariantMap& values)
{
    ARVO_Brisav4::CSettings settings;
    for (const auto& [key, value] : values.asKeyValueRange())
        settings.setValue(key, value);
    // The program is another process, so the values must be written out before it starts. With an
    // empty map this is all that happens.
    settings.sync();
}

class LightroomModes : public testing::Test
{
protected:
    void SetUp() override
    {
        // A failure here ends SetUp, and GoogleTest then skips the test's body.
        ASSERT_TRUE(LightroomPluginInstaller::instance().installPlugin());
        pointPluginAt(QCoreApplication::applicationDirPath() + "/Brisav4");
        store({{"FileRenamingMasterSettings", false},
               {"useOutputSubfolder", true},
               {"ProcessingOptionDefault", static_cast<int>(ProcessingOptions::NeoKlarQM2s)}});
    }

    QString raw(const QString& name, const DngSpec& spec = {}) const { return makeRaw(shoot + '/' + name, spec); }

    // Builds a piece of the host's Lua script. The menu item goes between single quotes as it is,
    // so it must not hold an apostrophe; the trailing space lets pieces be joined.
    static QString process(const QString& menuItem, const QStringList& photos)
    {
        return "Host.select(" + luaList(photos) + ") Host.chooseMenuItem('" + menuItem + "') Host.tick() ";
    }

    /// The host waits for the program, which waits for the user: so it runs beside the test.
    void startHost(const QString& scenario)
    {
        host = std::async(std::launch::async, runLightroomHost, scenario + "Host.printCatalog()");
    }

    /// Once the host has ended: what it has in collections, with short paths and no dates.
    QStringList catalog()
    {
        // Takes the future's result, so it can be called only once for each startHost(). A line
        // such as "/Arvo Brisa 4/2024-05-01 10:30: <shoot>/Arvo/a.dng <- <shoot>/a.dng" becomes
        // "/Arvo Brisa 4/DATE: Arvo/a.dng <- a.dng".
        return host.get()
            .filter(" <- ")
            .replaceInStrings(shoot + '/', "")
            .replaceInStrings(QRegularExpression(R"(\d{4}-\d\d-\d\d \d\d:\d\d)"), "DATE");
    }

    std::unique_ptr<Program> start(const QStringList& options, const QStringList& photos) const
    {
        // Each start gets a list in a new scratch folder, which keeps it out of the photographs'
        // folder. Entries are separated by line breaks, so a name that holds one would be read as
        // two.
        const QString list = writeFile(newScratchDir() + "/list", photos.join('\n').toUtf8());
        return std::make_unique<Program>(options + QStringList{"--batch-file=" + list});
    }

    /// The page with the button comes up once the photographs have been scanned.
    /// Clicks Process Now until the run has begun, and waits for the window `until`. A click after the run would
    /// start another one.
    void processInPreview(const Desktop::Filter& until) const
    {
        const Desktop::Window window = desktop.waitForWindow(isMainWindow);
        const QPoint processNow = QPoint(window.size.width(), window.size.height()) + kProcessNowFromCorner;
        // The progress dialog shows that the run has begun; `until` is accepted too, in case a
        // short run is already over.
        desktop.clickUntil(window, processNow,
                           [&](const Desktop::Window& other) { return isProgressDialog(other) || until(other); });
        desktop.waitForWindow(until);
    }

    static bool hasHandedOff() { return QDir::temp().exists("arvo-trigger-Brisav4"); }

    const QString shoot = newScratchDir();
    // The desktop goes first, which ends a program that a failed test has left waiting, and so the host.
    std::future<QStringList> host;
    // Must stay declared after the host: members are destroyed in reverse order, and the
    // destructor of a future from std::async blocks until its task ends.
    const Desktop desktop;
};

} // namespace

TEST_F(LightroomModes, TwoBatchesInARowComeBackStackedWithTheirOriginalsInTheirCollections)
{
    // This choice holds only while the user is in a collection, which the first import brings about.
    store({{"CollectionsOption", 1}, {"CustomCollectionSet", QStringList{"Trips", "Rome"}}});
    startHost("Host.addCollection('Rome', Host.addSet('Trips')) "
              + process("Process instantly", {raw("b 'x' $y.dng"), raw("A \"1\".dng")})
              + process("Process instantly", {raw("写真/Ωμέγα.dng", {.sensor = Sensor::XTrans})}));

    desktop.answer(isSettingsDialog, "Return");
    desktop.answer(isClosingBox, "Escape");

    // Turning down the notice about the method leads back to the settings, which still know the collections.
    for (const char* answerToNotice : {"Escape", "Return"}) {
        // The first round turns the notice down and returns to the settings; the second confirms
        // them again and accepts it.
        desktop.answer(isSettingsDialog, "Return");
        desktop.answer(isBox, answerToNotice);
    }
    desktop.answer(isClosingBox, "Escape");

    // Double quotes in a name become underscores in the output's name, while apostrophes, spaces
    // and the dollar sign stay. Only the second batch lands in the chosen collection.
    EXPECT_THAT(catalog(), ElementsAre("/Trips/Rome: 写真/Arvo/Ωμέγα.dng <- 写真/Ωμέγα.dng",
                                       "/Arvo Brisa 4/DATE: Arvo/A _1_.dng <- A \"1\".dng",
                                       "/Arvo Brisa 4/DATE: Arvo/b 'x' $y.dng <- b 'x' $y.dng"));
    EXPECT_TRUE(decodedSize(shoot + "/写真/Arvo/Ωμέγα.dng").isValid());
}

TEST_F(LightroomModes, PluginExportsToTheChosenApplicationAndStartsItsLightroom)
{
    // Makes a script that stands for an application and writes its arguments to a log beside
    // itself. It needs the read permission too, because the shell has to read it.
    const auto recorder = [&](const QString& name) {
        const QString path = writeFile(shoot + '/' + name, "#!/bin/sh\necho \"ran $*\" > \"$0.log\"");
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner);
        return path;
    };
    const QString lightroom = recorder("lightroom");
    const QString editor = recorder("editor");
    // The version in this desktop entry matches the --lr-version passed below.
    writeFile(Platform::userDataFolder() + "/applications/lr.desktop",
              "[Desktop Entry]\nType=Application\nName=Adobe Lightroom Classic\nX-AppVersion=13.1\nExec="
                  + lightroom.toUtf8());
    store({{"ExportToApplicationCustomApps/1/ExportToApplicationCustomAppPath", editor},
           {"ExportToApplicationCustomApps/size", 1},
           {"ExportToApplicationSelectedApp", editor},
           {"dontShowLRFinalDialog", true}});

    const auto program = start({"--as-lightroom-plugin", "--lr-version=13.1"}, {raw("a.dng")});
    desktop.answer(isSettingsDialog, "Return");

    EXPECT_EQ(program->waitForExit(), 0);
    // Started without arguments, hence nothing after "ran ". Both logs are polled, as the started
    // scripts may finish after the program has exited.
    EXPECT_TRUE(eventually([&] { return readFile(lightroom + ".log") == "ran \n"; }));
    EXPECT_TRUE(eventually([&] { return readFile(editor + ".log") == "ran " + shoot.toUtf8() + "/Arvo/a.dng\n"; }));
    EXPECT_TRUE(hasHandedOff());
}

TEST_F(LightroomModes, PluginHandsNothingOffWithoutAVersionOrWhenTheUserCancels)
{
    const QStringList photos{raw("a.dng")};
    auto program = start({"--as-lightroom-plugin"}, photos);
    desktop.answer(isClosingBox, "Escape");
    EXPECT_EQ(program->waitForExit(), 5);

    // The new program starts before the assignment destroys the old one, so the first must have
    // exited by now.
    program = start({"--as-lightroom-plugin", "--lr-version=13.1"}, photos);
    desktop.answer(isSettingsDialog, "Escape");

    EXPECT_EQ(program->waitForExit(), 255);
    EXPECT_TRUE(Program::log().contains("Available LR version is NA , path: NA"));
    // Checked after both runs, so it covers the missing version as well as the cancelled settings.
    EXPECT_FALSE(hasHandedOff());
}

TEST_F(LightroomModes, PreviewHandsEveryFormatBack)
{
    saveOutputFormats({Arvo::ExportType::Jpeg, Arvo::ExportType::Tiff});
    store({});
    startHost(process("Preview", {raw("a 1.dng"), raw("é.dng")}));

    processInPreview(isClosingBox);
    desktop.answer(isClosingBox, "Escape");

    // Two photographs in two formats make four entries, each paired with its own original.
    EXPECT_THAT(catalog().replaceInStrings("/Arvo Brisa 4/DATE: Arvo/", ""),
                ElementsAre("a 1.jpg <- a 1.dng", "a 1.tif <- a 1.dng", "é.jpg <- é.dng", "é.tif <- é.dng"));
    EXPECT_TRUE(Program::log().contains("CProcessManager::processItem: Start processing: "));
    EXPECT_TRUE(Program::log().contains("main: Return with result: 0\n"));
}

TEST_F(LightroomModes, PreviewNamesEachEntryOfItsListThatItCannotTakeIn)
{
    QDir(shoot).mkdir("folder.dng");
    const QStringList entries{raw("good.dng"), shoot + "/gone.dng", shoot + "/folder.dng"};
    const auto program = start({"--as-lightroom-preview-plugin", "--lr-version=13.1"}, entries);

    // Named in the window's box of the files that it could not take in, in the order of the list.
    ASSERT_TRUE(program->waitForLog("Ignored of " + entries.last())) << Program::log().toStdString();
    EXPECT_TRUE(Program::log().contains("Ignored of " + entries[1]));
    EXPECT_FALSE(Program::log().contains("Ignored of " + entries.first()));
    desktop.waitForWindow([](const Desktop::Window& window) { return !isMainWindow(window); });
}

TEST_F(LightroomModes, ClosingThePreviewsProgressCancelsTheRun)
{
    const QStringList photos = makeLongBatch(shoot);
    const auto program = start({"--as-lightroom-preview-plugin", "--lr-version=13.1"}, photos);
    processInPreview(isProgressDialog);
    // Two outputs must exist first, so that the cancel meets a run under way.
    ASSERT_TRUE(eventually([&] { return QDir(shoot + "/Arvo", "*.dng").count() > 1; }));

    desktop.answer(isProgressDialog, "Escape");

    // A box with thanks would keep the program waiting.
    EXPECT_EQ(program->waitForExit(), 0);
    // Fewer outputs than photographs proves that the run was cut short, yet it still exits with 0
    // and hands off.
    EXPECT_LT(entriesOf(shoot + "/Arvo").size(), photos.size());
    EXPECT_TRUE(hasHandedOff());
}
