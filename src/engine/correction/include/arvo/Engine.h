#pragma once

#include <arvo/Devices.h>
#include <arvo/Dictionary.h>
#include <arvo/Metadata.h>

#include <optional>
#include <string>

namespace Arvo {

namespace Engine {

inline constexpr int kInterfaceVersion = 3;

struct Configuration
{
    /// The caller states the interface it was written for; any but kInterfaceVersion is refused.
    int interfaceVersion = 0;
    /// Empty for the recommended one.
    std::optional<MachineLearning::Device> device;
    Dictionary featureToggles;
    /// Need not exist.
    std::string cameraBodyDataFolder;
};

enum class InitializationStatus { Ok = 0, Failed = 1, FellBackToCpu = 2 };

} // namespace Engine

class IEngineObserver
{
public:
    virtual ~IEngineObserver() = default;
    virtual void OnInitialized(Engine::InitializationStatus status) = 0;
};

namespace Engine {

/// Call once, before any other work. The observer may be null; it is told before the call returns.
InitializationStatus Initialize(const Configuration& configuration, IEngineObserver* observer);

/// Call after all work has ended. Harmless when the engine never started.
bool Finalize();

} // namespace Engine

/// With this option true, IsImageSupported refuses the body's raw files until the engine is finalised.
inline constexpr char kCameraBodyBlacklistImageRaw[] = "ImageRaw";

void AddCameraBodyToBlackList(BodyType body, const Dictionary& options);

} // namespace Arvo
