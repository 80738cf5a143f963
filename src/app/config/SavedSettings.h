#pragma once

#include "app/config/ProcessingNames.h"
#include "utils/core/TiffQuality.h"
#include "utils/correction/AdvancedSettings.h"
#include "utils/correction/OpticalCorrections.h"
#include "utils/saving/FileNamingConfig.h"

#include <optional>

class RenamingPresetsModel;

// What the processing-settings panels remember between runs. No reader fails: a value that is absent or unreadable
// gives the default.

inline constexpr int kDefaultJpegQuality = 90;
inline constexpr int kDefaultLumivoIntensity = 25;

// Method.

ProcessingOptions savedProcessingType();
void saveProcessingType(ProcessingOptions method);

int savedLuminance();
int savedChrominance();
int savedLowFreq();
int savedDeadPixels();
int savedMaze();
int savedNoiseModel();
AdvancedSettings savedAdvancedSettings();
void saveAdvancedSettings(const AdvancedSettings& advanced);

// Output formats.

ExportTypes savedOutputFormats();
void saveOutputFormats(const ExportTypes& formats);

int savedJpegQuality();
void saveJpegQuality(int quality);

TiffQuality savedTiffQuality();
void saveTiffQuality(TiffQuality quality);

bool savedLumivoEnabled();
int savedLumivoIntensity();
/// The intensity while Lumivo is on.
std::optional<int> savedLumivo();
/// Switching Lumivo off keeps the saved intensity.
void saveLumivo(std::optional<int> intensity);

// Optical corrections.

/// The saved level, also while the correction is off.
OpticalCorrections::LensSoftness savedLensSoftness();
/// The level is Soft while the correction is off.
OpticalCorrections savedOpticalCorrections();
void saveOpticalCorrections(const OpticalCorrections& corrections);

// File renaming.

bool savedRenamingEnabled();
void saveRenamingEnabled(bool enabled);

int savedRenamingPresetIndex();
void saveRenamingPresetIndex(int row);

/// The pattern or, for an empty one, the source's name: an output named by its extension alone would be hidden.
QString usablePattern(const QString& pattern);

/// Naming by the pattern or, with renaming off, by the source's name alone.
FileNamingConfig makeNamingConfig(bool renamingEnabled, const QString& pattern);

/// A saved row that no longer exists means the first preset, as it does in the panel.
FileNamingConfig savedNamingConfig(const RenamingPresetsModel& presets);
