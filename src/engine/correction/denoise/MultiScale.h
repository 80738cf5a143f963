#pragma once

#include "engine/correction/denoise/EdgeStrips.h"
#include "engine/correction/denoise/NoiseSpectrum.h"
#include "engine/correction/denoise/NoisyTile.h"
#include "engine/correction/denoise/Opponent.h"
#include "engine/correction/denoise/Recipe.h"

#include <array>
#include <span>
#include <stop_token>
#include <vector>

namespace Arvo::Denoise {

/// Over this many deviations of the noise above black the grain that is put back fades in. Any output cuts at black,
/// so grain below it would lift the mean of deep shadows, and tint them where one colour has more of it.
constexpr float kGrainFade = 4;

/// Denoises from the smallest scale up. Each scale is thresholded, takes its lowest frequencies from the one below,
/// and then serves as the pilot of its Wiener passes. Any number of threads may use one.
class MultiScaleFilter
{
public:
    /// Each scale's spectrum is measured on `noise`, a tile of nothing else.
    MultiScaleFilter(const Recipe& recipe, const OpponentBasis& basis, const NoisyTile& noise);

    /// What the tiles beside one share of each scale's passes near its edges: the thresholding, and the first Wiener
    /// pass, of each scale from the full size down. A scale that has none computes its own.
    struct ScaleBorders
    {
        std::array<const EdgeStrips*, kScales> thresholds{};
        std::array<const EdgeStrips*, kScales> wieners{};
    };

    /// What each scale of the input must cover for `area` of the result.
    std::array<Area, kScales> inputAreas(const Area& area) const;

    /// The first of the small scales, which a render may denoise once for all its tiles (SmallScales).
    static constexpr int kSharedScale = 2;
    /// Whether the small scales reach so far beyond a tile that denoising them once pays: where they filter groups,
    /// whose search widens the border of each pass, a tile's eighth scale reaches some 240 pixels beyond it at full
    /// size, and each tile would denoise nearly ten times its own area there.
    bool sharesSmallScales() const;
    /// The area of the first small scale whose estimate pilot() takes for `area`.
    Area sharedArea(const Area& area) const;
    /// What the small scales of the input must cover for `area` of the first small scale's estimate.
    std::array<Area, kScales> sharedInputAreas(const Area& area) const;
    /// The estimate of the first small scale over `area`, from the small scales of `noisy` alone.
    OpponentTile denoiseSmallScales(const NoisyTile& noisy, const Area& area, const std::stop_token& stop) const;

    /// The half size, which a render may denoise once for all its tiles where it shares the small scales
    /// (HalfSizeCells).
    static constexpr int kHalfScale = 1;
    /// The area of the half size whose estimate pilot() takes for `area`.
    Area halfSizeArea(const Area& area) const;
    /// What the half size's passes read for `area` of its estimate: the noisy half size, and the estimate of the first
    /// small scale.
    Area halfSizeInputArea(const Area& area) const;
    Area smallScalesAreaFor(const Area& area) const;
    /// The estimate of the half size over `area`, from the half size of `noisy` and `smallScales`, the estimate of the
    /// first small scale, which cover what they read for it. With `borders` its thresholding near the edges of `area`
    /// is shared with the areas beside it.
    OpponentTile denoiseHalfSize(const NoisyTile& noisy, const OpponentTile& smallScales, const Area& area,
                                 const std::stop_token& stop, const EdgeStrips* borders = nullptr) const;

    OpponentTile denoise(const NoisyTile& noisy, const Area& area, const std::stop_token& stop) const;

    /// The two halves of `denoise`. The first gives the estimate that guides the last pass at full size, over `area`
    /// grown by lastBorder(); a learned stage may correct it before the second. With `borders` each scale's passes
    /// near the edges of `area` are shared with the tiles beside it.
    OpponentTile pilot(const NoisyTile& noisy, const Area& area, const std::stop_token& stop,
                       const ScaleBorders* borders = nullptr) const;
    /// The same with the estimate of the first small scale given, over sharedArea(area) or more, in place of the small
    /// scales of `noisy`, which it need not hold.
    OpponentTile pilot(const NoisyTile& noisy, const OpponentTile& smallScales, const Area& area,
                       const std::stop_token& stop) const;
    /// The same with the estimate of the half size given, over halfSizeArea(area) or more: `noisy` need hold only the
    /// full size.
    /// With `borders` the full size's thresholding near the edges of `area` is shared with the tiles beside it, and
    /// with `wienerBorders` its first Wiener pass there.
    OpponentTile pilotOverHalfSize(const NoisyTile& noisy, const OpponentTile& halfSize, const Area& area,
                                   const std::stop_token& stop, const EdgeStrips* borders = nullptr,
                                   const EdgeStrips* wienerBorders = nullptr) const;
    /// The last pass at full size, and the grain put back. Blocks are grouped as they look in `guide` and filtered by
    /// the energies of `pilot`, which both cover `area` or more. `groups`, if given, receives the groups filtered.
    OpponentTile finish(const NoisyTile& noisy, const OpponentTile& guide, const OpponentTile& pilot, const Area& area,
                        const std::stop_token& stop, std::vector<Group>* groups = nullptr) const;

    /// How far the last pass at full size reaches into its pilot.
    int lastBorder() const;
    /// The noise that the last pass at full size takes out.
    const NoiseSpectrum& lastSpectrum() const;
    const Recipe& recipe() const { return m_recipe; }

private:
    /// The part of a scale that its first pass must deliver for `area` after `passes`.
    Area pilotArea(std::span<const Pass> passes, const Area& area) const;
    /// inputAreas() from `first` down, for `area` of that scale.
    std::array<Area, kScales> inputAreasFrom(int first, const Area& area) const;
    /// A scale denoised by its first pass and `passes` of its Wiener passes. The estimate of scale `givenScale` comes
    /// from `given` where that is given.
    /// `borders`, where given, shares the thresholding of `scale` with the tiles beside `tile`, and `wienerBorders` the
    /// full size's first Wiener pass; `scaleBorders` shares those of this scale and the coarser ones, of which `tile`
    /// is then the tile at this scale.
    OpponentTile denoiseScale(int scale, std::size_t passes, const NoisyTile& noisy, const Area& area,
                              const std::stop_token& stop, const OpponentTile* given = nullptr,
                              int givenScale = kSharedScale, const EdgeStrips* borders = nullptr, const Area& tile = {},
                              const EdgeStrips* wienerBorders = nullptr,
                              const ScaleBorders* scaleBorders = nullptr) const;
    /// At full size a Wiener pass demosaics the mosaic anew, led by its pilot, and filters that measurement; the `last`
    /// one there takes the noise of lastSpectrum().
    OpponentTile wienerPass(int scale, const NoisyTile& noisy, const OpponentTile& pilot, const Pass& pass,
                            const Area& area, const std::stop_token& stop, const Plane* guide = nullptr,
                            std::vector<Group>* groups = nullptr, bool last = false) const;
    /// The same over all that `pilot` serves, where `borders` keeps what the tiles beside `tile` share.
    OpponentTile sharedWienerPass(const NoisyTile& noisy, const OpponentTile& pilot, const Pass& pass,
                                  const std::stop_token& stop, const EdgeStrips& borders, const Area& tile,
                                  int scale = 0) const;

    Recipe m_recipe;
    OpponentBasis m_basis;
    std::array<NoiseSpectrum, kScales> m_spectra;
    NoiseSpectrum m_remeasuredSpectrum = NoiseSpectrum::white();
    NoiseSpectrum m_lastSpectrum = NoiseSpectrum::white();
};

} // namespace Arvo::Denoise
