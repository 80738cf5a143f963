#include "app/browser/LocalDriveController.h"
#include "app/common/OnboardingSettings.h"
#include "app/common/SettingsManager.h"
#include "app/config/SavedSettings.h"
#include "app/controls/DaemonMessageBox.h"
#include "app/controls/DaemonWidget.h"
#include "app/modes/ActivateMessage.h"
#include "app/modes/Application.h"
#include "app/modes/DriveQuestion.h"
#include "app/modes/TrayIcon.h"
#include "app/photos/AbstractFileItem.h"
#include "app/processing/ImageSaverClient.h"
#include "app/processing/ProcessManager.h"
#include "app/processing/ProcessingQueueModel.h"
#include "app/queue/ProcessingQueueModelController.h"
#include "app/welcome/SplashScreen.h"
#include "app/window/QueueBrowserWindow.h"
#include "support/Desktop.h"
#include "support/DngMaker.h"
#include "support/Files.h"
#include "support/HttpServer.h"
#include "support/Look.h"
#include "support/Modal.h"
#include "support/OwnProcess.h"
#include "support/Processes.h"
#include "support/Program.h"
#include "support/QueueWindow.h"
#include "support/SaverAlone.h"
#include "support/Saving.h"
#include "utils/core/Settings.h"

#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gmock/gmock.h>

#include <csignal>
#include <fstream>
#include <optional>

using namespace TestSupport;

namespace {

template <typename Window>
Window* findWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<Window*>(widget))
            return window;
    }
    return nullptr;
}

/// But for the line of a first run, which finds no status of a run before it.
void expectCleanLog()
{
    QFile file(qEnvironmentVariable("XDG_DATA_HOME") + "/Arvo_Labs/Arvo Brisa 4/Logs/Brisav4.txt");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    lines.removeIf([](const QString& line) {
        return line.contains("sendAbnormalTerminationStatistics: ASSERT in TesmoMixpanelStatisticHandler.cpp:");
    });
    EXPECT_THAT(lines.join('\n').toStdString(), testing::Not(testing::HasSubstr("ASSERT")));
}

/// The life of the standalone application, once in a process: each test runs in one of its own (inOwnProcess).
/// `user` acts inside the event loop, and must leave the application quitting; `prepare` acts once the application
/// object exists, before it starts.
void runApplication(std::vector<std::string> arguments, const std::function<void()>& user,
                    const std::function<void()>& prepare = {})
{
    // A test that has started a desktop of its own shows the windows there.
    if (qgetenv("QT_QPA_PLATFORM") != "xcb")
        qputenv("QT_QPA_PLATFORM", "offscreen");
    arguments.insert(arguments.begin(), "Brisav4");
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    int argc = int(argv.size());
    {
        CApplication application(argc, argv.data());
        setOnboardingShowFrequency(OnboardingFrequency::Never);
        if (prepare)
            prepare();
        EXPECT_NE(application.initialize("Brisav4"), CApplication::Status::Failed);
        application.startDeliveringMessages();
        QTimer::singleShot(0, [&] {
            user();
            if (testing::Test::HasFailure())
                QCoreApplication::exit(1);
        });
        EXPECT_EQ(application.runEventLoop(), 0);
    }
    expectCleanLog();
}

std::string makeShoot(int count)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "shoot";
    for (int shot = 0; shot < count; ++shot)
        makeDng(folder / ("shot" + std::to_string(shot) + ".dng"), {.noise = 0.02});
    return folder;
}

CQueueBrowserWindow& windowWithPhotos(int count)
{
    auto* window = findWindow<CQueueBrowserWindow>();
    EXPECT_TRUE(eventually([&] {
        return window->fileDataModelController()->selectedCount() == count
               && window->findChild<QPushButton*>("pbProcessButton")->isEnabled();
    }));
    return *window;
}

