#pragma once

#include "engine/correction/denoise/PixelLoop.h"

namespace Arvo::Denoise {

constexpr int kDeadPixelBorder = 3;

/// Replaces the samples of a stabilised mosaic that stand out alone from their neighbours of every colour: a star or a
/// glint, whose light a lens spreads, and a thin line also make the samples next to them stand out, a defect does not.
/// The repair fades in and out near its limits, so that it does not flip with the noise. `strength` runs from 0 (none)
/// to 1. The outer kDeadPixelBorder pixels stay as they are.
void repairDeadPixels(Plane& mosaic, const ColorFilter& filter, const PerChannel& sigmas, float strength);

} // namespace Arvo::Denoise
