/*
 * Runs the program as a process of its own and judges its start from outside: by log lines, exit
 * codes, output, the state it records in the settings and the frame of its window on a desktop.
 * The earlier tests turn on what two starts share, such as the lock file and the recorded state,
 * so a test that needs a running first instance waits for its log before it goes on. The screen
 * tests set the scale and raise the desktop before the program starts, because a process takes its
 * environment at its start.
 */
#include "support/Desktop.h"
#include "support/Files.h"
#include "support/HttpServer.h"
#include "support/Program.h"
#include "utils/core/Constants.h"
#include "utils/core/Settings.h"
#include "utils/core/StorageLocation.h"
#include "utils/platform/Folders.h"

#include <QLockFile>

#include <gmock/gmock.h>

using namespace TestSupport;
using ARVO_Brisav4::CSettings;

namespace {

const QString kEngineIsStarting = "Application name: Brisav4";

QString recordedState()
{
    CSettings settings;
    // The program writes this value from another process; without the sync a stale one could be
    // read.
    settings.sync();
    return settings.value(kApplicationName).toString();
}

bool hasLoadedWebEngine(const Program& program)
{
    // Linux lists here the files mapped into a process, so a library shows up by its name once it
    // is loaded.
    return readFile(QString("/proc/%1/maps").arg(program.processId())).contains("WebEngine");
}

} // namespace

TEST(Startup, SecondStartHandsItsFilesToTheFirst)
{
    // The log is compared as text with absolute paths, so a symbolic link in the scratch path must
    // be resolved first.
    const QString card = QFileInfo(newScratchDir()).canonicalFilePath();
    const QString own = writeFile(card + "/own.nef");
    // The folder is named like an option, and the file name holds quotes, a space and "%22", which
    // would change if the hand-over split the text at quotes or decoded percent signs.
    const QString handed = writeFile(card + "/preset-name/a\" \"50%22.nef");
    Program first({"--run-in-tray", own});
    ASSERT_TRUE(first.waitForLog(kEngineIsStarting)) << first.output().toStdString();
    EXPECT_TRUE(Program::log().contains("File to open: " + own));
    EXPECT_FALSE(hasLoadedWebEngine(first));

    // The relative path only resolves against this start's own working folder, which the first
    // instance does not share.
    Program second({QDir(card).relativeFilePath(handed), "--unknown"}, {.workingFolder = card});

    EXPECT_EQ(second.waitForExit(), 0);
    // The line end pins the end of the path, so a path with something appended does not pass.
    EXPECT_TRUE(first.waitForLog("File to open: " + handed + '\n'));
    // The window that the second start opened greets the user as a first window does.
    EXPECT_TRUE(first.waitForLog("IAV window size"));
    EXPECT_EQ(recordedState(), kAppStartedState);
    EXPECT_TRUE(QFileInfo::exists(ARVO_Brisav4::CStorageLocation::presetsFilesPath() + "/NeoKLAR.xml"));
}

TEST(Startup, TakesOverFromAnInstanceThatDiedAndReportsItsEnd)
{
    Program dead({"--run-in-tray"});
    ASSERT_TRUE(dead.waitForLog(kEngineIsStarting));
    dead.kill();

    HttpServer statistics(HttpResponse{.body = "1"});
    const QString preferences =
        writeFile(newScratchDir() + "/Other.ini", "[Statistic]\nHost=" + statistics.host().toUtf8());
    // Takes what follows the first "data=" in the query and decodes it: "data=QUJD" gives "ABC".
    // Each call searches all requests so far, so the two events may come in either order.
    const auto wasSent = [&](const QByteArray& event) {
        return std::ranges::any_of(statistics.requests(), [&](const HttpRequest& request) {
            const QString data = request.target.query(QUrl::FullyDecoded).section("data=", 1);
            return QByteArray::fromBase64(data.toLatin1()).contains(event);
        });
    };
    Program next({"--run-in-tray", "--preferencesFile", preferences});
    ASSERT_TRUE(next.waitUntil([&] { return wasSent("Application started") && wasSent("Abnormal termination"); }));
    // A plain start that ends with 0 has handed itself over, which shows that the new instance
    // took the dead one's place.
    EXPECT_EQ(Program().waitForExit(), 0);
    EXPECT_TRUE(next.waitForLog("Activated by another start"));
}

TEST(Startup, FailsWhenTheRunningInstanceDoesNotAnswer)
{
    // The test itself holds the lock, so its owner is a live process and the lock is not stale,
    // yet nobody answers the start.
    QLockFile running(Platform::runtimeFilePath(kApplicationName + ".lock"));
    ASSERT_TRUE(running.lock());

    EXPECT_EQ(Program().waitForExit(), 255);
}

