#pragma once

#include "engine/correction/imaging/Mosaic.h"
#include "engine/correction/imaging/Stage.h"

#include <array>
#include <vector>

namespace Arvo::Denoise {

/// What the samples of one colour in a small patch of the mosaic show. In a flat patch `coarse` and `fine` are
/// independent measures of the noise, so choosing patches by the one does not bias the other.
struct PatchReading
{
    float mean;
    float coarse;    ///< The mean power of the low frequencies, where the scene shows first.
    float fine;      ///< The mean power of the high frequencies.
    float lowest;    ///< The smallest sample...
    float atLowest;  ///< ...and the share of the samples that equal it.
    bool isBurntOut; ///< Whether any sample is clipped.
};

using Patch = std::array<PatchReading, 3>;

/// Reads a bounded number of patches, spread evenly over the mosaic.
std::vector<Patch> surveyPatches(const Imaging::Mosaic& mosaic);

/// The same for an image with every colour at each pixel, such as a linear raw file.
std::vector<Patch> surveyPatches(const Imaging::Stage& fullColor);

} // namespace Arvo::Denoise
