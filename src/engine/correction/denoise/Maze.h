#pragma once

#include "engine/correction/denoise/PixelLoop.h"

namespace Arvo::Denoise {

constexpr int kMazeBorder = 4;

/// Evens out the greens of the red and the blue rows of a stabilised Bayer mosaic, whose mismatch demosaicing would
/// turn into a maze. `strength` runs from 0 (none) to 1. The mosaic covers `area` and kMazeBorder.
Plane balanceGreens(const Plane& mosaic, const ColorFilter& filter, float strength, const Area& area);

} // namespace Arvo::Denoise