/// Presses Process and, as soon as the run can be paused, Pause.
void startAndPause(QWidget& window)
{
    QObject::connect(
        &CProcessManager::instance(), &IProcessManager::optimizingStarted, &window,
        [&window] { clickButton(window, "pbPauseButton"); }, Qt::SingleShotConnection);
    onNextModal([](QWidget& settings) { clickButton(settings, "pbProcessNow"); });
    clickButton(window, "pbProcessButton");
    EXPECT_TRUE(eventually([] { return CProcessManager::instance().isPaused(); }));
}

void expectStackedResults(const std::string& shoot)
{
    runApplication({shoot + "/shot0.dng", shoot + "/shot1.dng", shoot + "/shot2.dng"}, [] {
        const CQueueBrowserWindow& window = windowWithPhotos(3);
        EXPECT_EQ(window.fileDataModelController()->itemCount(), 3);
        for (const CAbstractFileItemPtr& photo : window.fileDataModelController()->selectedItems())
            EXPECT_TRUE(photo->hasStackBuddy()) << qPrintable(photo->sourcePath());
        window.findChild<QAction*>("actionQuit")->trigger();
    });
}

QWidget* findVisible(const char* className)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->inherits(className))
            return widget;
    }
    return nullptr;
}

TrayIcon& tray()
{
    return *qApp->findChild<TrayIcon*>();
}

void triggerTrayEntry(const QString& text)
{
    for (QAction* action : tray().contextMenu()->actions()) {
        if (action->text() == text)
            return action->trigger();
    }
    ADD_FAILURE() << qPrintable(text);
}

/// Processes the window's photos with the window closed to the tray, and gives the texts of the balloon that tells of
/// the run's end; none where no balloon came.
QStringList processInTheTrayAndReadTheBalloon(CQueueBrowserWindow& window)
{
    const QSignalSpy finished(&CProcessManager::instance(), &IProcessManager::processingFinished);
    onNextModal([](QWidget& settings) { clickButton(settings, "pbProcessNow"); });
    clickButton(window, "pbProcessButton");
    window.close();
    QWidget* balloon = nullptr;
    QStringList texts;
    if (eventually([&] { return finished.size() == 1 && (balloon = findVisible("QBalloonTip")); })) {
        for (const QLabel* label : balloon->findChildren<QLabel*>())
            texts.append(label->text());
    }
    return texts;
}

/// A desktop with a window manager and a tray, where the program's tray icon and balloon can be clicked and read.
const Desktop::Options kTrayDesktop{.windowManager = true, .tray = true};

class StandaloneInTheTray : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!Desktop::canStart(kTrayDesktop))
            GTEST_SKIP() << "Xvfb, openbox, trayer or the X tools are not installed";
    }
};

} // namespace

TEST(Standalone, ProcessesAFolderAndFindsTheResultsAfterARestart)
{
    inOwnProcess([] {
        // The restart is this test again, in a process of its own.
        constexpr char kProcessedShootVariable[] = "BRISA_TEST_PROCESSED_SHOOT";
        if (const char* processed = std::getenv(kProcessedShootVariable))
            return expectStackedResults(processed);

        const std::string shoot = makeShoot(3);

        runApplication({shoot}, [] {
            CQueueBrowserWindow& window = windowWithPhotos(3);
            startAndPause(window);
            EXPECT_EQ(window.findChild<QLabel*>("lbProgressLabel")->text(), "Processing paused");

            clickButton(window, "pbResumeButton");
            onNextModal([&window](QWidget& box) {
                EXPECT_EQ(box.findChild<QLabel*>("lbTitle")->text(), "Processing done!");
                EXPECT_EQ(window.findChild<QLabel*>("lbProgressLabel")->text(), "Optimized 3 of 3");
                box.close();
                window.findChild<QAction*>("actionQuit")->trigger();
            });
        });
        EXPECT_EQ(QDir(QString::fromStdString(shoot)).entryList(QDir::Files).size(), 2 * 3);

        qputenv(kProcessedShootVariable, shoot.c_str());
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        EXPECT_EQ(QProcess::execute(QFileInfo("/proc/self/exe").symLinkTarget(),
                                    {QString("--gtest_filter=Standalone.") + test->name()}),
                  0);
    });
}

