/*
 * Keeps the user's choices for processing, output, optical corrections and renaming in CSettings,
 * where the read and the write of a choice share a key. A value that was never stored reads as a
 * default. Enumerations are also held to their range, while plain numbers are passed on as stored.
 * The last functions join the renaming switch, the saved row and the presets model into the naming
 * pattern to use.
 */
#include "app/config/SavedSettings.h"

#include "app/config/RenamingPresetsModel.h"
#include "utils/core/Settings.h"

using ARVO_Brisav4::CSettings;
using AutoCrop = OpticalCorrections::AutoCrop;
using LensSoftness = OpticalCorrections::LensSoftness;

namespace {

// These texts, down to their spelling, are what stored values are found by: change one, and the
// user's value is no longer read and the default takes its place.
constexpr char kMethodKey[] = "ProcessingOptionDefault";
constexpr char kLuminanceKey[] = "LuminanceSavedValue";
constexpr char kChrominanceKey[] = "ChrominanceSavedValue";
constexpr char kLowFreqKey[] = "LowFreqSavedValue";
constexpr char kDeadPixelsKey[] = "DeadPixelsSavedValue";
constexpr char kMazeKey[] = "MazeSavedValue";
constexpr char kNoiseModelKey[] = "MoiseModelSavedValue";

constexpr char kOutputFormatsKey[] = "DefaultOutputFormat";
constexpr char kJpegQualityKey[] = "JpegQualitySavedValue";
constexpr char kTiffQualityKey[] = "TiffCompressionSavedValue";
constexpr char kLumivoKey[] = "LumivoSavedValue";
constexpr char kLumivoIntensityKey[] = "LumivoIntensitySavedValue";

constexpr char kLensSoftnessActiveKey[] = "LensSoftnessActivatedValue";
constexpr char kLensSoftnessKey[] = "LensSoftnessSavedValue";
constexpr char kDistortionActiveKey[] = "LensDistortionActivatedValue";
constexpr char kAutoCropKey[] = "AutoCropValue";
constexpr char kVignettingKey[] = "VignettingSavedValue";
constexpr char kChromaticAberrationKey[] = "ChromaticAberrationSavedValue";

constexpr char kRenamingEnabledKey[] = "FileRenamingMasterSettings";
constexpr char kRenamingPresetKey[] = "FileRenamingPresetsIndex";

// A value that is missing or no number gives the fallback. The range is not checked here, so
// callers get whatever number was stored.
int readInt(const char* key, int fallback)
{
    bool isNumber = false;
    const int number = CSettings().value(key).toInt(&isNumber);
    return isNumber ? number : fallback;
}

// A switch that was never stored counts as on.
bool readSwitch(const char* key)
{
    return CSettings().value(key, true).toBool();
}

/// Takes the type itself or its number, from 0 to `last`.
template <typename Enum>
std::optional<Enum> toEnum(const QVariant& value, Enum last)
{
    bool isNumber = false;
    const int number = value.toInt(&isNumber);
    // Checked before the cast, which could otherwise make a value that no enumerator has. This
    // takes the enumerators to run from 0 to `last` without gaps, so `last` has to be the highest
    // one.
    const bool isValid = isNumber && number >= 0 && number <= static_cast<int>(last);
    return isValid ? std::optional(static_cast<Enum>(number)) : std::nullopt;
}

template <typename Enum>
Enum readEnum(const char* key, Enum fallback, Enum last)
{
    return toEnum(CSettings().value(key), last).value_or(fallback);
}

// fromValue() keeps the C++ type, so an enumeration is stored as itself unless the caller casts it
// to a number first. toEnum() reads both forms.
template <typename Value>
void write(const char* key, const Value& value)
{
    CSettings().setValue(key, QVariant::fromValue(value));
}

} // namespace

ProcessingOptions savedProcessingType()
{
    // NeoKlarQM2s is both the default and the highest method accepted: a method numbered above it
    // would be saved but read back as NeoKlarQM2s.
    return readEnum(kMethodKey, ProcessingOptions::NeoKlarQM2s, ProcessingOptions::NeoKlarQM2s);
}

