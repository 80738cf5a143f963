/*
 * Turns the parameter dictionary into an OpticsSettings, resolving the overlapping crop switches
 * and bounding the sharpening strength.
 */
#include "engine/correction/optics/OpticsSettings.h"

#include <algorithm>
#include <cmath>

namespace Arvo::Optics {

OpticsSettings OpticsSettings::fromDictionary(const IReadableDictionary& parameters)
{
    constexpr double kHardest = 3;

    OpticsSettings settings;
    settings.distortion = parameters.GetBool("DistortionActive", false);
    // Keeping the entire image wins over the ratio switch, which is read only when the former is
    // off.
    if (parameters.GetBool("DistortionAnamorphosisKeepEntireImage", false))
        settings.cropMode = CropMode::CompleteArea;
    else if (!parameters.GetBool("DistortionKeepRatio", true))
        settings.cropMode = CropMode::MaximumRectangle;

    settings.vignetting = parameters.GetBool("VignettingActive", false);
    settings.chromaticAberration = parameters.GetBool("ChromaticAberrationActive", false)
                                   && parameters.GetBool("ChromaticAberrationLateralActive", true);

    if (parameters.GetBool("BlurActive", false)) {
        const double intensity = parameters.GetDouble("BlurIntensity", 0);
        // std::clamp would let a NaN through, so that becomes 0 first; 5 becomes 3. Even 0 leaves
        // the optional set, unlike an inactive blur.
        settings.sharpening = std::isnan(intensity) ? 0 : std::clamp(intensity, 0.0, kHardest);
    }
    return settings;
}

} // namespace Arvo::Optics