TEST(Standalone, APhotoOnTheCommandLineWhosePathIsNotUtf8IsNamedAsLeftOut)
{
    inOwnProcess([] {
        const std::string shoot = makeShoot(2);
        // As a file manager hands it over, byte for byte.
        std::filesystem::rename(shoot + "/shot1.dng", shoot + "/shot\xff.dng");
        runApplication({shoot + "/shot\xff.dng", shoot + "/shot0.dng"}, [] {
            QStringList texts;
            onNextModal([&texts](QWidget& box) {
                for (const QLabel* label : box.findChildren<QLabel*>())
                    texts.append(label->text());
                box.close();
            });
            CQueueBrowserWindow& window = windowWithPhotos(1);
            EXPECT_TRUE(eventually([&texts] { return !texts.isEmpty(); }));
            EXPECT_THAT(texts, testing::IsSupersetOf({"1 of 2 image(s) could not be imported.",
                                                      "The names of these files are not UTF-8: rename them to "
                                                      "import them."}));
            window.findChild<QAction*>("actionQuit")->trigger();
        });
    });
}

TEST(Standalone, StartsInTheTrayWithoutAWindowAndQuitsFromThere)
{
    inOwnProcess([] {
        runApplication({"--run-in-tray"}, [] {
            const auto* small = findWindow<DaemonWidget>();
            EXPECT_TRUE(tray().isVisible());
            EXPECT_FALSE(small->isVisible());
            for (const bool shown : {true, false}) {
                emit tray().activated(QSystemTrayIcon::Trigger);
                EXPECT_TRUE(eventually([&] { return small->isVisible() == shown; }));
            }
            EXPECT_FALSE(findWindow<CQueueBrowserWindow>());
            EXPECT_FALSE(findWindow<SplashScreen>());
            triggerTrayEntry("Quit Arvo Brisa 4");
        });
    });
}

TEST(Standalone, AWindowThatASecondStartOpensFromTheTrayGreetsTheUserBeforeImporting)
{
    inOwnProcess([] {
        const std::string shoot = makeShoot(1);
        runApplication({"--run-in-tray"}, [shoot] {
            setOnboardingShowFrequency(OnboardingFrequency::EveryTime);
            bool greeted = false;
            onNextModal([&greeted](QWidget& onboarding) {
                greeted = onboarding.objectName() == "WebViewOnboardingDialog";
                EXPECT_EQ(findWindow<CQueueBrowserWindow>()->fileDataModelController()->itemCount(), 0);
                onboarding.close();
            });
            const QString message = joinActivateUiArguments({QString::fromStdString(shoot + "/shot0.dng")});
            QMetaObject::invokeMethod(qApp, "onActivateUiMessageReceived", Q_ARG(QString, message));

            windowWithPhotos(1).findChild<QAction*>("actionQuit")->trigger();
            EXPECT_TRUE(greeted);
        });
    });
}

// The dialog of the optics modules is open when a second start hands over a photograph of the same lens: one answer
// gives both photographs their module, and nothing asks again.
TEST(Standalone, APhotoThatASecondStartHandsOverWhileTheModulesAreAskedForTakesTheAnswer)
{
    inOwnProcess([] {
        const std::filesystem::path shoot = makeShoot(0);
        const DngSpec knownLens{
            .maker = "Nikon", .model = "D5000", .lens = "18.0-55.0 mm f/3.5-5.6", .focalLength = 18};
        makeDng(shoot / "first.dng", knownLens);
        makeDng(shoot / "second.dng", knownLens);
        runApplication({(shoot / "first.dng").string()}, [second = QString::fromStdString(shoot / "second.dng")] {
            int dialogsOnTop = 0;
            onNextModal([&](QWidget& dialog) {
                QTimer others;
                others.callOnTimeout([&] {
                    if (QWidget* top = QApplication::activeModalWidget(); top && top != &dialog) {
                        ++dialogsOnTop;
                        top->close();
                    }
                });
                others.start(10);
                const QSignalSpy imported(findWindow<CQueueBrowserWindow>()->fileDataModelController(),
                                          &CLocalDriveController::fileImportingFinished);
                QMetaObject::invokeMethod(qApp, "onActivateUiMessageReceived",
                                          Q_ARG(QString, joinActivateUiArguments({second})));
                EXPECT_TRUE(eventually([&] { return imported.size() == 1; }));
                clickButton(dialog, "saveButton");
            });

            CQueueBrowserWindow& window = windowWithPhotos(2);
            EXPECT_EQ(dialogsOnTop, 0);
            for (const CAbstractFileItemPtr& photo : window.fileDataModelController()->selectedItems()) {
                EXPECT_THAT(photo->opticalModulePath().value_or("").toStdString(), testing::EndsWith(".caf"))
                    << qPrintable(photo->sourcePath());
            }
            window.findChild<QAction*>("actionQuit")->trigger();
        });
    });
}

