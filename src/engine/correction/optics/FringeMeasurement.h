#pragma once

#include "engine/correction/imaging/Mosaic.h"
#include "engine/correction/optics/data/LensProfile.h"

namespace Arvo::Optics {

/// Finds in the photograph itself how much larger red and blue were drawn than green, for the many lenses whose
/// calibration does not say. A colour whose edges give no clear answer is left alone. The work is the same for any
/// size.
FringeTerms measureFringes(const Imaging::Mosaic& mosaic);

} // namespace Arvo::Optics