void saveProcessingType(ProcessingOptions method)
{
    write(kMethodKey, static_cast<int>(method));
}

int savedLuminance()
{
    // The default comes from a fresh AdvancedSettings, here and in the five reads below, so it is
    // defined in that class alone.
    return readInt(kLuminanceKey, AdvancedSettings().getLuminance());
}

int savedChrominance()
{
    return readInt(kChrominanceKey, AdvancedSettings().getChrominance());
}

int savedLowFreq()
{
    return readInt(kLowFreqKey, AdvancedSettings().getLowFreq());
}

int savedDeadPixels()
{
    return readInt(kDeadPixelsKey, AdvancedSettings().getDeadPixels());
}

int savedMaze()
{
    return readInt(kMazeKey, AdvancedSettings().getMaze());
}

int savedNoiseModel()
{
    return readInt(kNoiseModelKey, AdvancedSettings().getNoiseModel());
}

AdvancedSettings savedAdvancedSettings()
{
    // All six are plain integers, so the compiler won't notice two that are swapped: the order has
    // to be that of the constructor.
    return {savedLuminance(), savedChrominance(), savedLowFreq(), savedDeadPixels(), savedMaze(), savedNoiseModel()};
}

void saveAdvancedSettings(const AdvancedSettings& advanced)
{
    CSettings settings;
    settings.setValue(kLuminanceKey, advanced.getLuminance());
    settings.setValue(kChrominanceKey, advanced.getChrominance());
    settings.setValue(kLowFreqKey, advanced.getLowFreq());
    settings.setValue(kDeadPixelsKey, advanced.getDeadPixels());
    settings.setValue(kMazeKey, advanced.getMaze());
    settings.setValue(kNoiseModelKey, advanced.getNoiseModel());
}

ExportTypes savedOutputFormats()
{
    const QVariant stored = CSettings().value(kOutputFormatsKey);
    QVariantList numbers;
    // The stored value may be a typed set, as saveOutputFormats() writes it, a list of numbers or
    // texts, or a single value. All but the empty set are brought to a list of numbers and checked
    // alike.
    if (stored.metaType() == QMetaType::fromType<ExportTypes>()) {
        const ExportTypes typed = stored.value<ExportTypes>();
        // An empty set is kept as it was stored; the panel reports it.
        if (typed.isEmpty())
            return typed;
        // A later version may know more formats; each format named here needs a writer.
        for (const Arvo::ExportType format : typed)
            numbers.append(static_cast<int>(format));
    } else {
        // A single value becomes a list of one. So does a value that is missing, which then fails
        // the check below and leads to the default.
        const bool isList = stored.typeId() == QMetaType::QStringList || stored.typeId() == QMetaType::QVariantList;
        numbers = isList ? stored.toList() : QVariantList{stored};
    }

    ExportTypes formats;
    for (const QVariant& number : numbers) {
        // Entries that are no number or lie above Dng are dropped one by one, and the others still
        // count.
        if (const auto format = toEnum(number, Arvo::ExportType::Dng))
            formats.insert(*format);
    }
    // Reached with nothing left when no entry was usable, or when an untyped list was empty: Dng
    // then stands in, unlike for the empty typed set above.
    return formats.isEmpty() ? ExportTypes{Arvo::ExportType::Dng} : formats;
}

void saveOutputFormats(const ExportTypes& formats)
{
    write(kOutputFormatsKey, formats);
}

int savedJpegQuality()
{
    return readInt(kJpegQualityKey, kDefaultJpegQuality);
}

void saveJpegQuality(int quality)
{
    write(kJpegQualityKey, quality);
}

TiffQuality savedTiffQuality()
{
    return readEnum(kTiffQualityKey, TiffQuality::Bits8, TiffQuality::Bits16Compressed);
}