TEST(Standalone, TheTrayStandsInForTheWindowAndAsksBeforeEndingARun)
{
    inOwnProcess([] {
        runApplication({makeShoot(3)}, [] {
            CQueueBrowserWindow& window = windowWithPhotos(3);
            startAndPause(window);
            EXPECT_FALSE(tray().isVisible());
            window.close();
            EXPECT_TRUE(tray().isVisible());

            onNextModal([](QWidget& question) { clickButton(question, "noButton"); });
            triggerTrayEntry("Quit Arvo Brisa 4");
            triggerTrayEntry("Open Arvo Brisa 4");
            EXPECT_TRUE(window.isVisible());
            EXPECT_TRUE(CProcessManager::instance().isProcessingInprogress());

            onNextModal([](QWidget& question) { clickButton(question, "yesButton"); });
            triggerTrayEntry("Quit Arvo Brisa 4");
        });
    });
}

// With two formats: the balloon and the small window count photographs, not files.
TEST_F(StandaloneInTheTray, AClickOnTheTrayIconWhileTheBalloonShowsOpensTheEndOfTheBatchAndFullViewTheWindow)
{
    inOwnProcess([] {
        const Desktop desktop(kTrayDesktop);
        saveOutputFormats({Arvo::ExportType::Dng, Arvo::ExportType::Jpeg});
        runApplication({makeShoot(3)}, [&desktop] {
            CQueueBrowserWindow& window = windowWithPhotos(3);
            ASSERT_THAT(processInTheTrayAndReadTheBalloon(window), testing::Contains(QString("3 images processed")));
            EXPECT_EQ(QDir(QString::fromStdString(makeShoot(0))).entryList(QDir::Files).size(), 9);

            bool windowShown = false;
            QObject::connect(&window, &CQueueBrowserWindow::visibilityChanged,
                             [&](bool visible) { windowShown |= visible; });
            // The icon is a window of its own, docked into the tray.
            QWidget* icon = findVisible("QSystemTrayIconSys");
            ASSERT_TRUE(icon);
            desktop.click(icon->winId(), icon->rect().center());
            auto* small = findWindow<DaemonWidget>();
            ASSERT_TRUE(eventually([small] { return small->isVisible(); }));
            EXPECT_FALSE(windowShown);
            EXPECT_FALSE(findVisible("QBalloonTip"));
            EXPECT_EQ(small->findChild<QLabel*>("numProcessedImagesLabel")->text(), "3 images processed");
            EXPECT_THAT(small->findChild<QLabel*>("completedOnLabel")->text().toStdString(),
                        testing::StartsWith("Completed on "));
            saveScreenScreenshot(*small, "tray-window-after-batch");

            // Qt calls a window visible once it has asked for it; a click before the X server shows it is lost.
            desktop.waitForWindow(
                [small](const Desktop::Window& shown) { return shown.id == QString::number(small->winId()); });
            const QWidget* fullView = small->findChild<QWidget*>("fullViewWidget");
            desktop.click(small->winId(), fullView->mapTo(small, fullView->rect().center()));
            EXPECT_TRUE(eventually([&] { return window.isVisible() && small->isHidden(); }));
            EXPECT_FALSE(tray().isVisible());
            window.findChild<QAction*>("actionQuit")->trigger();
        });
    });
}

