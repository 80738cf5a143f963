#pragma once

#include "app/modes/BaseTesmoApplication.h"

#include <QList>
#include <QUrl>

#include <memory>

class CQueueBrowserWindow;
class SplashScreen;

/// The standalone application and, with `previewMode`, the base of the Lightroom preview.
class CApplication : public CBaseTesmoApplication
{
    Q_OBJECT

public:
    CApplication(int& argc, char** argv, bool previewMode = false);
    ~CApplication() override;

    Status initialize(const std::string& instanceName) override;

protected:
    /// Null until ensureMainWindowCreated().
    CQueueBrowserWindow* mainWindow() const { return m_mainWindow; }
    /// Makes the window, not yet shown, at the first call.
    virtual void ensureMainWindowCreated();

    QStringList styleSheetFiles() const override;
    void processSpecificCmdLineOpts(const QCommandLineParser& parser) override;
    void processPositionalArguments(const QCommandLineParser& parser) override;

private:
    void onActivateUiMessageReceived(const QString& message) override;

    /// False in the tray and in the Lightroom preview, which greet nobody.
    bool greetsUser() const;
    void showSplashScreen();
    void showFirstWindows();
    void setFilesToOpen(const QList<QUrl>& files);

    std::unique_ptr<SplashScreen> m_splashScreen;
    CQueueBrowserWindow* m_mainWindow = nullptr;
    QList<QUrl> m_filesToOpen;
    bool m_isInitialized = false;
    bool m_engineFellBackToCpu = false;
};
