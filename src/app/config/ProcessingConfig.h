#pragma once

#include "app/config/ProcessingNames.h"
#include "utils/core/TiffQuality.h"
#include "utils/correction/AdvancedSettings.h"
#include "utils/correction/OpticalCorrections.h"
#include "utils/saving/FileNamingConfig.h"

#include <QMetaType>
#include <QSharedPointer>
#include <QStringList>

#include <iosfwd>
#include <optional>
#include <utility>
#include <vector>

class CAbstractFileItem;
class QFileInfo;

enum class OutputDirType { Subfolder = 0, CustomFolder = 1 };

/// How one image is processed, where its outputs go and how they are named. A plain value.
struct ProcessingConfig
{
    /// What the user last saved in the settings panels. Reads the settings and the renaming presets: GUI thread only.
    ProcessingConfig();

    /// Takes every value as it is.
    ProcessingConfig(ProcessingOptions processingType, const AdvancedSettings& advancedSettings, int jpegQuality,
                     std::optional<int> lumivoIntensity, const OpticalCorrections& opticalCorrections,
                     bool useOpticalModule, TiffQuality tiffQuality, const ExportTypes& outputFormats,
                     OutputDirType outputDirType, const QString& outputDir, const FileNamingConfig& namingConfig,
                     const QStringList& collectionSetPath = {}, QString collectionName = {});

    /// The folder for the outputs of that source. Empty when the folder type is invalid.
    QString getOutputDirPath(const QFileInfo& source) const;

    /// The intensity to show: the default one while Lumivo is off.
    int lumivoIntensityOrDefault() const;

    /// Norv and KLAR always correct lens softness, and softly. Changes nothing for the other methods.
    void applyLensSoftnessOfMethod();
    /// The corrections that the method applies of those chosen, as above.
    static OpticalCorrections correctionsOfMethod(ProcessingOptions method, OpticalCorrections chosen);

    /// The Lightroom collection takes no part.
    bool operator==(const ProcessingConfig& other) const;

    // Never translated.
    static QString outputDirTypeToString(OutputDirType type);
    static QString namingBehaviorToString(NamingBehavior behavior);

    ProcessingOptions processingType;
    AdvancedSettings advancedSettings;
    int jpegQuality;
    std::optional<int> lumivoIntensity; ///< Empty while Lumivo is off.
    OpticalCorrections opticalCorrections;
    bool useOpticalModule;
    TiffQuality tiffQuality;
    ExportTypes outputFormats;
    QString outputDir; ///< The subfolder's name, empty for the source's own folder, or the custom folder's path.
    OutputDirType outputDirType;
    FileNamingConfig namingConfig;
    QStringList collectionSetPath; ///< Used by the Lightroom plug-in only, like the name.
    QString collectionName;
};

/// The lines for the log.
std::ostream& operator<<(std::ostream& stream, const ProcessingConfig& config);

/// What the user interface hands to processing.
using ProcessingConfigForFiles = std::vector<std::pair<QSharedPointer<CAbstractFileItem>, ProcessingConfig>>;

Q_DECLARE_METATYPE(ProcessingConfig)