TEST_F(StandaloneInTheTray, TheBalloonOfARunWithAnErrorTellsHowManyPhotosWereWritten)
{
    inOwnProcess([] {
        const Desktop desktop(kTrayDesktop);
        const std::string shoot = makeShoot(2);
        makeDng(shoot + "/locked/shot2.dng");
        // Stands for a folder that cannot be written, which a test run as root could still write.
        ARVO_Brisav4::CSettings().setValue("useOutputSubfolder", true);
        std::ofstream(shoot + "/locked/Arvo") << "not a folder";
        runApplication({shoot + "/shot0.dng", shoot + "/shot1.dng", shoot + "/locked/shot2.dng"}, [] {
            CQueueBrowserWindow& window = windowWithPhotos(3);
            EXPECT_THAT(processInTheTrayAndReadTheBalloon(window),
                        testing::Contains(QString("Photos written: 2 of 3.")));
            triggerTrayEntry("Quit Arvo Brisa 4");
        });
    });
}

// Taking the photo in work out of the queue is not the cancel of the run, whose end is told as any other's.
TEST_F(StandaloneInTheTray, TheBalloonTellsTheEndOfARunWhoseLastPhotoWasTakenOutOfTheQueue)
{
    inOwnProcess([] {
        const Desktop desktop(kTrayDesktop);
        const std::string shoot = makeShoot(2);
        // Taken out without the question.
        ARVO_Brisav4::CSettings().setValue("cancelAllBatchesDontAskAgain4.8.1.1", "0");
        runApplication({shoot + "/shot0.dng", shoot + "/shot1.dng"}, [] {
            CQueueBrowserWindow& window = windowWithPhotos(2);
            ImageSaverClient& client = CProcessManager::instance().saverClient();
            const pid_t saver = startSaverAlone(client);
            ASSERT_GT(saver, 0);
            // Stopped once it has answered for the first photo, the saver can neither start nor write the second
            // until it hears that it was taken out, however long this process takes to take it out.
            bool takenOut = false;
            const QObject scope;
            QObject::connect(
                &CProcessManager::instance(), &IProcessManager::itemOptimizingSucceeded, &scope,
                [&] {
                    ASSERT_EQ(::kill(saver, SIGSTOP), 0);
                    QObject::connect(
                        &client, &ImageSaverClient::backgroundProcessingStarted, &scope,
                        [&] {
                            QTimer::singleShot(0, &scope, [&] {
                                takenOut = TestSupport::removeThePhotoInWork(window);
                                ::kill(saver, SIGCONT);
                            });
                        },
                        Qt::SingleShotConnection);
                },
                Qt::SingleShotConnection);
            EXPECT_THAT(processInTheTrayAndReadTheBalloon(window), testing::Contains(QString("1 images processed")));
            EXPECT_TRUE(takenOut);
            triggerTrayEntry("Quit Arvo Brisa 4");
        });
    });
}

// As at the session's end: nobody is asked whether to stop the run, and the saver ends with the program.
TEST(Standalone, QuitsOnSigtermDuringARunWithoutAQuestionAndLeavesOnlyWholeOutputs)
{
    inOwnProcess([] {
        const std::string shoot = makeShoot(3);
        QStringList started;
        runApplication({shoot}, [&started] {
            CQueueBrowserWindow& window = windowWithPhotos(3);
            startAndPause(window);
            clickButton(window, "pbResumeButton");
            started = descendantsOf(QCoreApplication::applicationPid());
            onNextModal([](QWidget& box) {
                ADD_FAILURE() << "Asked: " << qPrintable(box.objectName());
                box.close();
            });
            std::raise(SIGTERM);
        });

        EXPECT_FALSE(started.isEmpty());
        EXPECT_TRUE(eventually([&started] { return std::ranges::none_of(started, isRunning); }));
        const QDir folder(QString::fromStdString(shoot));
        // Hidden files of a save in writing too.
        for (const QString& name : entriesOf(folder.path())) {
            EXPECT_TRUE(name.startsWith("shot") && name.count('.') == 1) << qPrintable(name);
            EXPECT_TRUE(decodedSize(folder.filePath(name)).isValid()) << qPrintable(name);
        }
    });
}

