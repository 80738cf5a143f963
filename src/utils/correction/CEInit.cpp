#include "utils/correction/CEInit.h"

#include "utils/core/Log.h"
#include "utils/core/StorageLocation.h"
#include "utils/correction/CEDevice.h"
#include "utils/correction/CELogger.h"
#include "utils/correction/CEStreaming.h"

#include <arvo/Logging.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <array>
#include <exception>

using Arvo::Engine::InitializationStatus;
using ARVO_Brisav4::CStorageLocation;

namespace {

constexpr char kQm2NoiseTuningToggle[] = "EnableQM2NoiseTuning";
constexpr std::array kBlacklistedBodies{13015, 13016, 13017, 9002, 9003, 9005, 1103};

std::optional<std::string> readText(const QFileInfo& info)
{
    QFile file(info.filePath());
    if (!info.isFile() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    return QTextStream(&file).readAll().toStdString();
}

} // namespace

InitializationStatus CeUtils::initializeArvoEngine(const std::set<std::string>& features)
{
    Arvo::Engine::Configuration configuration;
    configuration.interfaceVersion = Arvo::Engine::kInterfaceVersion;
    configuration.device = CEDevice::getDefaultDevice(CEDevice::getSavedDeviceId());

    const QFileInfo toggleFile(CStorageLocation::featureTogglePath());
    const std::optional<std::string> toggleText = readText(toggleFile);
    if (!toggleText) {
        LOG_ERROR("Feature toggles file cannot be opened: ", toggleFile.absoluteFilePath());
        return InitializationStatus::Failed;
    }
    LOG_DEBUG("GOT data from ft :", *toggleText, ":");
    const std::optional<Arvo::Dictionary> toggles = readDictionary(kSettingsTableName, *toggleText);
    if (!toggles) {
        LOG_ERROR("Feature toggles data not read from : ", toggleFile.absoluteFilePath());
        return InitializationStatus::Failed;
    }
    configuration.featureToggles = *toggles;
    for (const std::string& feature : features)
        configuration.featureToggles.SetValueForKey(feature, true);
    configuration.featureToggles.SetValueForKey(kQm2NoiseTuningToggle, true);

    const QString bodyFolder = CStorageLocation::getCameraModulesFolderPath();
    ASSERT_X(QDir(bodyFolder).exists(), "Camera body data folder does not exist: ", bodyFolder);
    configuration.cameraBodyDataFolder = bodyFolder.toStdString();
    LOG_INFO("Camera Body Data Folder: ", bodyFolder);

    CeLog::setup();
    const InitializationStatus status = Arvo::Engine::Initialize(configuration, nullptr);
    switch (status) {
    case InitializationStatus::Failed:
        LOG_ERROR("Cannot initialize Arvo Engine");
        return status;
    case InitializationStatus::FellBackToCpu:
        LOG_DEBUG("Arvo::Engine unable to use GPU, switching to CPU");
        break;
    case InitializationStatus::Ok:
        LOG_DEBUG("Arvo::Engine initialized successfully");
        break;
    }

    for (const int body : kBlacklistedBodies)
        Arvo::AddCameraBodyToBlackList(Arvo::BodyType{body}, {{Arvo::kCameraBodyBlacklistImageRaw, true}});
    return status;
}

void CeUtils::releaseArvoEngine()
{
    Arvo::ResetToDefaultLogger();
    try {
        if (Arvo::Engine::Finalize())
            LOG_DEBUG("CE finalized");
        else
            LOG_ERROR("Error finalizing engine");
    } catch (const std::exception& exception) {
        LOG_ERROR("Exception during CE finalization: ", exception.what());
    }
}
