#pragma once

#include <arvo/Devices.h>

#include <QString>
#include <QVariant>

/// The user's choice of the device that denoises. It takes effect at the next engine start. Main thread only.
namespace CEDevice {

// The two special choices. Their ids are stored, and do not depend on the language.
QString getAutoSelectionDeviceId();
QString getAutoSelectionDeviceDisplayName();
QString getUseCpuOnlyDeviceId();
QString getUseCpuOnlyDeviceDisplayName();

QString getRecommendedDeviceDisplayName();
bool isDeviceSupported(const Arvo::MachineLearning::Device& device);

void saveDeviceIdToSettings(const QString& id);
/// Invalid when the user never chose.
QVariant getSavedDeviceId();

/// The device for a saved choice; the recommended one when the choice cannot be honoured.
Arvo::MachineLearning::Device getDefaultDevice(const QVariant& savedId);

} // namespace CEDevice
