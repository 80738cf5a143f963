/*
 * Turns one Lensfun lens into a Calibration whose distortion and fringe polynomials take a radius
 * of 1 at the sensor's corner. Both are sampled at the measured focal lengths and at points
 * between them, then rescaled, while vignetting measurements are copied as they stand.
 */
#include "engine/correction/optics/generator/Calibrations.h"

#include <lensfun.h>

#include <cmath>
#include <set>

namespace Arvo::Optics {

namespace {

/// Lensfun draws splines through its focal lengths; modules are read with straight lines, so they hold more points.
constexpr int kStepsBetweenMeasurements = 4;

// Adds three evenly spaced focal lengths between neighbours: 24 and 28 also give 25, 26 and 27.
// The set sorts the measurements and drops repeats, and a null list gives an empty set.
template <typename Measurement>
std::set<float> focalLengths(Measurement* const* measurements)
{
    std::set<float> measured;
    for (; measurements && *measurements; ++measurements)
        measured.insert((*measurements)->Focal);

    std::set<float> all = measured;
    float previous = 0;
    for (const float focal : measured) {
        // Before the first measurement `previous` is 0, so nothing is added below it.
        for (int step = 1; previous > 0 && step < kStepsBetweenMeasurements; ++step)
            all.insert(std::lerp(previous, focal, float(step) / kStepsBetweenMeasurements));
        previous = focal;
    }
    return all;
}

/// `corner` is the radius of the sensor's corner in Lensfun's unit for geometry, which is half the shorter side.
DistortionTerms convert(const lfLensCalibDistortion& distortion, float corner)
{
    // A radius r here is r * corner in Lensfun's unit, so the term of power n is multiplied by
    // corner to the power n. At an aspect ratio of 1.5, corner squared is 3.25, and a POLY3 term
    // of 0.01 gives 0.99 and 0.0325.
    const float* k = distortion.Terms;
    const auto power = [&](int exponent) { return std::pow(corner, float(exponent)); };
    switch (distortion.Model) {
    case LF_DIST_MODEL_POLY3:
        return {1 - k[0], 0, k[0] * power(2), 0, 0};
    case LF_DIST_MODEL_POLY5:
        return {1, 0, k[0] * power(2), 0, k[1] * power(4)};
    case LF_DIST_MODEL_PTLENS:
        return {1 - k[0] - k[1] - k[2], k[2] * corner, k[1] * power(2), k[0] * power(3), 0};
    default:
        return kNoDistortion;
    }
}

FringeTerms convert(const lfLensCalibTCA& fringes, float corner)
{
    // Lensfun alternates the red and blue terms; here the three for red come first, then the three
    // for blue.
    const float* k = fringes.Terms;
    switch (fringes.Model) {
    case LF_TCA_MODEL_LINEAR:
        return {k[0], 0, 0, k[1], 0, 0};
    case LF_TCA_MODEL_POLY3:
        return {k[0], k[2] * corner, k[4] * corner * corner, k[1], k[3] * corner, k[5] * corner * corner};
    default:
        return kNoFringes;
    }
}

} // namespace

Calibration convertCalibration(const lfLens& lens)
{
    const float corner = std::hypot(lens.AspectRatio, 1.0F);

    Calibration calibration;
    calibration.cropFactor = lens.CropFactor;
    for (const float focal : focalLengths(lens.CalibDistortion)) {
        if (lfLensCalibDistortion distortion; lens.InterpolateDistortion(focal, distortion))
            calibration.distortion.push_back({.focalLength = focal, .terms = convert(distortion, corner)});
    }
    for (const float focal : focalLengths(lens.CalibTCA)) {
        if (lfLensCalibTCA fringes; lens.InterpolateTCA(focal, fringes))
            calibration.fringes.push_back({.focalLength = focal, .terms = convert(fringes, corner)});
    }
    for (lfLensCalibVignetting* const* entry = lens.CalibVignetting; entry && *entry; ++entry) {
        const lfLensCalibVignetting& v = **entry;
        // Entries of another model, or without a positive aperture and distance, are left out.
        if (v.Model == LF_VIGNETTING_MODEL_PA && v.Aperture > 0 && v.Distance > 0)
            calibration.vignetting.push_back({v.Focal, v.Aperture, v.Distance, {v.Terms[0], v.Terms[1], v.Terms[2]}});
    }
    return calibration;
}

} // namespace Arvo::Optics
