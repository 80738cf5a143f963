#include <arvo/Engine.h>

#include "engine/correction/metadata/BodyBlacklist.h"

#include <arvo/Image.h>
#include <arvo/Logging.h>
#include <arvo/Version.h>

namespace Arvo {

namespace {

Engine::InitializationStatus start(const Engine::Configuration& configuration)
{
    using namespace MachineLearning;

    if (configuration.interfaceVersion != Engine::kInterfaceVersion) {
        ARVO_LOG(Error, "The caller expects interface %d, but this engine offers %d", configuration.interfaceVersion,
                 Engine::kInterfaceVersion);
        return Engine::InitializationStatus::Failed;
    }
    ARVO_LOG(Debug, "Feature toggles: %s", Value(configuration.featureToggles).StringRepr().c_str());

    const Device device = configuration.device.value_or(GetRecommendedDevice(false));
    if (!GetDeviceById(GetDeviceId(device), false)) {
        ARVO_LOG(Warning, "There is no device \"%s\"; the CPU takes its place", GetDeviceName(device).c_str());
        return Engine::InitializationStatus::FellBackToCpu;
    }
    ARVO_LOG(Info, "Engine %s started on %s", kFrameworkVersion, GetDeviceName(device).c_str());
    return Engine::InitializationStatus::Ok;
}

} // namespace

Engine::InitializationStatus Engine::Initialize(const Configuration& configuration, IEngineObserver* observer)
{
    const InitializationStatus status = start(configuration);
    if (observer)
        observer->OnInitialized(status);
    return status;
}

bool Engine::Finalize()
{
    DiscardPreparedImage();
    Metadata::BodyBlacklist::Instance().Clear();
    return true;
}

void AddCameraBodyToBlackList(BodyType body, const Dictionary& options)
{
    if (options.GetBool(kCameraBodyBlacklistImageRaw, false))
        Metadata::BodyBlacklist::Instance().Add(body);
}

} // namespace Arvo
