#pragma once

#include <arvo/Devices.h>

#include <QMetaType>

#include <vector>

class QComboBox;

enum class DeviceType : qint32 { Automatic = 0, CpuOnly = 1, Gpu = 2, Accelerator = 3 };

// The list of denoising devices in the preferences. GUI thread only.

/// An entry's data is its DeviceType, and its id is in this role.
inline constexpr int kDeviceIdRole = Qt::UserRole + 1;

/// Lists the automatic choice, the accelerators, the graphics processors and the processor, and selects the saved
/// choice, or the automatic one where that cannot be honoured.
void fillNeoKlarAccelerationComboBox(QComboBox& combo, const std::vector<Arvo::MachineLearning::Device>& devices);

/// Saves the current entry. A change ends the saver process, so that the next one starts on the new device.
void processAccelerationChoice(const QComboBox& combo);

Q_DECLARE_METATYPE(DeviceType)
