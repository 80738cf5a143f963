/*
 * Fills a combo box with the devices that can do the denoising and stores the one the user picks.
 * Each entry carries its device type and its id, and the id is what links an entry to the saved
 * setting. Filling ends by selecting the saved entry, which needs all the rows in place and the
 * automatic choice in row 0. Storing compares the new id with the saved one, so that the saver
 * process is stopped only for a real change.
 */
#include "app/window/AccelerationChoice.h"

#include "app/processing/ProcessManager.h"
#include "app/window/PreferencesDlg.h"
#include "utils/core/Log.h"
#include "utils/correction/CEDevice.h"

#include <QComboBox>
#include <QStandardItemModel>

#include <algorithm>

using namespace Arvo::MachineLearning;

namespace {

void addItemToAccelerationComboBox(QComboBox& combo, const QString& text, DeviceType type, const QString& id,
                                   bool enabled = true)
{
    auto* model = qobject_cast<QStandardItemModel*>(combo.model());
    // Rows are appended as QStandardItem objects, so the combo box must keep a QStandardItemModel,
    // which is its default.
    ASSERT_X_RETURN(model, "Combobox model is nullptr");
    auto* item = new QStandardItem(text);
    item->setToolTip(text);
    item->setData(QVariant::fromValue(type), Qt::UserRole);
    item->setData(id, kDeviceIdRole);
    // A disabled entry stays visible in the list, but the user cannot pick it.
    item->setEnabled(enabled);
    model->appendRow(item);
}

void addGraphicsProcessor(QComboBox& combo, const GPUDevice& gpu)
{
    // The asterisk marks a support level below kSupported; whether the entry can be picked is
    // decided separately, by isDeviceSupported.
    const QString mark = gpu.supportLevel < GPUDevice::kSupported ? "*" : "";
    addItemToAccelerationComboBox(combo, mark + CPreferencesDlg::tr("GPU") + ' ' + QString::fromStdString(gpu.name),
                                  DeviceType::Gpu, QString::fromStdString(gpu.id), CEDevice::isDeviceSupported(gpu));
}

// No saved id, the automatic choice and the processor are accepted without looking at the devices.
// Another id must belong to a listed device that is supported, so that of a removed graphics card
// is refused.
bool isSavedDeviceUsable(const QString& id, const std::vector<Device>& devices)
{
    return id.isEmpty() || id == CEDevice::getAutoSelectionDeviceId() || id == CEDevice::getUseCpuOnlyDeviceId()
           || std::ranges::any_of(devices, [&](const Device& device) {
                  return GetDeviceId(device) == id.toStdString() && CEDevice::isDeviceSupported(device);
              });
}

void setupCurrentIndexInNeoKlarAccelerationComboBox(QComboBox& combo, const std::vector<Device>& devices)
{
    const QString saved = CEDevice::getSavedDeviceId().toString();
    // Set first, so that both early returns below leave the automatic choice selected.
    combo.setCurrentIndex(0);
    // The search by id further down would also find a disabled row, and setCurrentIndex would
    // select it, so support has to be checked before.
    if (!isSavedDeviceUsable(saved, devices)) {
        LOG_WARNING("Selected device: ", saved, " is not supported, autoselection will be used instead");
        return;
    }
    const int row = combo.findData(saved, kDeviceIdRole);
    if (row < 0) {
        LOG_WARNING("Failed to select device: ", saved, ", autoselection will be used instead");
        return;
    }
    combo.setCurrentIndex(row);
}

} // namespace

void fillNeoKlarAccelerationComboBox(QComboBox& combo, const std::vector<Device>& devices)
{
    // Both names go in with one call, so a "%1" inside a device name would not be taken for a
    // placeholder.
    const QString automatic = QStringLiteral("%1 (%2)").arg(CEDevice::getAutoSelectionDeviceDisplayName(),
                                                            CEDevice::getRecommendedDeviceDisplayName());
    addItemToAccelerationComboBox(combo, automatic, DeviceType::Automatic, CEDevice::getAutoSelectionDeviceId());
    // Two passes over the same devices put the accelerators before the graphics processors,
    // whatever their order in the vector.
    for (const Device& device : devices) {
        if (const auto* accelerator = std::get_if<AcceleratorDevice>(&device))
            addItemToAccelerationComboBox(combo, QString::fromStdString(accelerator->name), DeviceType::Accelerator,
                                          QString::fromStdString(accelerator->id));
    }
    for (const Device& device : devices) {
        if (const auto* gpu = std::get_if<GPUDevice>(&device))
            addGraphicsProcessor(combo, *gpu);
    }
    addItemToAccelerationComboBox(combo, CEDevice::getUseCpuOnlyDeviceDisplayName(), DeviceType::CpuOnly,
                                  CEDevice::getUseCpuOnlyDeviceId());
    setupCurrentIndexInNeoKlarAccelerationComboBox(combo, devices);
}

void processAccelerationChoice(const QComboBox& combo)
{
    // The id is invalid when no entry is current, as in an empty combo box; nothing is saved then.
    const QVariant id = combo.currentData(kDeviceIdRole);
    ASSERT_X_RETURN(id.isValid(), "Failed to retrieve device ID from current item");

    // Compared before the save, which would make the two ids equal.
    const bool changed = CEDevice::getSavedDeviceId() != id;
    CEDevice::saveDeviceIdToSettings(id.toString());
    if (changed)
        CProcessManager::instance().stopImageSaver();
}