// As it quits during a run, the program waits a moment for the usage service: a start handed over meanwhile would go
// with it.
TEST(Standalone, AStartHandedOverWhileTheProgramQuitsIsToldThatItWasNotTaken)
{
    inOwnProcess([] {
        const std::string shoot = makeShoot(3);
        const QString late = newScratchDir() + "/late.dng";
        makeDng(late.toStdString());
        const QString preferences = newScratchDir() + "/Preferences.ini";
        std::optional<HttpServer> statistics;
        int handOver = -2;
        // The second start is made and waited for while the program waits for this server, which never answers. It
        // serves once the application exists, and is named to the program before the start reads its preferences.
        const auto serveStatistics = [&] {
            // As the program's start does: this is the running instance from now on.
            EXPECT_FALSE(applicationInstance()->isRunning());
            statistics.emplace([&](const HttpRequest& request) {
                const QString data = request.target.query(QUrl::FullyDecoded).section("data=", 1);
                if (QByteArray::fromBase64(data.toLatin1()).contains("\"Action ended\""))
                    handOver = Program({late}).waitForExit();
                return HttpResponse::silence();
            });
            writeFile(preferences, "[Statistic]\nHost=" + statistics->host().toUtf8());
        };

        runApplication(
            {shoot, "--preferencesFile", preferences.toStdString()},
            [&statistics] {
                startAndPause(windowWithPhotos(3));
                QObject::connect(qApp, &QCoreApplication::aboutToQuit, [&statistics] { statistics.reset(); });
                QCoreApplication::quit();
            },
            serveStatistics);

        EXPECT_EQ(handOver, 255);
    });
}

TEST(Standalone, AsksAboutDrivesUntilTheAnswerIsToBeRemembered)
{
    inOwnProcess([] {
        runApplication({"--run-in-tray"}, [] {
            DriveQuestion question;
            const QSignalSpy opened(&question, &DriveQuestion::openRequested);
            question.onExternalDirFound("/media/unasked");

            CSettingsManager::setAutoShowDriveConnectionDialog(true);
            question.onExternalDirFound("/media/refused");
            findWindow<DaemonMessageBox>()->reject();

            // A card pulled while it is asked about takes the question with it; another card leaves it.
            question.onExternalDirFound("/media/pulled");
            question.onExternalDirGone("/media/other");
            EXPECT_TRUE(findWindow<DaemonMessageBox>()->isVisible());
            question.onExternalDirGone("/media/pulled");
            EXPECT_FALSE(findWindow<DaemonMessageBox>()->isVisible());

            // Pulling the later of two cards leaves the question, now about the earlier one.
            question.onExternalDirFound("/media/first");
            question.onExternalDirFound("/media/second");
            question.onExternalDirGone("/media/second");
            auto* box = findWindow<DaemonMessageBox>();
            EXPECT_TRUE(box->isVisible()) << "the first card is still in";
            QTest::keyClick(box, Qt::Key_Return);
            EXPECT_TRUE(eventually([box] { return box->isHidden(); }));

            question.onExternalDirFound("/media/accepted");
            box = findWindow<DaemonMessageBox>();
            clickButton(*box, "rememberChoiceCheckBox");
            QTest::keyClick(box, Qt::Key_Return);
            EXPECT_TRUE(eventually([box] { return box->isHidden(); }));
            question.onExternalDirFound("/media/remembered");

            EXPECT_THAT(opened, testing::ElementsAre(QVariantList{"/media/first"}, QVariantList{"/media/accepted"},
                                                     QVariantList{"/media/remembered"}));
            QCoreApplication::quit();
        });
    });
}
