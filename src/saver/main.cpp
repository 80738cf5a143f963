#include "crashreporter/CrashReporter.h"
#include "saver/ImageSaverService.h"
#include "utils/core/Constants.h"
#include "utils/core/Log.h"
#include "utils/core/Logger.h"
#include "utils/core/Settings.h"
#include "utils/core/SharedUtils.h"
#include "utils/core/StorageLocation.h"
#include "utils/correction/CEInit.h"
#include "utils/platform/Process.h"
#include "utils/platform/QuitSignals.h"
#include "utils/platform/StarterWatcher.h"
#include "utils/saving/LocalSocketUtils.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QLocalSocket>
#include <QScopeGuard>

#include <chrono>
#include <cstdlib>

using namespace ARVO_Brisav4;
using namespace std::chrono_literals;

namespace {

constexpr auto kStartingServerTimeout = 1000ms;
/// The main program waits two seconds for the saver to end.
constexpr auto kStopTimeout = 1000ms;

void applyCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.addOption({kModeOption, {}, QStringLiteral("modeName")});
    CSettings::addPreferencesFileOption(parser);
    parser.process(arguments);

    if (parser.value(kModeOption) == kTestModeValue)
        CSettings::setStorageMode(CSettings::TemporaryStore);
    CStorageLocation::initializeFromPreferencesFile(
        CSettings::getPreferencesFilePathFromCommandLine(parser, CStorageLocation::getDefaultPreferencesFilePath()));
}

/// The mark stays behind when the saver does not end cleanly, which is how the main program learns of that.
void markRunning(bool running)
{
    CSettings settings;
    if (running)
        settings.setValue(kImageSaverCrashKey, kAppStartedState);
    else
        settings.remove(kImageSaverCrashKey);
    settings.sync();
}

int serve(ImageSaverService& service)
{
    QLocalSocket handshake;
    if (!LocalSocketUtils::connectToServer(handshake, kImageSaverStartingServerName, kStartingServerTimeout)) {
        LOG_ERROR("Starting server is not running, image saver cannot start");
        return EXIT_FAILURE;
    }

    const auto status = CeUtils::initializeArvoEngine();
    const auto release = qScopeGuard(CeUtils::releaseArvoEngine);
    if (status == Arvo::Engine::InitializationStatus::Failed) {
        LOG_ERROR("Cannot initialize CE");
        return EXIT_FAILURE;
    }
    service.server().setFallbackCpuHappened(status == Arvo::Engine::InitializationStatus::FellBackToCpu);

    QObject::connect(&service, &ImageSaverService::finished, &QCoreApplication::quit);
    const int result = QCoreApplication::exec();

    if (!service.waitForStop(kStopTimeout)) {
        // A read from a slow volume cannot be interrupted. Leaving it behind is safe: its output has no name yet.
        LOG_WARNING("The cancelled save has not stopped in time");
        markRunning(false);
        std::_Exit(result);
    }
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    // Before the first line of the log, which may already be as long as the limit allows.
    Platform::failWritesBeyondFileSizeLimit();
    const QCoreApplication application(argc, argv);
    const Platform::StarterWatcher starter;
    QCoreApplication::setOrganizationName(kOrganizationName);
    QCoreApplication::setApplicationName(kApplicationName);

    applyCommandLine(argsToStringList(argc, argv));
    initQtLogger();
    initLogger(kImageSaverLogName.toStdString(), FileLogger);
    const auto crashReporter = crashreporter::CrashReporter::create("ImageSaver");
    decreaseCurrentProcessPriority();

    ImageSaverService service;
    QObject::connect(&starter, &Platform::StarterWatcher::starterEnded, &service, &ImageSaverService::onStarterEnded);
    // The session's end sends SIGTERM to the saver as to the program: it ends cleanly, and leaves no mark of a crash.
    const Platform::QuitSignals quitSignals;
    QObject::connect(&quitSignals, &Platform::QuitSignals::quitRequested, &service, [&service](int signalNumber) {
        LOG_INFO("Quitting on ", Platform::signalName(signalNumber));
        service.onQuitRequested();
    });
    if (!starter.isWatching())
        LOG_WARNING("The program that starts the image saver cannot be watched");
    if (!service.server().listen(kImageSaverServerName)) {
        LOG_ERROR("Cannot initialize server, image saver cannot start");
        return EXIT_FAILURE;
    }

    // Only the saver that owns the socket owns the mark.
    markRunning(true);
    const int result = serve(service);
    markRunning(false);
    return result;
}
