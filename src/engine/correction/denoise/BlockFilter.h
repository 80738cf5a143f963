#pragma once

#include "engine/correction/denoise/BlockMatching.h"
#include "engine/correction/denoise/NoiseSpectrum.h"
#include "engine/correction/denoise/Opponent.h"

#include <stop_token>
#include <vector>

namespace Arvo::Denoise {

/// One run of overlapping blocks over an image.
struct Pass
{
    int step;          ///< The distance between blocks.
    int groupSize = 1; ///< How many similar blocks are filtered together; a power of two.

    constexpr int searchRadius() const { return groupSize > 1 ? kSearchRadius : 0; }

    /// How far a filtered pixel reaches into the input.
    constexpr int border() const { return kBlockSize - 1 + 2 * searchRadius(); }
};

/// Denoises `area` by shrinking the cosine coefficients of groups of blocks. Without a pilot, those that noise could
/// explain are dropped. With one, an earlier estimate of the clean image, each is weighted by its share of signal
/// (a Wiener filter). Blocks are grouped as they look in `guide`, by default the pilot's luminance or else the noisy
/// one; `groups`, if given, receives the groups filtered, in order. The inputs cover `area` and the pass's border.
OpponentTile filterBlocks(const OpponentTile& noisy, const OpponentTile* pilot, const NoiseSpectrum& noise,
                          const Pass& pass, const Area& area, const std::stop_token& stop, const Plane* guide = nullptr,
                          std::vector<Group>* groups = nullptr);
/// The same, written into `into` over `area`, which it covers.
void filterBlocksInto(OpponentTile& into, const OpponentTile& noisy, const OpponentTile* pilot,
                      const NoiseSpectrum& noise, const Pass& pass, const Area& area, const std::stop_token& stop);

} // namespace Arvo::Denoise
