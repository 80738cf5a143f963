#pragma once

#include "engine/correction/denoise/BlockFilter.h"
#include "engine/correction/denoise/DenoiseSettings.h"
#include "engine/correction/denoise/NoiseModel.h"

#include <array>
#include <vector>

namespace Arvo::Denoise {

/// The image is denoised at full size and at each halving down to an eighth.
constexpr int kScales = 4;

/// How hard one colour axis is denoised.
struct AxisStrength
{
    float coarse; ///< The factor on the deviation of the noise at low frequencies...
    float fine;   ///< ...and at the highest.
    float kept;   ///< The share of what was removed that is put back.
};

/// Who makes the pilot of the last Wiener pass at full size: the hand-made passes before it, or a network that
/// corrects an earlier estimate. For NeoKLAR QM2s that is the thresholded estimate, and the network takes the place of
/// the Wiener pass between; NeoKLAR and NeoKLAR QM lose more without their first Wiener pass, and keep it.
enum class Pilot { HandMade, Learned };

/// The passes that an X-Trans file takes: its own, denser at every scale, or lean ones, where a network learned to
/// correct what those leave: for NeoKLAR QM those of NeoKLAR on a Bayer file, which cost as much for each pixel on
/// either filter, for NeoKLAR the same without their last Wiener pass. A Bayer file takes its own either way.
enum class Passes { OfFilter, Lean };

/// What takes the passes' result: the rest of the pipeline as it is, or a network that learned to correct it, for
/// which the X-Trans filter's own passes are told another noise (Recipe::lastWienerNoise).
enum class Result { Final, Corrected };

/// The user's settings in the pipeline's terms.
struct Recipe
{
    /// For each scale, from full size down: the thresholding pass, then any number of Wiener passes.
    std::array<std::vector<Pass>, kScales> passes;
    std::array<AxisStrength, 3> strengths;
    float coarseShare; ///< From 0 to 1, as are the next two.
    float deadPixels;
    float maze;
    /// Factors on the deviation of the luminance noise that the last Wiener pass at full size, and the passes at the
    /// half size and below, are told, beyond the strengths: on the X-Trans filter's own passes of a result that a
    /// network corrects, not 1.
    float lastWienerNoise = 1;
    float coarseNoise = 1;

    static Recipe of(const DenoiseSettings& settings, const ColorFilter& filter, const NoiseModel& noise,
                     Pilot pilot = Pilot::HandMade, Passes passes = Passes::OfFilter, Result result = Result::Final);
    /// The same for an image that has every colour at each pixel.
    static Recipe ofFullColor(const DenoiseSettings& settings, const NoiseModel& noise,
                              FullColorOrigin origin = FullColorOrigin::Any);
};

} // namespace Arvo::Denoise
