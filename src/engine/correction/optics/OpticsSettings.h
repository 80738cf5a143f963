#pragma once

#include <arvo/Dictionary.h>

#include <optional>

namespace Arvo::Optics {

/// How much of the straightened picture is kept. All three have the same scale.
enum class CropMode {
    OriginalRatio,    ///< As many pixels as the source has, in the same shape.
    MaximumRectangle, ///< The largest rectangle without a black pixel.
    CompleteArea      ///< Everything, with black where the picture's edge curves away.
};

/// Which corrections are wanted. A correction whose key is absent is off.
struct OpticsSettings
{
    bool distortion = false;
    CropMode cropMode = CropMode::OriginalRatio;
    bool vignetting = false;
    bool chromaticAberration = false;
    /// The strength of the lens softness compensation, from 0 (soft) to 3 (hard).
    std::optional<double> sharpening;

    static OpticsSettings fromDictionary(const IReadableDictionary& parameters);

    bool operator==(const OpticsSettings&) const = default;
};

} // namespace Arvo::Optics
