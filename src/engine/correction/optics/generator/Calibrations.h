#pragma once

#include "engine/correction/optics/data/LensProfile.h"

struct lfLens;

namespace Arvo::Optics {

/// The measurements of a Lensfun lens, in our polynomials and our unit of radius.
Calibration convertCalibration(const lfLens& lens);

} // namespace Arvo::Optics
