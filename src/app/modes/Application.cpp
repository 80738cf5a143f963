#include "app/modes/Application.h"

#include "app/common/OnboardingSettings.h"
#include "app/common/Product.h"
#include "app/common/SupportedFilesWatcher.h"
#include "app/controls/DaemonWidget.h"
#include "app/hosts/LightroomPluginInstaller.h"
#include "app/modes/ActivateMessage.h"
#include "app/modes/CommandLine.h"
#include "app/modes/DriveQuestion.h"
#include "app/modes/TrayIcon.h"
#include "app/processing/ProcessManager.h"
#include "app/welcome/SplashScreen.h"
#include "app/welcome/WebViewOnboardingDialog.h"
#include "app/window/QueueBrowserWindow.h"
#include "utils/core/Constants.h"
#include "utils/core/Log.h"
#include "utils/core/SharedUtils.h"
#include "utils/widgets/WidgetUtils.h"

#include <QCommandLineParser>
#include <QCursor>
#include <QScreen>

#include <utility>

namespace {

bool isStandalone()
{
    return applicationKind() == ApplicationKind::Standalone;
}

} // namespace

CApplication::CApplication(int& argc, char** argv, bool previewMode)
    : CBaseTesmoApplication(previewMode ? ApplicationKind::LightroomPreview : ApplicationKind::Standalone, argc, argv)
{}

CApplication::~CApplication()
{
    if (m_isInitialized)
        ARVO_Brisav4::setNotFirstLaunch();
}

// Start-up

CApplication::Status CApplication::initialize(const std::string& instanceName)
{
    // Qt scales the splash screen's picture on the pool's threads: those must be there first.
    if (isStandalone() && !startsInTray() && startThreads())
        showSplashScreen();

    const Status status = CBaseTesmoApplication::initialize(instanceName);
    if (status == Status::Failed)
        return status;
    m_isInitialized = true;
    m_engineFellBackToCpu = status == Status::FellBackToCpu;

    connect(&CProcessManager::instance(), &IProcessManager::cpuFallbackReceived, this,
            &CApplication::onCpuFallbackReceived);
    if (isStandalone()) {
        initSystemTray();
        initDriveWatching();
    }
    if (!startsInTray())
        onShowMainWindow();
    return status;
}

QStringList CApplication::styleSheetFiles() const
{
    return CBaseTesmoApplication::styleSheetFiles() << ":/qss/preferences.qss";
}

void CApplication::processSpecificCmdLineOpts(const QCommandLineParser& parser)
{
    setCrashTestEnabled(CommandLine::isCrashTestRequested(parser));
}

void CApplication::processPositionalArguments(const QCommandLineParser& parser)
{
    QList<QUrl> files;
    for (const QString& path : existingPaths(parser.positionalArguments()))
        files.append(QUrl::fromLocalFile(path));
    addFilesToOpen(files + undecodableFiles(encodedArguments()));
}

// Asked before the command line is parsed.
bool CApplication::startsInTray() const
{
    return arguments().contains(QStringLiteral("--") + CommandLine::kRunInTray);
}

void CApplication::showSplashScreen()
{
    m_splashScreen = SplashScreen::create(getCopyrightStr());
    m_splashScreen->show();
    processEvents();
}

void CApplication::initSystemTray()
{
    const CProcessManager& manager = CProcessManager::instance();
    setQuitOnLastWindowClosed(false);
    // Not at the end of a queue that was never started, which leaves the outcome of the run before.
    connect(&manager, &IProcessManager::resultsReady, this, &CApplication::onProcessingFinished);

    m_daemonWidget = std::make_unique<DaemonWidget>(manager);
    connect(m_daemonWidget.get(), &DaemonWidget::showFullView, this, &CApplication::onShowMainWindow);

    m_trayIcon = std::make_unique<TrayIcon>(this);
    connect(m_trayIcon.get(), &TrayIcon::openRequested, this, &CApplication::onShowMainWindow);
    connect(m_trayIcon.get(), &TrayIcon::leftClicked, this, &CApplication::onShowDaemonWidget);
    connect(m_trayIcon.get(), &TrayIcon::quitRequested, this, &CApplication::onQuitRequested);
    m_trayIcon->setVisible(startsInTray());
}

void CApplication::initDriveWatching()
{
    m_driveQuestion = std::make_unique<DriveQuestion>();
    m_driveWatcher = std::make_unique<SupportedFilesWatcher>();
    connect(m_driveWatcher.get(), &SupportedFilesWatcher::directoryWithSupportedFilesFound, m_driveQuestion.get(),
            &DriveQuestion::onExternalDirFound);
    connect(m_driveWatcher.get(), &SupportedFilesWatcher::volumeRemoved, m_driveQuestion.get(),
            &DriveQuestion::onExternalDirGone);
    connect(m_driveQuestion.get(), &DriveQuestion::openRequested, this, &CApplication::onOpenDetectedDirectoryInApp);
}

// The main window

