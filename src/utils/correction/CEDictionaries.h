#pragma once

#include "utils/correction/AdvancedSettings.h"
#include "utils/correction/OpticalCorrections.h"
#include "utils/correction/ProcessingOptions.h"

#include <arvo/Dictionary.h>
#include <arvo/Formats.h>
#include <arvo/Metadata.h>

#include <optional>

// The engine parameters of a rendering. Any thread may build them.
namespace CeUtils {

/// Writes the user's choices for one output over what the dictionary holds. Norv sets no method of its own, so the
/// dictionary's stays in force. Lumivo applies to JPEG only.
void fillDictionary(Arvo::Dictionary& dictionary, ProcessingOptions method, const OpticalCorrections& corrections,
                    const AdvancedSettings& advanced, Arvo::ExportType exportType, std::optional<int> lumivoIntensity,
                    bool applyDigitalZoom, bool digitalZoomInPixels);

/// Empty for a value that is no method.
Arvo::Dictionary getNoiseRemovalMethodInDictionary(ProcessingOptions method);

/// The crop that reproduces the camera's digital zoom.
Arvo::Dictionary getDigitalZoomDictionary();

/// No denoising and, unless `outputSize` is 0, that many pixels on the longer side.
Arvo::Dictionary getDictionaryForHiResImage(int outputSize);

/// Replaces the denoising method, if there is one, by the fast one.
Arvo::Dictionary getAlteredProcessingDictionaryForLowEndMachines(Arvo::Dictionary dictionary);

/// The rotation that puts the image upright.
Arvo::Dictionary getOutputRotationDictionary(const Arvo::MetadataPtr& metadata);

/// The rotation and, for a mirrored image, the mirror that put the image upright: for every picture shown of it. An
/// output takes the rotation alone and keeps the mirror in its orientation tag.
Arvo::Dictionary getDisplayOrientationDictionary(const Arvo::MetadataPtr& metadata);

/// Renders for the current display's colour profile, else for sRGB.
Arvo::Dictionary getDisplayICCProfileDictionary();

Arvo::Dictionary getClassicColorPipelineDictionary();

} // namespace CeUtils
