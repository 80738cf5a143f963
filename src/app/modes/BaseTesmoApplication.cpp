#include "app/modes/BaseTesmoApplication.h"

#include "app/config/PresetManager.h"
#include "app/modes/ActivateMessage.h"
#include "app/modes/ApplicationModes.h"
#include "app/modes/CommandLine.h"
#include "app/modes/Startup.h"
#include "app/online/TesmoMixpanelStatisticHandler.h"
#include "app/optics/CAFModulesManager.h"
#include "crashreporter/CrashReporter.h"
#include "utils/core/AppStatus.h"
#include "utils/core/LanguageManager.h"
#include "utils/core/Log.h"
#include "utils/core/Logger.h"
#include "utils/core/PoolThreads.h"
#include "utils/core/Settings.h"
#include "utils/core/SharedUtils.h"
#include "utils/core/StorageLocation.h"
#include "utils/correction/CEInit.h"
#include "utils/platform/Desktop.h"
#include "utils/platform/QuitSignals.h"
#include "utils/widgets/CustomAppStyle.h"

#include <QCommandLineParser>
#include <QThreadPool>
#include <QUuid>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

using namespace ARVO_Brisav4;

namespace {

constexpr char kDesktopEntryName[] = "Brisav4";
constexpr int kFewestPoolThreads = 4;

/// The modes run side by side, one process of each at most, and each start moves the last run's log aside: so each
/// has a file of its own, which no other start moves while it is written.
const char* logFileNameFor(ApplicationKind kind)
{
    switch (kind) {
    case ApplicationKind::LightroomPreview:
        return "Brisav4_LightroomPreview.txt";
    case ApplicationKind::LightroomPlugin:
        return "Brisav4_Lightroom.txt";
    case ApplicationKind::Preset:
        return "Brisav4_Preset.txt";
    case ApplicationKind::Standalone:
        break;
    }
    return "Brisav4.txt";
}

} // namespace

CBaseTesmoApplication::CBaseTesmoApplication(ApplicationKind kind, int& argc, char** argv)
    : SingleApplicationProtocol(applicationIdFor(kind), argc, argv)
{
    // What Qt took out of them for itself it has taken out of argv too.
    for (int index = 0; index < argc; ++index)
        m_encodedArguments.append(argv[index]);
    setApplicationKind(kind);
    if (const QString name = applicationNameFor(kind); !name.isEmpty())
        setApplicationName(name);
    setDesktopFileName(kDesktopEntryName);
    AppStatus::setCurrentCrashSendSessionId(QUuid::createUuid().toString(QUuid::WithBraces));

    QStringList pluginFolders = QStringList{applicationDirPath()} + libraryPaths();
    pluginFolders.removeDuplicates();
    setLibraryPaths(pluginFolders);

    connect(this, &SingleApplicationProtocol::messageReceived, this, [this](const QString& message) {
        if (message.startsWith(activateMainUiMessage()))
            onActivateUiMessageReceived(message);
    });
    loadLanguage();
    QThreadPool::globalInstance()->setMaxThreadCount(std::max(QThread::idealThreadCount(), kFewestPoolThreads));
}

CBaseTesmoApplication::~CBaseTesmoApplication()
{
    QThreadPool::globalInstance()->waitForDone();
    CAFModulesManager::instance().releaseData();
    CeUtils::releaseArvoEngine();
}

CBaseTesmoApplication::Status CBaseTesmoApplication::initialize(const std::string& instanceName)
{
    m_quitSignals = std::make_unique<Platform::QuitSignals>();
    connect(m_quitSignals.get(), &Platform::QuitSignals::quitRequested, this, &CBaseTesmoApplication::quitOnSignal);
    setStyle(new CustomAppStyle);
    applyQSS();
    parseCommandLine();
    watchForCrashes(instanceName);
    CStorageLocation::logInformation();
    LOG_INFO("Application name: ", applicationName());
    startThreadsOrEnd();
    onThreadsStarted();

    const Status status = CeUtils::initializeArvoEngine(m_engineOptions);
    if (status == Status::Failed) {
        LOG_ERROR("Could not initialize engine.");
        return status;
    }

    setupApplicationIcon();
    startUsageStatistics(false);
    PresetManager::installShippedPresets();
    if (CAFModulesManager::init())
        CAFModulesManager::instance().checkNewCafDbVersion();
    else
        LOG_ERROR("Cannot initialize CAFModulesManager");
    return status;
}

// The exit would wait for ever for the tasks that refused threads lost, and the first text shown, which the desktop's
// accessibility reports over the session bus, for the bus's thread.
bool CBaseTesmoApplication::startThreads()
{
    if (!m_threadsStarted)
        m_threadsStarted = startGlobalPoolThreads() && Platform::connectToSessionBus();
    return *m_threadsStarted;
}

