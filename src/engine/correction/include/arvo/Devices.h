#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

/// The devices on which the denoisers can run. This engine has the processor alone.
namespace Arvo::MachineLearning {

struct CPUDevice
{
    std::string name = "CPU";
    std::string id = "CPU";
};

struct GPUDevice
{
    enum SupportLevel { kUnsupported = 0, kPartial = 1, kSupported = 2 };

    std::string name;
    std::string id;
    SupportLevel supportLevel = kUnsupported;
};

struct AcceleratorDevice
{
    std::string name;
    std::string id;
};

using Device = std::variant<CPUDevice, GPUDevice, AcceleratorDevice>;

const std::string& GetDeviceName(const Device& device);
const std::string& GetDeviceId(const Device& device);

// `rescan` asks for a fresh look at the hardware.
std::vector<Device> GetAvailableDevices(bool rescan);
Device GetRecommendedDevice(bool rescan);
std::optional<Device> GetDeviceById(const std::string& id, bool rescan);

} // namespace Arvo::MachineLearning