void CApplication::ensureMainWindowCreated()
{
    if (m_mainWindow)
        return;
    m_mainWindow = std::make_unique<CQueueBrowserWindow>();
    if (!isStandalone())
        return;
    connect(mainWindow(), &CQueueBrowserWindow::visibilityChanged, m_trayIcon.get(),
            [this](bool visible) { m_trayIcon->setVisible(!visible); });
    connect(mainWindow(), &CQueueBrowserWindow::remainingTimeChanged, m_daemonWidget.get(),
            &DaemonWidget::setRemainingSeconds);
}

// However the first window comes, from the tray, a second start or a drive, the user is greeted in it.
void CApplication::onShowMainWindow()
{
    if (!m_mainWindow) {
        m_greetingPending = true;
        QMetaObject::invokeMethod(this, &CApplication::greetUser, Qt::QueuedConnection);
    }
    ensureMainWindowCreated();
    if (m_daemonWidget)
        m_daemonWidget->hide();
    m_mainWindow->activateToTopmost();
    if (m_splashScreen)
        m_splashScreen->close();
}

// One after the other, since each of them may open a modal dialog.
void CApplication::greetUser()
{
    if (std::exchange(m_engineFellBackToCpu, false))
        m_mainWindow->showCpuFallbackDialog({});
    if (isStandalone() && isOnboardingShowNeeded())
        WebViewOnboardingDialog::run();
    if (isStandalone())
        LightroomPluginInstaller::showLightroomPluginInstallerNotificationIfNeeded(mainWindow());
    m_greetingPending = false;
    for (const std::function<void()>& action : std::exchange(m_afterGreeting, {}))
        action();
    openPendingUrls();
}

// Whatever opens a box of its own, a file that cannot be imported or a dialog of files, waits for the greeting's.
void CApplication::afterGreeting(const std::function<void()>& action)
{
    if (m_greetingPending)
        m_afterGreeting.push_back(action);
    else
        action();
}

void CApplication::onActivateUiMessageReceived(const QString& message)
{
    LOG_INFO("Activated by another start");
    addFilesToOpen(parseActivateUiMessage(message));
    onShowMainWindow();
    openPendingUrls();
}

void CApplication::addFilesToOpen(const QList<QUrl>& files)
{
    m_filesToOpen += files;
    for (const QUrl& file : files)
        LOG_INFO("File to open: ", file.toLocalFile());
}

void CApplication::openPendingUrls()
{
    afterGreeting([this] { m_mainWindow->importUrls(std::exchange(m_filesToOpen, {})); });
}

// The tray, drives and the run

void CApplication::onShowDaemonWidget()
{
    if (m_mainWindow)
        m_mainWindow->hide();
    if (m_daemonWidget->isVisible())
        return m_daemonWidget->hide();

    // An embedded icon may believe that it lies at the screen's origin. It has just been clicked, so the pointer knows.
    QRect icon = m_trayIcon->geometry();
    if (!icon.isEmpty() && !icon.contains(QCursor::pos()))
        icon.moveCenter(QCursor::pos());
    const QScreen* screen = screenAt(icon.center());
    m_daemonWidget->moveNearTaskbar(icon, (screen ? screen : primaryScreen())->availableGeometry());
    ARVO_Brisav4::showWindowTopmost(m_daemonWidget.get());
}

void CApplication::onQuitRequested()
{
    if (CQueueBrowserWindow::canWindowBeClosed())
        quit();
}

void CApplication::onOpenDetectedDirectoryInApp(const QString& folder)
{
    onShowMainWindow();
    afterGreeting([this, folder] {
        // A second card must not put its dialog on top of what the user is doing.
        if (!activeModalWidget())
            m_mainWindow->onOpenDirectoryRequest(folder);
    });
}

void CApplication::onCpuFallbackReceived(const std::function<void()>& runOptimizationOperator)
{
    if (m_mainWindow)
        m_mainWindow->showCpuFallbackDialog(runOptimizationOperator);
    else
        runOptimizationOperator();
}

// Calls the user back, who may have turned to something else meanwhile.
void CApplication::onProcessingFinished()
{
    const CProcessManager& manager = CProcessManager::instance();
    // A photo taken out of the queue in its work is not the cancel of the run.
    if (manager.outcome().cancelled)
        return;
    if (m_mainWindow && m_mainWindow->isVisible())
        m_mainWindow->setAlertState();
    else if (!m_daemonWidget->isVisible())
        showOutcomeInTray(manager.outcome());
}

// A run that wrote some of its photos has not failed, though it had errors.
void CApplication::showOutcomeInTray(const IProcessingRun::Outcome& outcome)
{
    if (outcome.failed == 0)
        m_trayIcon->showMessage(kApplicationName, DaemonWidget::tr("%1 images processed").arg(outcome.written));
    else if (outcome.written == 0)
        m_trayIcon->showMessage(kApplicationName, DaemonWidget::tr("Processing failed."), QSystemTrayIcon::Warning);
    else
        m_trayIcon->showMessage(kApplicationName,
                                QCoreApplication::translate("CQueueBrowserMessagesManager", "Photos written: %1 of %2.")
                                    .arg(outcome.written)
                                    .arg(outcome.total),
                                QSystemTrayIcon::Warning);
}
