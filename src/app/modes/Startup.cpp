#include "app/modes/Startup.h"

#include "app/modes/Application.h"
#include "app/modes/ApplicationModes.h"
#include "app/modes/LRApplication.h"
#include "app/modes/LRPreviewApplication.h"
#include "app/modes/PresetApplication.h"
#include "utils/core/Log.h"
#include "utils/core/Logger.h"
#include "utils/platform/Process.h"

#include <QImageReader>

#include <memory>

namespace {

constexpr char kInstanceName[] = "Brisav4";

std::unique_ptr<CBaseTesmoApplication> createApplicationOfKind(ApplicationKind kind, int& argc, char** argv)
{
    switch (kind) {
    // The branches make objects of different classes, which the check does not tell apart.
    // NOLINTNEXTLINE(bugprone-branch-clone)
    case ApplicationKind::LightroomPlugin:
        return std::make_unique<CLRApplication>(argc, argv);
    case ApplicationKind::Preset:
        return std::make_unique<CPresetApplication>(argc, argv);
    case ApplicationKind::LightroomPreview:
        return std::make_unique<LRPreviewApplication>(argc, argv);
    case ApplicationKind::Standalone:
        break;
    }
    return std::make_unique<CApplication>(argc, argv);
}

} // namespace

std::unique_ptr<CBaseTesmoApplication> createApplication(int& argc, char** argv)
{
    QImageReader::setAllocationLimit(0);
    // The batch modes write their outputs in this process, and every mode its caches and settings.
    Platform::failWritesBeyondFileSizeLimit();
    ARVO_Brisav4::initQtLogger();
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);

    const ApplicationKind kind = applicationKindFor(argc, argv);
    // For the onboarding page. It loads the graphics driver, which the batch modes can do without.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts, kind == ApplicationKind::Standalone);
    return createApplicationOfKind(kind, argc, argv);
}

int runApplication(CBaseTesmoApplication& application)
{
    if (application.isRunning())
        return application.sendActivateUiMessage() ? ExitCode::Success : ExitCode::Failure;
    if (application.initialize(kInstanceName) == CBaseTesmoApplication::Status::Failed) {
        application.stopReceivingMessages();
        return ExitCode::NotInitialized;
    }
    application.startDeliveringMessages();
    return application.runEventLoop();
}
