#pragma once

#include "engine/correction/optics/data/LensProfile.h"
#include "engine/correction/optics/data/Shot.h"

namespace Arvo::Optics {

/// The faults of a lens at one setting. The radius is 1 in the corner of the photograph.
struct Aberrations
{
    DistortionTerms distortion = kNoDistortion;
    FringeTerms fringes = kNoFringes;
    VignettingTerms vignetting = kNoVignetting;

    bool operator==(const Aberrations&) const = default;
};

/// The crop factor of the photograph. A body that the module does not list is taken to be what it was calibrated on.
double cropFactorOf(const LensProfile& profile, const Shot& shot);

/// Each fault comes from the calibration nearest to the photograph's format among those that measured it.
Aberrations aberrationsOf(const LensProfile& profile, const Shot& shot);

} // namespace Arvo::Optics