// Ends the process when the system refuses the threads.
void CBaseTesmoApplication::startThreadsOrEnd()
{
    if (startThreads())
        return;
    LOG_ERROR(kThreadsRefusedMessage);
    std::fprintf(stderr, "%s\n", kThreadsRefusedMessage);
    m_moduleState.reset();
    std::_Exit(ExitCode::NotInitialized);
}

bool CBaseTesmoApplication::sendActivateUiMessage()
{
    QCommandLineParser parser;
    CommandLine::addOptions(parser, applicationKind());
    const bool sent = sendMessage(buildActivateUiMessage(arguments(), parser, m_encodedArguments));
    CommandLine::discardBatchFile(parser, arguments());
    return sent;
}

int CBaseTesmoApplication::runEventLoop()
{
    if (m_quitBeforeEventLoop)
        return ExitCode::Success;
    m_runsEventLoop = true;
    return exec();
}

// The session ends, or someone ran kill: the program quits as on the user's command, but asks nothing, as nobody is
// there to answer. Qt's quit closes the windows first, and one that refuses, a box that waits for its answer, is left
// behind by the exit that follows.
void CBaseTesmoApplication::quitOnSignal(int signalNumber)
{
    LOG_INFO("Quitting on ", Platform::signalName(signalNumber));
    m_quitting = true;
    if (m_runsEventLoop)
        quit();
    else
        m_quitBeforeEventLoop = true;
    exit(ExitCode::Success);
}

QStringList CBaseTesmoApplication::styleSheetFiles() const
{
    return {":/qss/custom.qss",
            ":/qss/dialogs.qss",
            ":/qss/menu.qss",
            ":/qss/message_box.qss",
            ":/qss/actionRequiredDialog.qss",
            ":/qss/commonUIControls.qss",
            ":/qss/win.qss"};
}

void CBaseTesmoApplication::applyQSS()
{
    QString rules;
    for (const QString& file : styleSheetFiles())
        rules += readQss(file);
    setStyleSheet(rules);
}

void CBaseTesmoApplication::loadLanguage()
{
    CLanguageManager& languages = CLanguageManager::instance();
    languages.loadLanguageForApp(0);
    m_font.loadAppFontsForLanguage(languages.currentLanguageNumber());
    // Connected last: the mode's style sheets are not known while its base is being constructed.
    connect(&languages, &CLanguageManager::languageAboutToBeChanged, &m_font, &ApplicationFont::onLanguageChanged);
    connect(&m_font, &ApplicationFont::applicationFontChanged, this, &CBaseTesmoApplication::applyQSS);
}

void CBaseTesmoApplication::parseCommandLine()
{
    QCommandLineParser parser;
    CommandLine::addOptions(parser, applicationKind());
    parser.process(*this);

    const QString preferencesFile = CSettings::getPreferencesFilePathFromCommandLine(parser, {});
    CStorageLocation::initializeFromPreferencesFile(
        preferencesFile.isEmpty() ? CStorageLocation::getDefaultPreferencesFilePath() : preferencesFile);
    initLogger(logFileNameFor(applicationKind()), FileLogger);

    LOG_INFO("Application path: ", applicationFilePath());
    LOG_INFO("Command line arguments:");
    for (const QString& option : parser.optionNames())
        LOG_INFO("--", option, "=", parser.value(option));

    processSpecificCmdLineOpts(parser);
    processPositionalArguments(parser);
}

// Not done on construction: a start that only hands over, or that ends on its command line, must leave the record of
// the running instance and of the last run alone.
void CBaseTesmoApplication::watchForCrashes(const std::string& instanceName)
{
    m_moduleState = std::make_unique<AppStatus>(applicationIdFor(applicationKind()));
    m_crashReporter = crashreporter::CrashReporter::create(instanceName);
    if (m_crashReporter)
        m_crashReporter->recordCrashesIn(*m_moduleState);
}

void CBaseTesmoApplication::startUsageStatistics(bool waitForReply)
{
    // A child of the application, which is how applicationService() finds it.
    m_statisticsHandler = std::make_unique<TesmoMixpanelStatisticHandler>(m_moduleState->previousState(), this);
    connect(m_statisticsHandler.get(), &MixpanelStatisticHandler::hardwareDataReady, this, [this, waitForReply] {
        m_statisticsHandler->sendApplicationStarted(waitForReply);
        m_statisticsHandler->sendAbnormalTerminationStatistics();
    });
    connect(&CAFModulesManager::instance(), &CAFModulesManager::moduleDownloaded, m_statisticsHandler.get(),
            [this](const CafModuleData& module) {
                m_statisticsHandler->sendCafDownloaded({module.cid, module.maker, module.model, module.lens});
            });
}

CBaseTesmoApplication* applicationInstance()
{
    if (auto* application = qobject_cast<CBaseTesmoApplication*>(QCoreApplication::instance()))
        return application;
    throw std::runtime_error("pApp should exist!");
}
