#pragma once

#include "engine/correction/imaging/Plane.h"

#include <array>

namespace Arvo::Learned {

/// The network that reads a hand-made result learned in the photograph's sRGB, where the answer of least error lies
/// below the mean in linear light wherever the noise is wide against the level: at the noisy end a dark grey came out
/// a level or two of 255 too dark. The hand-made result keeps its level, and over a wide box its own noise averages
/// out, so in the dark the answer takes that box's mean of the difference between the two, colour by colour; from
/// kDarkBelow of white, in brightness, that share fades out over as much again, where the bias is a small part of the
/// level and the hand-made result's own errors over large areas would cost more than they mend. The figures are in
/// train/LOG.md.
constexpr int kLevelBox = 33;
constexpr float kDarkBelow = 0.01f;

/// How far beyond an area heldToLevel reads.
constexpr int kLevelReach = kLevelBox / 2;

/// The network's answer over `area` held to the level of the hand-made result `passed`: both in the same linear
/// colours without white balance, 1 at white, over area.grown(kLevelReach); `whiteBalance` is the camera's.
Imaging::RgbTile heldToLevel(const Imaging::RgbTile& answer, const Imaging::RgbTile& passed, const Imaging::Area& area,
                             const std::array<float, 3>& whiteBalance);

} // namespace Arvo::Learned
