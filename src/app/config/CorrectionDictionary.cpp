#include "app/config/CorrectionDictionary.h"

#include "app/config/ProcessingConfig.h"
#include "utils/core/Log.h"
#include "utils/correction/CEDictionaries.h"

#include <arvo/LuaSerializer.h>

#include <QFile>

#include <memory>

namespace {

constexpr char kBuiltInPresetPath[] = ":/presets/Arvo Brisa - Auto.preset";

Arvo::Dictionary loadPreset(const QString& path)
{
    QFile file(path);
    std::unique_ptr<const Arvo::Value> settings;
    if (file.open(QIODevice::ReadOnly | QIODevice::Text))
        settings.reset(Arvo::LuaSerializer().Read("Settings", file.readAll().toStdString()));

    const bool isLoaded = settings && settings->Type() == Arvo::Value::kDictionary;
    ASSERT(isLoaded);
    return isLoaded ? settings->AsDictionary() : Arvo::Dictionary();
}

} // namespace

const Arvo::Dictionary& predefinedCorrection()
{
    static const Arvo::Dictionary preset = loadPreset(kBuiltInPresetPath);
    return preset;
}

Arvo::Dictionary makeCorrectionDictionary(const ProcessingConfig& config, Arvo::ExportType format,
                                          bool hasEmbeddedDigitalZoom, bool hasDigitalZoomValue)
{
    Arvo::Dictionary dictionary = predefinedCorrection();
    CeUtils::fillDictionary(dictionary, config.processingType, config.opticalCorrections, config.advancedSettings,
                            format, config.lumivoIntensity, hasEmbeddedDigitalZoom, hasDigitalZoomValue);
    return dictionary;
}
