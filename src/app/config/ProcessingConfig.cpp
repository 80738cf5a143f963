/*
 * Builds, compares and describes the settings that one image is processed with. The default
 * constructor gathers saved values through the full constructor, then lets a custom destination
 * replace the subfolder and the method's rule replace the saved lens softness. The destination
 * stays a type and a string until getOutputDirPath() is given a source. The comparison and the log
 * output each list their fields by hand, so a new field takes part in neither until it is added
 * there.
 */
#include "app/config/ProcessingConfig.h"

#include "app/common/AppContext.h"
#include "app/config/DestinationSettings.h"
#include "app/config/RenamingPresetsModel.h"
#include "app/config/SavedSettings.h"
#include "utils/core/FileUtils.h"
#include "utils/core/Log.h"

#include <QDir>
#include <QFileInfo>

#include <ostream>
#include <tuple>

using namespace ARVO_Brisav4;

ProcessingConfig::ProcessingConfig()
    : ProcessingConfig(savedProcessingType(), savedAdvancedSettings(), savedJpegQuality(), savedLumivo(),
                       savedOpticalCorrections(), true, savedTiffQuality(), savedOutputFormats(),
                       OutputDirType::Subfolder, OutputPath::destinationSubfolderName(),
                       savedNamingConfig(RenamingPresetsModel()))
{
    // Type and path change together: with the type alone changed, getOutputDirPath() would return
    // the bare subfolder name as if it were the custom folder's path.
    if (OutputPath::useCustomDestinationFolder()) {
        outputDirType = OutputDirType::CustomFolder;
        outputDir = OutputPath::customDestinationFolder();
    }
    // Needs processingType and opticalCorrections to be set already. The saved softness may be a
    // choice that only the NeoKLAR methods leave as it is.
    applyLensSoftnessOfMethod();
}

ProcessingConfig::ProcessingConfig(ProcessingOptions processingType, const AdvancedSettings& advancedSettings,
                                   int jpegQuality, std::optional<int> lumivoIntensity,
                                   const OpticalCorrections& opticalCorrections, bool useOpticalModule,
                                   TiffQuality tiffQuality, const ExportTypes& outputFormats,
                                   OutputDirType outputDirType, const QString& outputDir,
                                   const FileNamingConfig& namingConfig, const QStringList& collectionSetPath,
                                   QString collectionName)
    : processingType(processingType)
    , advancedSettings(advancedSettings)
    , jpegQuality(jpegQuality)
    , lumivoIntensity(lumivoIntensity)
    , opticalCorrections(opticalCorrections)
    , useOpticalModule(useOpticalModule)
    , tiffQuality(tiffQuality)
    , outputFormats(outputFormats)
    , outputDir(outputDir)
    , outputDirType(outputDirType)
    , namingConfig(namingConfig)
    , collectionSetPath(collectionSetPath)
    , collectionName(std::move(collectionName))
{}

QString ProcessingConfig::getOutputDirPath(const QFileInfo& source) const
{
    switch (outputDirType) {
    case OutputDirType::Subfolder:
        // For "/photos/a.raw" and "out" this gives "/photos/out". An absolute path in outputDir
        // would come back unchanged, whatever the source.
        return source.dir().absoluteFilePath(outputDir);
    case OutputDirType::CustomFolder:
        return outputDir;
    }
    // Reached only by a number that is no enumerator. Without a default label in the switch,
    // compilers can warn when a new enumerator is not handled.
    LOG_ASSERTION("ASSERT_X", "Invalid destination folder type");
    return {};
}

int ProcessingConfig::lumivoIntensityOrDefault() const
{
    return lumivoIntensity.value_or(kDefaultLumivoIntensity);
}

void ProcessingConfig::applyLensSoftnessOfMethod()
{
    opticalCorrections = correctionsOfMethod(processingType, opticalCorrections);
}

OpticalCorrections ProcessingConfig::correctionsOfMethod(ProcessingOptions method, OpticalCorrections chosen)
{
    // `chosen` is a copy, so the caller's corrections stay as they were. Only the two softness
    // fields are overwritten; distortion, vignetting and the rest pass through.
    if (!isNeoKlarFamily(method)) {
        chosen.lensSoftnessActive = true;
        chosen.lensSoftness = OpticalCorrections::LensSoftness::Soft;
    }
    return chosen;
}

bool ProcessingConfig::operator==(const ProcessingConfig& other) const
{
    // std::tie holds references, so comparing copies no field. An empty lumivoIntensity differs
    // from one that holds the default, though lumivoIntensityOrDefault() returns the same number
    // for both.
    const auto compared = [](const ProcessingConfig& c) {
        return std::tie(c.processingType, c.advancedSettings, c.jpegQuality, c.lumivoIntensity, c.opticalCorrections,
                        c.useOpticalModule, c.tiffQuality, c.outputFormats, c.outputDir, c.outputDirType,
                        c.namingConfig);
    };
    return compared(*this) == compared(other);
}

QString ProcessingConfig::outputDirTypeToString(OutputDirType type)
{
    // The enumerator's number is the place in the list: 0 gives the subfolder text, 1 the custom
    // folder's. Any other number gives "Unknown".
    return QStringList{"Subfolder in original folder", "Custom folder"}.value(static_cast<int>(type), "Unknown");
}

QString ProcessingConfig::namingBehaviorToString(NamingBehavior behavior)
{
    return QStringList{"Unique names", "Overwrite"}.value(static_cast<int>(behavior), "Unknown");
}

std::ostream& operator<<(std::ostream& stream, const ProcessingConfig& config)
{
    const auto line = [&stream](const char* label, const auto& value) {
        // The line break comes first, so the method's number stays on the line that the caller
        // began, and the text ends without a break.
        stream << LogDetail::join("\n ", label, ": ", value);
    };
    const AdvancedSettings& advanced = config.advancedSettings;
    const OpticalCorrections& optical = config.opticalCorrections;

    stream << static_cast<int>(config.processingType);
    line("Jpeg quality", config.jpegQuality);
    line("Luminance", advanced.getLuminance());
    line("Chrominance", advanced.getChrominance());
    line("Low Freq", advanced.getLowFreq());
    line("Dead Pixels", advanced.getDeadPixels());
    line("Maze", advanced.getMaze());
    line("Force details", advanced.getNoiseModel());
    line("Lens Softness", optical.getLensSoftnessDescription());
    line("Lens Softness Intensity", optical.getLensSoftnessCoeff());
    line("Lens Distortion", optical.lensDistortionActive);
    line("Auto Crop", optical.convertAutoCropToString());
    line("Chromatic aberration", optical.chromaticAberrationActive);
    line("Vignetting", optical.vignettingActive);
    line("Use Optical Module", config.useOpticalModule);
    line("Tiff quality", tiffQualityToString(config.tiffQuality));
    line("Output File Formats", Utils::exportTypeToString(config.outputFormats));
    line("Output Dir", config.outputDir);
    line("Lumivo", config.lumivoIntensity.has_value());
    // Shows the default intensity while Lumivo is off, so only the line before tells whether it is
    // used.
    line("Lumivo Intensity", config.lumivoIntensityOrDefault());
    line("Output Dir Type", ProcessingConfig::outputDirTypeToString(config.outputDirType));
    line("Naming behavior", ProcessingConfig::namingBehaviorToString(config.namingConfig.behavior));
    if (applicationKind() == ApplicationKind::LightroomPlugin)
        line("Collection name", config.collectionName);
    return stream;
}
