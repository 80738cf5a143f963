#pragma once

#include "app/controls/IProcessingRun.h"
#include "app/modes/BaseTesmoApplication.h"

#include <QList>
#include <QUrl>

#include <functional>
#include <memory>
#include <vector>

class CQueueBrowserWindow;
class DaemonWidget;
class DriveQuestion;
class SplashScreen;
class SupportedFilesWatcher;
class TrayIcon;

/// The standalone application: the main window and, while that is closed, the tray icon with its small window.
/// With `previewMode` it is the base of the Lightroom preview, which has no tray, no splash screen and no drive watch.
class CApplication : public CBaseTesmoApplication
{
    Q_OBJECT

public:
    CApplication(int& argc, char** argv, bool previewMode = false);
    ~CApplication() override;

    Status initialize(const std::string& instanceName) override;

protected:
    /// Null until ensureMainWindowCreated().
    CQueueBrowserWindow* mainWindow() const { return m_mainWindow.get(); }
    /// Makes the window, not yet shown, at the first call.
    virtual void ensureMainWindowCreated();

    QStringList styleSheetFiles() const override;
    void processSpecificCmdLineOpts(const QCommandLineParser& parser) override;
    void processPositionalArguments(const QCommandLineParser& parser) override;

private:
    void onActivateUiMessageReceived(const QString& message) override;

    bool startsInTray() const;
    void showSplashScreen();
    void initSystemTray();
    void initDriveWatching();

    void onShowMainWindow();
    void greetUser();
    void afterGreeting(const std::function<void()>& action);
    void addFilesToOpen(const QList<QUrl>& files);
    void openPendingUrls();

    void onShowDaemonWidget();
    void onQuitRequested();
    void onOpenDetectedDirectoryInApp(const QString& folder);
    void onCpuFallbackReceived(const std::function<void()>& runOptimizationOperator);
    void onProcessingFinished();
    void showOutcomeInTray(const IProcessingRun::Outcome& outcome);

    std::unique_ptr<SplashScreen> m_splashScreen;
    // These four exist in the standalone mode only.
    std::unique_ptr<TrayIcon> m_trayIcon;
    std::unique_ptr<DaemonWidget> m_daemonWidget;
    std::unique_ptr<DriveQuestion> m_driveQuestion;
    std::unique_ptr<SupportedFilesWatcher> m_driveWatcher;
    std::unique_ptr<CQueueBrowserWindow> m_mainWindow;

    QList<QUrl> m_filesToOpen;
    /// The first window's notices are still to come.
    bool m_greetingPending = false;
    std::vector<std::function<void()>> m_afterGreeting;
    bool m_isInitialized = false;
    /// The user has yet to be told.
    bool m_engineFellBackToCpu = false;
};