TEST(Startup, UnknownOptionEndsWithOneAndIsNoAbnormalEnd)
{
    Program program({"--no-such-option"});

    EXPECT_EQ(program.waitForExit(), 1);
    EXPECT_TRUE(program.output().contains("no-such-option"));
    EXPECT_EQ(recordedState(), "");
}

TEST(Startup, EngineWithoutItsToggleFileEndsWithFive)
{
    Program program({}, {.folder = Program::installationWithout({"BR4.lua"})});

    EXPECT_EQ(program.waitForExit(), 5);
    EXPECT_TRUE(Program::log().contains("Could not initialize engine."));
    EXPECT_TRUE(Program::log().contains("main: Return with result: 5\n"));
    // A failed start still counts as an orderly end, unlike a killed one.
    EXPECT_EQ(recordedState(), kAppFinishedState);
}

TEST(Startup, FirstStartShowsTheOnboardingPage)
{
    Program program;

    ASSERT_TRUE(program.waitForLog("IAV window size")) << program.output().toStdString();
    EXPECT_TRUE(hasLoadedWebEngine(program));
}

// At 1.5 times its size the screen is narrower than the welcome window, whose Close button was beyond its edge.
TEST(Startup, OnAScaledSmallScreenTheWelcomeWindowOpensWithinIt)
{
    qputenv("QT_SCALE_FACTOR", "1.5");
    const QRect screen(0, 0, 1280, 720);
    const Desktop desktop({.screen = screen.size(), .windowManager = true});
    Program program;
    ASSERT_TRUE(program.waitForLog("IAV window size")) << program.output().toStdString();

    // Half of 1280 is 640: narrower windows with the same title are passed over.
    const auto isWelcome = [&screen](const Desktop::Window& shown) {
        return shown.title == "Brisav4" && shown.size.width() > screen.width() / 2;
    };
    QRect frame;
    EXPECT_TRUE(program.waitUntil([&] {
        // Looked up anew on each try, and kept outside the lambda so that the failure message can
        // print the last frame seen.
        frame = Desktop::frameOf(desktop.waitForWindow(isWelcome));
        return screen.contains(frame);
    })) << frame.x()
        << ',' << frame.y() << ' ' << frame.width() << 'x' << frame.height();
    program.kill();
}

struct Screen
{
    QSize size;
    const char* scale = "1";
};

class SmallScreen : public testing::TestWithParam<Screen>
{};

// The lower one is narrower than the window's least size elsewhere, which would put its edges beyond the screen. At
// twice the size, as 144 dots an inch give, the wider one is narrower than the processing preview, which the window
// shows in its place.
INSTANTIATE_TEST_SUITE_P(Startup, SmallScreen,
                         testing::Values(Screen{{1280, 720}}, Screen{{1024, 600}}, Screen{{1600, 900}, "2"}),
                         [](const testing::TestParamInfo<Screen>& screen) {
                             const QSize size = screen.param.size;
                             // The third screen becomes "1600x900Scaled2". GoogleTest takes only
                             // letters, digits and underscores here, so a scale such as "1.5"
                             // would need its dot replaced.
                             const QString scale =
                                 QByteArray(screen.param.scale) == "1" ? "" : QString("Scaled") + screen.param.scale;
                             return QString("%1x%2%3").arg(size.width()).arg(size.height()).arg(scale).toStdString();
                         });

TEST_P(SmallScreen, TheMainWindowOpensWithinItTitleBarAndAll)
{
    // Set even for a scale of 1, since a value set by an earlier case in the same process would
    // otherwise stay.
    qputenv("QT_SCALE_FACTOR", GetParam().scale);
    const QRect screen(QPoint(0, 0), GetParam().size);
    const Desktop desktop({.screen = screen.size(), .windowManager = true});
    Program program;

    // The program may replace the window while it places it, and resizes it: the frame and the window's size are
    // taken in two looks, which only agree once it has settled.
    const auto isMainWindow = [](const Desktop::Window& shown) { return shown.title == "Arvo Brisa 4"; };
    Desktop::Window window;
    QRect frame;
    EXPECT_TRUE(program.waitUntil([&] {
        window = desktop.waitForWindow(isMainWindow);
        frame = Desktop::frameOf(window);
        // A frame no higher than its window has no title bar, so lying within the screen is not
        // enough.
        return screen.contains(frame) && frame.height() > window.size.height();
    })) << frame.x()
        << ',' << frame.y() << ' ' << frame.width() << 'x' << frame.height() << ", the window " << window.size.height()
        << " high: it lies beyond the screen or has no frame";
    program.kill();
}
