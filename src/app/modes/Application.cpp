#include "app/modes/Application.h"

#include "app/common/OnboardingSettings.h"
#include "app/common/Product.h"
#include "app/modes/ActivateMessage.h"
#include "app/modes/CommandLine.h"
#include "app/welcome/SplashScreen.h"
#include "app/welcome/WebViewOnboardingDialog.h"
#include "utils/core/Log.h"
#include "utils/core/SharedUtils.h"

#include <QCommandLineParser>

CApplication::CApplication(int& argc, char** argv, bool previewMode)
    : CBaseTesmoApplication(previewMode ? ApplicationKind::LightroomPreview : ApplicationKind::Standalone, argc, argv)
{}

CApplication::~CApplication()
{
    if (m_isInitialized)
        ARVO_Brisav4::setNotFirstLaunch();
}

CApplication::Status CApplication::initialize(const std::string& instanceName)
{
    if (greetsUser())
        showSplashScreen();

    const Status status = CBaseTesmoApplication::initialize(instanceName);
    if (status == Status::Failed)
        return status;

    m_isInitialized = true;
    m_engineFellBackToCpu = status == Status::FellBackToCpu;
    QMetaObject::invokeMethod(this, &CApplication::showFirstWindows, Qt::QueuedConnection);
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
    setFilesToOpen(files);
}

void CApplication::onActivateUiMessageReceived(const QString& message)
{
    LOG_INFO("Activated by another start");
    setFilesToOpen(parseActivateUiMessage(message));
}

// Asked before the command line is parsed.
bool CApplication::greetsUser() const
{
    return applicationKind() == ApplicationKind::Standalone
           && !arguments().contains(QStringLiteral("--") + CommandLine::kRunInTray);
}

void CApplication::showSplashScreen()
{
    m_splashScreen = SplashScreen::create(getCopyrightStr());
    m_splashScreen->show();
    processEvents();
}

void CApplication::ensureMainWindowCreated()
{
    if (m_splashScreen)
        m_splashScreen->close();
}

void CApplication::showFirstWindows()
{
    if (!greetsUser())
        return;
    ensureMainWindowCreated();
    if (isOnboardingShowNeeded())
        WebViewOnboardingDialog::run();
}

void CApplication::setFilesToOpen(const QList<QUrl>& files)
{
    m_filesToOpen = files;
    for (const QUrl& file : files)
        LOG_INFO("File to open: ", file.toLocalFile());
}
