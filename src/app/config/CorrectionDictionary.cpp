/*
 * Builds the parameters for one output by copying a preset that is loaded once from the program's
 * resources and writing the configuration's values over the copy. If the load fails, the preset
 * stays empty for the rest of the run.
 */
#include "app/config/CorrectionDictionary.h"

#include "app/config/ProcessingConfig.h"
#include "utils/core/Log.h"
#include "utils/correction/CEDictionaries.h"
#include "utils/correction/CEStreaming.h"

#include <QFile>

namespace {

constexpr char kBuiltInPresetPath[] = ":/presets/Arvo Brisa - Auto.preset";

Arvo::Dictionary loadPreset(const QString& path)
{
    QFile file(path);
    const bool isOpen = file.open(QIODevice::ReadOnly | QIODevice::Text);
    // A file that does not open gives nullopt as well, so the check and the fallback below cover
    // both kinds of failure.
    const auto settings = isOpen ? CeUtils::readDictionary("Settings", file.readAll().toStdString()) : std::nullopt;
    ASSERT(settings);
    return settings.value_or(Arvo::Dictionary());
}

} // namespace

const Arvo::Dictionary& predefinedCorrection()
{
    // C++ runs this initialisation once even when several threads arrive together.
    static const Arvo::Dictionary preset = loadPreset(kBuiltInPresetPath);
    return preset;
}

Arvo::Dictionary makeCorrectionDictionary(const ProcessingConfig& config, Arvo::ExportType format,
                                          bool hasEmbeddedDigitalZoom, bool hasDigitalZoomValue)
{
    // This has to be a copy, because the preset is shared by all callers.
    Arvo::Dictionary dictionary = predefinedCorrection();
    CeUtils::fillDictionary(dictionary, config.processingType, config.opticalCorrections, config.advancedSettings,
                            format, config.lumivoIntensity, hasEmbeddedDigitalZoom, hasDigitalZoomValue);
    return dictionary;
}
