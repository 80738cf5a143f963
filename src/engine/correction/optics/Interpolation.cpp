/*
 * Works out the distortion, colour fringes and vignetting of a lens at the settings of one
 * photograph. For each fault, termsFor picks a calibration by crop factor, interpolates between
 * its samples by focal length, f-number and distance, and rescales the result to the photograph's
 * own corner. The faults are handled separately, so they may come from different calibrations.
 */
#include "engine/correction/optics/Interpolation.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <span>

namespace Arvo::Optics {

namespace {

// Both guesses err on the side of brightening too little.
constexpr double kAssumedFNumber = 8;
constexpr double kAssumedDistance = 10;

template <typename Terms>
struct Axis
{
    float Sample<Terms>::*setting;
    double wanted;
    /// Vignetting is close to linear in the reciprocals of the f-number and of the distance.
    bool reciprocal;
};

/// Interpolates along each axis in turn between the nearest measurements, which need not form a grid.
template <typename Terms>
Terms interpolate(const std::vector<Sample<Terms>>& samples, std::span<const Axis<Terms>> axes)
{
    // No axis is left to tell the samples apart, so of several with the same settings the first
    // counts. There is at least one, since each slice is cut at a value taken from a sample.
    if (axes.empty())
        return samples.front().terms;

    const Axis<Terms>& axis = axes.front();
    std::optional<float> below;
    std::optional<float> above;
    // With samples at 24, 35 and 70 and 50 wanted, `below` ends at 35 and `above` at 70. An exact
    // match counts as below.
    for (const Sample<Terms>& sample : samples) {
        const float value = sample.*axis.setting;
        if (value <= axis.wanted)
            below = std::max(below.value_or(value), value);
        else
            above = std::min(above.value_or(value), value);
    }

    const auto termsAt = [&](float value) {
        std::vector<Sample<Terms>> slice;
        // Comparing floats exactly works here because `value` was copied from one of these
        // samples. The slice then finds its own neighbours on the next axis.
        std::ranges::copy_if(samples, std::back_inserter(slice),
                             [&](const Sample<Terms>& sample) { return sample.*axis.setting == value; });
        return interpolate(slice, axes.subspan(1));
    };
    // Outside the measured range the nearest end is used as it is: terms carried on beyond it
    // could grow without limit.
    if (!below || !above)
        return termsAt(below ? *below : *above);

    const auto position = [&](double value) { return axis.reciprocal ? 1 / value : value; };
    // For f/4 between f/2.8 and f/5.6 the share is (0.25 - 0.357) / (0.179 - 0.357) = 0.6, where
    // plain f-numbers would give 0.43. The divisor is not 0, as `above` is strictly greater than
    // `below`.
    const double share = (position(axis.wanted) - position(*below)) / (position(*above) - position(*below));
    Terms terms = termsAt(*below);
    std::ranges::transform(terms, termsAt(*above), terms.begin(),
                           [&](float from, float to) { return std::lerp(from, to, float(share)); });
    return terms;
}

template <typename Terms>
bool isZoom(const std::vector<Sample<Terms>>& samples)
{
    const auto [shortest, longest] = std::ranges::minmax(samples, {}, &Sample<Terms>::focalLength);
    return shortest.focalLength != longest.focalLength;
}

/// `powers` holds the power of the radius that each term multiplies.
template <typename Terms>
Terms termsFor(const LensProfile& profile, const Shot& shot, std::vector<Sample<Terms>> Calibration::*samples,
               const Terms& none, const Terms& powers)
{
    const double cropFactor = cropFactorOf(profile, shot);
    const auto mismatch = [&](const Calibration* c) { return std::abs(c->cropFactor - cropFactor); };
    const Calibration* best = nullptr;
    for (const Calibration& calibration : profile.calibrations) {
        const bool usable = !(calibration.*samples).empty() && covers(calibration.cropFactor, cropFactor);
        if (usable && (!best || mismatch(&calibration) < mismatch(best)))
            best = &calibration;
    }
    // A zoom bends one way at its short end and the other way at its long end, so a guess could make things worse.
    if (!best || (shot.focalLength <= 0 && isZoom(best->*samples)))
        return none;

    // An unknown focal length of 0 gets this far only if all samples share one focal length, which
    // is then the one used.
    const Axis<Terms> axes[]{{&Sample<Terms>::focalLength, shot.focalLength, false},
                             {&Sample<Terms>::fNumber, shot.fNumber > 0 ? shot.fNumber : kAssumedFNumber, true},
                             {&Sample<Terms>::distance, shot.distance > 0 ? shot.distance : kAssumedDistance, true}};
    Terms terms = interpolate<Terms>(best->*samples, axes);
    // Converts from a radius that is 1 in the calibration's corner to one that is 1 in the
    // photograph's. Calibrated at crop factor 1 and taken at 1.5, the corner lies at 0.667, so a
    // term of power 2 is multiplied by 0.444 and one of power 0 stays.
    const auto corner = float(best->cropFactor / cropFactor);
    std::ranges::transform(terms, powers, terms.begin(),
                           [&](float term, float power) { return term * std::pow(corner, power); });
    return terms;
}

} // namespace

// An unlisted body needs the profile to have at least one calibration, as the first one is read
// unchecked.
double cropFactorOf(const LensProfile& profile, const Shot& shot)
{
    const auto body = std::ranges::find(profile.bodies, bodyKey(shot.maker, shot.model), &BodyFormat::body);
    return body == profile.bodies.end() ? profile.calibrations.front().cropFactor
                                        : exposedCropFactor(shot, body->cropFactor);
}

Aberrations aberrationsOf(const LensProfile& profile, const Shot& shot)
{
    // The last argument must match the order of the terms: the fringes hold three for red, then
    // three for blue, hence the repeated 0, 1, 2.
    return {termsFor(profile, shot, &Calibration::distortion, kNoDistortion, {0, 1, 2, 3, 4}),
            termsFor(profile, shot, &Calibration::fringes, kNoFringes, {0, 1, 2, 0, 1, 2}),
            termsFor(profile, shot, &Calibration::vignetting, kNoVignetting, {2, 4, 6})};
}

} // namespace Arvo::Optics
