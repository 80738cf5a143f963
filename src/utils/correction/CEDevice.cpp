/*
 * Keeps the user's choice of device as an id in the settings and turns it back into an engine
 * device. The id is either one of two fixed words or one to look up with GetDeviceById. When the
 * choice cannot be used, getDefaultDevice falls back to the engine's recommendation, so its caller
 * gets a device either way.
 */
#include "utils/correction/CEDevice.h"

#include "utils/core/Constants.h"
#include "utils/core/Log.h"
#include "utils/core/Settings.h"

#include <QCoreApplication>

using namespace Arvo::MachineLearning;
using ARVO_Brisav4::CSettings;

namespace CEDevice {

QString getAutoSelectionDeviceId()
{
    // getDefaultDevice compares this text with the stored one, so changing it would turn choices
    // already saved into unknown ids.
    return QStringLiteral("Auto selection");
}

QString getAutoSelectionDeviceDisplayName()
{
    return QCoreApplication::translate("CEDevice", "Auto selection");
}

QString getUseCpuOnlyDeviceId()
{
    return QStringLiteral("Use CPU Only");
}

QString getUseCpuOnlyDeviceDisplayName()
{
    return QCoreApplication::translate("CEDevice", "Use CPU Only");
}

QString getRecommendedDeviceDisplayName()
{
    const Device device = GetRecommendedDevice(false);
    return std::holds_alternative<CPUDevice>(device) ? getUseCpuOnlyDeviceDisplayName()
                                                     : QString::fromStdString(GetDeviceName(device));
}

// A device that is not a GPU passes, and so does a GPU at a support level other than kUnsupported.
bool isDeviceSupported(const Device& device)
{
    const auto* gpu = std::get_if<GPUDevice>(&device);
    return !gpu || gpu->supportLevel != GPUDevice::kUnsupported;
}

void saveDeviceIdToSettings(const QString& id)
{
    CSettings().setValue(kSelectedDeviceIdKey, id);
    LOG_INFO("Saved current device ID to settings: ", id);
}

QVariant getSavedDeviceId()
{
    return CSettings().value(kSelectedDeviceIdKey, {});
}

Device getDefaultDevice(const QVariant& savedId)
{
    const Device recommended = GetRecommendedDevice(false);
    const std::string& name = GetDeviceName(recommended);
    if (!savedId.isValid()) {
        LOG_INFO("No saved device id, recommended device will be used as default: ", name);
        return recommended;
    }

    const QString id = savedId.toString();
    LOG_INFO("Saved device ID: ", id);
    if (id == getUseCpuOnlyDeviceId())
        return CPUDevice();

    // Apart from the last branch, this chain logs why the recommended device is used and falls
    // through to it. The fixed id and the empty one are tested first, so neither reaches
    // GetDeviceById; the variable device stays in scope for the branches after its own.
    if (id == getAutoSelectionDeviceId())
        LOG_INFO("Recommended device will be used as default: ", name);
    else if (id.isEmpty())
        LOG_WARNING("Device ID is not set, switching to recommended device: ", name);
    else if (const std::optional<Device> device = GetDeviceById(id.toStdString(), false); !device)
        LOG_WARNING("Cannot find device with ID ", id, ", switching to recommended device: ", name);
    else if (!isDeviceSupported(*device))
        LOG_WARNING("Device is not supported, switching to recommended device: ", name);
    else
        return *device;
    return recommended;
}

} // namespace CEDevice
