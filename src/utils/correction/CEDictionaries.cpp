/*
 * Builds the parameter dictionaries that tell the engine how to render. fillDictionary writes the
 * settings of one output into a dictionary that may already hold a preset, and the table kMethods
 * decides which noise settings a method brings. The other functions return small dictionaries for
 * a single concern. A later write to a key replaces the earlier one, so the order of steps
 * matters.
 */
#include "utils/correction/CEDictionaries.h"

#include "utils/core/Log.h"
#include "utils/correction/CEImageInfo.h"
#include "utils/correction/CEKeys.h"
#include "utils/correction/IccProfile.h"

#include <array>

namespace CeUtils {

namespace {

struct MethodKeys
{
    // Held by reference, so building the table reads no text and does not rely on the CeWord
    // constants being constructed first.
    const CCEDualString& word;
    /// Whether the method is named in a request, and not left to the base preset.
    bool isExplicit;
    bool sharpens;
    bool detailsOnly;
};

// In the order of ProcessingOptions.
const std::array<MethodKeys, 5> kMethods{{
    {.word = CeWord::kNorv, .isExplicit = false, .sharpens = false, .detailsOnly = false},
    {.word = CeWord::kKlar, .isExplicit = true, .sharpens = false, .detailsOnly = false},
    {.word = CeWord::kNeoKlar, .isExplicit = true, .sharpens = true, .detailsOnly = true},
    {.word = CeWord::kNeoKlarQM, .isExplicit = true, .sharpens = true, .detailsOnly = false},
    {.word = CeWord::kNeoKlarQM2s, .isExplicit = true, .sharpens = true, .detailsOnly = true},
}};

// Null for a number outside the table. The cast makes a negative number huge, so the single
// comparison catches -1 as well as 5.
const MethodKeys* keysOf(ProcessingOptions method)
{
    const auto index = static_cast<std::size_t>(method);
    return index < kMethods.size() ? &kMethods[index] : nullptr;
}

void setSizeInPixels(Arvo::Dictionary& dictionary)
{
    dictionary.SetValueForKey(CeKey::kOutputSizeUnit, CeWord::kPixels.ascii());
    dictionary.SetValueForKey(CeKey::kOutputInterpolation, CeWord::kBilinear.ascii());
}

} // namespace

// An unknown method skips the noise, lens softness and advanced settings, yet zoom, lighting and
// the common corrections are still written. Norv skips the two noise keys but still gets the
// advanced settings.
void fillDictionary(Arvo::Dictionary& dictionary, ProcessingOptions method, const OpticalCorrections& corrections,
                    const AdvancedSettings& advanced, Arvo::ExportType exportType, std::optional<int> lumivoIntensity,
                    bool applyDigitalZoom, bool digitalZoomInPixels)
{
    if (const MethodKeys* keys = keysOf(method)) {
        if (keys->isExplicit) {
            dictionary.SetValueForKey(CeKey::kNoiseActive, true);
            dictionary.SetValueForKey(CeKey::kNoiseRemovalMethod, keys->word.ascii());
        }
        if (keys->sharpens)
            corrections.fillLensSoftnessInDictionary(dictionary);
        advanced.fillDictionary(dictionary, keys->detailsOnly);
    }

    if (applyDigitalZoom) {
        dictionary.AddEntriesFromDictionary(getDigitalZoomDictionary());
        if (digitalZoomInPixels)
            setSizeInPixels(dictionary);
    }

    // An intensity of 0 still counts as a choice: the optional holds a value, so lighting is
    // switched on with 0.0.
    if (exportType == Arvo::ExportType::Jpeg && lumivoIntensity) {
        dictionary.SetValueForKey(CeKey::kLightingActive, true);
        dictionary.SetValueForKey(CeKey::kLightingMode, CeWord::kCustomLighting.ascii());
        dictionary.SetValueForKey(CeKey::kLightingV3Intensity, static_cast<double>(*lumivoIntensity));
    }

    // Comes last, so the common corrections win over the same key set above.
    corrections.fillCommonParametersInDictionary(dictionary);
}

// Names Norv too, since isExplicit is not consulted here, whereas fillDictionary leaves that
// method out. kNoiseActive is not part of the result.
Arvo::Dictionary getNoiseRemovalMethodInDictionary(ProcessingOptions method)
{
    // One past the last method betrays a loop that ran too far; other numbers come from stored settings.
    ASSERT_X_RETURN_VALUE(static_cast<std::size_t>(method) != kMethods.size(), {}, "No such option");
    const MethodKeys* keys = keysOf(method);
    if (!keys)
        return {};
    return {{CeKey::kNoiseRemovalMethod, keys->word.ascii()}};
}

Arvo::Dictionary getDigitalZoomDictionary()
{
    return {{CeKey::kCropAuto, true}, {CeKey::kCropActive, true}, {CeKey::kKeystoningKeepOriginalSize, false}};
}

Arvo::Dictionary getDictionaryForHiResImage(int outputSize)
{
    Arvo::Dictionary dictionary{{CeKey::kNoiseActive, false}};
    if (outputSize != 0) {
        dictionary.SetValueForKey(CeKey::kCropActive, true);
        dictionary.SetValueForKey(CeKey::kCropRatio, 0);
        dictionary.SetValueForKey(CeKey::kOutputSize, outputSize);
        setSizeInPixels(dictionary);
    }
    return dictionary;
}

Arvo::Dictionary getAlteredProcessingDictionaryForLowEndMachines(Arvo::Dictionary dictionary)
{
    // Without this test, a dictionary that leaves the method open would gain one.
    if (dictionary.GetValueForKey(CeKey::kNoiseRemovalMethod).IsValid())
        dictionary.SetValueForKey(CeKey::kNoiseRemovalMethod, CeWord::kNorv.ascii());
    return dictionary;
}

Arvo::Dictionary getOutputRotationDictionary(const Arvo::MetadataPtr& metadata)
{
    ASSERT_X_RETURN_VALUE(metadata, {}, "Metadata is not initialized");
    return {{CeKey::kOutputRotation, imageOrientationFromMetadata(metadata)}};
}

Arvo::Dictionary getDisplayOrientationDictionary(const Arvo::MetadataPtr& metadata)
{
    // Null metadata gives an empty dictionary here, and isMirroredOrientation then answers false,
    // so the result stays empty. EXIF orientation 5 gives three quarter turns and the mirror.
    Arvo::Dictionary parameters = getOutputRotationDictionary(metadata);
    if (isMirroredOrientation(metadata))
        parameters.SetValueForKey(CeKey::kOutputMirror, true);
    return parameters;
}

// The word for a custom profile goes together with its path; when there is no path, the default
// profile is named and the path key is left out.
Arvo::Dictionary getDisplayICCProfileDictionary()
{
    const std::string path = IccProfile::currentPath();
    if (path.empty())
        return {{CeKey::kOutputICCProfile, std::string(IccProfile::kDefaultProfileName)}};
    return {{CeKey::kOutputICCProfile, CeWord::kCustomProfile.ascii()}, {CeKey::kOutputICCProfilePath, path}};
}

Arvo::Dictionary getClassicColorPipelineDictionary()
{
    return {{CeKey::kColorPipeline, CeWord::kClassicPipeline.ascii()}};
}

} // namespace CeUtils