void saveTiffQuality(TiffQuality quality)
{
    write(kTiffQualityKey, quality);
}

bool savedLumivoEnabled()
{
    return readSwitch(kLumivoKey);
}

// Read whether or not the switch is on, so the last intensity is still known while it is off.
int savedLumivoIntensity()
{
    return readInt(kLumivoIntensityKey, kDefaultLumivoIntensity);
}

std::optional<int> savedLumivo()
{
    return savedLumivoEnabled() ? std::optional(savedLumivoIntensity()) : std::nullopt;
}

void saveLumivo(std::optional<int> intensity)
{
    write(kLumivoKey, intensity.has_value());
    // Switching off leaves the stored intensity alone: after saveLumivo(40) and
    // saveLumivo(std::nullopt), savedLumivo() gives nothing but savedLumivoIntensity() still gives
    // 40.
    if (intensity)
        write(kLumivoIntensityKey, *intensity);
}

LensSoftness savedLensSoftness()
{
    return readEnum(kLensSoftnessKey, LensSoftness::Standard, LensSoftness::Hard);
}

OpticalCorrections savedOpticalCorrections()
{
    OpticalCorrections corrections;
    corrections.lensSoftnessActive = readSwitch(kLensSoftnessActiveKey);
    // While the correction is off, the result holds Soft whatever is stored; savedLensSoftness()
    // gives the stored choice.
    corrections.lensSoftness = corrections.lensSoftnessActive ? savedLensSoftness() : LensSoftness::Soft;
    corrections.lensDistortionActive = readSwitch(kDistortionActiveKey);
    corrections.autoCrop = readEnum(kAutoCropKey, AutoCrop::OriginalRatio, AutoCrop::CompleteImageArea);
    corrections.vignettingActive = readSwitch(kVignettingKey);
    corrections.chromaticAberrationActive = readSwitch(kChromaticAberrationKey);
    return corrections;
}

void saveOpticalCorrections(const OpticalCorrections& corrections)
{
    write(kLensSoftnessActiveKey, corrections.lensSoftnessActive);
    write(kLensSoftnessKey, corrections.lensSoftness);
    write(kDistortionActiveKey, corrections.lensDistortionActive);
    write(kAutoCropKey, corrections.autoCrop);
    write(kVignettingKey, corrections.vignettingActive);
    write(kChromaticAberrationKey, corrections.chromaticAberrationActive);
}

bool savedRenamingEnabled()
{
    return readSwitch(kRenamingEnabledKey);
}

void saveRenamingEnabled(bool enabled)
{
    write(kRenamingEnabledKey, enabled);
}

// May point past the end of the presets or be negative, so callers pass it through rowOrFirst()
// before they use it as a row.
int savedRenamingPresetIndex()
{
    return readInt(kRenamingPresetKey, 0);
}

void saveRenamingPresetIndex(int row)
{
    write(kRenamingPresetKey, row);
}

// An empty pattern would give a file no name, so the tag for its present base name takes its
// place.
QString usablePattern(const QString& pattern)
{
    return pattern.isEmpty() ? QStringLiteral("<tag_filename>") : pattern;
}

FileNamingConfig makeNamingConfig(bool renamingEnabled, const QString& pattern)
{
    // With renaming off the given pattern is ignored: the empty text put in its place becomes
    // "<tag_filename>".
    return {.renamingEnabled = renamingEnabled, .pattern = usablePattern(renamingEnabled ? pattern : QString())};
}

FileNamingConfig savedNamingConfig(const RenamingPresetsModel& presets)
{
    // With 4 presets, a saved row of 5 falls back to row 0. If the row is the one being edited,
    // PatternRole gives its unsaved pattern, so the configuration follows the edit before it is
    // saved.
    const QModelIndex row = presets.index(presets.rowOrFirst(savedRenamingPresetIndex()));
    return makeNamingConfig(savedRenamingEnabled(), row.data(RenamingPresetsModel::PatternRole).toString());
}
