#pragma once

#include "engine/correction/denoise/PixelLoop.h"

namespace Arvo::Denoise {

constexpr int kDeadPixelBorder = 3;

/// Replaces the samples of a stabilised mosaic that stand out alone: a star or a thin line also lights the samples next
/// to it, a defect does not. `strength` runs from 0 (none) to 1. The outer kDeadPixelBorder pixels stay as they are.
void repairDeadPixels(Plane& mosaic, const ColorFilter& filter, const PerChannel& sigmas, float strength);

} // namespace Arvo::Denoise
