/*
 * Builds the seven settings panels and moves values between them and a ProcessingConfig, or
 * between them and their saved state. Saving and restoring is split in two, corrections and
 * output, so that a host can commit or undo one half without the other. The renaming panel depends
 * on the processing method, so whatever may change the method here also tells that panel.
 */
#include "app/panels/SettingsPanels.h"

#include "app/panels/CollectionWidget.h"
#include "app/panels/DestinationWidget.h"
#include "app/panels/ImportConfigExport.h"
#include "app/panels/ImportConfigFileRenaming.h"
#include "app/panels/ImportConfigOpticalCorrections.h"
#include "app/panels/ImportConfigOutputFormat.h"
#include "app/panels/ProcessingGroup.h"

SettingsPanels::SettingsPanels(QWidget* parent)
    : method(new ProcessingGroup(parent))
    , optics(new CImportConfigOpticalCorrections(parent))
    , format(new CImportConfigOutputFormat(parent))
    , destination(new DestinationWidget(parent))
    , renaming(new CImportConfigFileRenaming(parent))
    , exporting(new CImportConfigExport(parent))
    , collection(new CollectionWidget(parent))
{
    format->setupOutputFormat();
}

ProcessingConfig SettingsPanels::readConfig(int modulesState) const
{
    // The values are matched by position, so their order must follow the members of
    // ProcessingConfig. The modules' state is reduced to a flag that is true for every state but
    // None.
    ProcessingConfig config{method->processingType(),     method->advancedSettings(),
                            format->jpegQuality(),        format->lumivo(),
                            optics->opticalCorrections(), modulesState != ModulesState::None,
                            format->getTiffQuality(),     format->outputFormats(),
                            destination->outputDirType(), destination->outputDir(),
                            renaming->namingConfig(),     collection->collectionSetPath(),
                            collection->collectionName()};
    config.applyLensSoftnessOfMethod();
    return config;
}

void SettingsPanels::showConfig(const ProcessingConfig& config)
{
    method->setProcessingType(config.processingType);
    method->setAdvancedSettings(config.advancedSettings);
    optics->setOpticalCorrections(config.opticalCorrections);
    format->setJpegQuality(config.jpegQuality);
    // An empty intensity means that Lumivo is off. The slider value is still set, from the
    // default, so the panel does not keep that of an earlier configuration.
    format->setLumivoEnabled(config.lumivoIntensity.has_value());
    format->setLumivoIntensity(config.lumivoIntensityOrDefault());
    format->setTiffQuality(config.tiffQuality);
    format->setOutputFormats(config.outputFormats);
    destination->setOutputDir(config.outputDirType, config.outputDir);
    // The renaming panel learns the method first, and the naming of the configuration is applied
    // last, so that it has the final word.
    renaming->onProcessingTypeChanged(method->processingType());
    renaming->applyNamingConfig(config.namingConfig);
}

void SettingsPanels::saveCorrections()
{
    method->saveCurrentSettings();
    optics->saveCurrentSettings();
    renaming->onProcessingTypeChanged(method->processingType());
}

void SettingsPanels::restoreCorrections()
{
    method->restoreSavedSettings();
    optics->restoreSavedSettings();
    renaming->onProcessingTypeChanged(method->processingType());
}

void SettingsPanels::saveOutput()
{
    format->saveCurrentSettings();
    destination->saveCurrentSettings();
    exporting->saveSelectedApplication();
    // Outside Lightroom the panel does not know the catalogue, and would replace the saved choice with its fallback.
    if (!collection->isHidden())
        collection->saveCurrentSettings();
}

void SettingsPanels::restoreOutput()
{
    format->restoreSavedSettings();
    destination->restoreSettings();
    exporting->restoreSavedSettings();
    collection->restoreSettings();
}

bool SettingsPanels::isOutputValid() const
{
    // isHidden tells whether the panel itself is hidden, not whether it is on screen. A collection
    // panel inside a parent that is not shown is therefore still checked.
    return exporting->isConfigurationValid() && (collection->isHidden() || collection->isCollectionValid());
}
