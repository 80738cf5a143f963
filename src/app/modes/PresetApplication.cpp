#include "app/modes/PresetApplication.h"

#include "app/config/PresetManager.h"
#include "app/modes/CommandLine.h"
#include "utils/core/Log.h"

#include <QCommandLineParser>

namespace {

void switchOffModuleCorrections(OpticalCorrections& corrections)
{
    corrections.lensSoftnessActive = false;
    corrections.lensSoftness = OpticalCorrections::LensSoftness::Soft;
    corrections.lensDistortionActive = false;
    corrections.autoCrop = OpticalCorrections::AutoCrop::OriginalRatio;
}

} // namespace

CPresetApplication::CPresetApplication(int& argc, char** argv)
    : CBaseAuxiliaryApplication(ApplicationKind::Preset, argc, argv)
{}

CPresetApplication::Status CPresetApplication::initialize(const std::string& instanceName)
{
    const Status status = CBaseAuxiliaryApplication::initialize(instanceName);
    ASSERT_X_RETURN_VALUE(status != Status::Failed, status, "Failed to initialize application");
    return status;
}

QString CPresetApplication::errorText() const
{
    return tr("Processing failed to launch.");
}

bool CPresetApplication::processSpecificCustomCmdLineOptions(const QCommandLineParser& parser)
{
    m_presetName = parser.value(CommandLine::kPresetName);
    if (parser.isSet(CommandLine::kPresetGroup))
        m_presetGroup = parser.value(CommandLine::kPresetGroup);
    if (m_presetName.isEmpty())
        LOG_ERROR("Use --preset-name=\"preset name\" option to indicate preset name");
    return !m_presetName.isEmpty();
}

std::optional<ProcessingConfig>
CPresetApplication::processingConfigFor(const std::vector<double>&, ModuleSelection& modules, const ImageList& images)
{
    std::optional<ProcessingConfig> config = PresetManager(m_presetName, m_presetGroup).processingConfig();
    if (!config) {
        LOG_ERROR("No such preset: ", m_presetName);
        return std::nullopt;
    }

    if (!BatchImages::confirmMethod(images, config->processingType))
        return std::nullopt;
    if (config->processingType == ProcessingOptions::NeoKlarQM && !BatchImages::allSupportNeoKlarQM(images))
        config->processingType = ProcessingOptions::NeoKlar;

    config->useOpticalModule = modules.state != CafEnums::eModulesForNone;
    if (!config->useOpticalModule)
        switchOffModuleCorrections(config->opticalCorrections);
    return config;
}
