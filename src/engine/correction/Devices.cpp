#include <arvo/Devices.h>

namespace Arvo::MachineLearning {

const std::string& GetDeviceName(const Device& device)
{
    return std::visit([](const auto& record) -> const std::string& { return record.name; }, device);
}

const std::string& GetDeviceId(const Device& device)
{
    return std::visit([](const auto& record) -> const std::string& { return record.id; }, device);
}

std::vector<Device> GetAvailableDevices(bool /*rescan*/)
{
    return {CPUDevice()};
}

Device GetRecommendedDevice(bool rescan)
{
    return GetAvailableDevices(rescan).front();
}

std::optional<Device> GetDeviceById(const std::string& id, bool rescan)
{
    for (const Device& device : GetAvailableDevices(rescan)) {
        if (GetDeviceId(device) == id)
            return device;
    }
    return std::nullopt;
}

} // namespace Arvo::MachineLearning
