#pragma once

#include "engine/correction/denoise/CellCache.h"
#include "engine/correction/denoise/EdgeStrips.h"
#include "engine/correction/denoise/HalfSizeCells.h"
#include "engine/correction/denoise/MultiScale.h"
#include "engine/correction/denoise/Recipe.h"
#include "engine/correction/denoise/SmallScales.h"
#include "engine/correction/denoise/Stabilizer.h"
#include "engine/correction/imaging/Stage.h"

#include <atomic>

namespace Arvo::Denoise {

/// Each tile of the hand-made passes holds some 30 to 40 MiB of their work while it is rendered: without a bound the
/// peak would grow with the cores, past what a method may take on a large machine.
inline constexpr int kMostTilesInFlight = 8;

/// Stabilises the noise, repairs the mosaic, demosaics, denoises luminance and colour, and returns to linear light.
/// The learned stage reads the same steps on the stabilised scale.
class DenoiseStage final : public Imaging::Stage
{
public:
    DenoiseStage(const Imaging::Mosaic& mosaic, const NoiseModel& noise, const DenoiseSettings& settings,
                 Pilot pilot = Pilot::HandMade, Passes passes = Passes::OfFilter, Result result = Result::Final);

    Area bounds() const override { return m_mosaic.bounds(); }
    int preferredTileSize() const override;
    int mostTilesInFlight() const override { return kMostTilesInFlight; }
    RgbTile render(const Area& area, const std::stop_token& stop) const override;
    /// Demosaics no more of the image beyond its edges than the tiles within `area` read, and on X-Trans keeps for each
    /// row of tiles the full size that the row above made. Where the filter shares its small scales, the tiles to come
    /// share them and the half size over `area`; the learned stages pass on the area of the pilots that they will ask
    /// for.
    void prepare(const Area& area) const override;

    /// The denoised colours before they return to linear light.
    RgbTile renderStabilized(const Area& area, const std::stop_token& stop) const;

    /// The repaired mosaic on the stabilised scale, which is also the denoiser's input.
    Plane readRepaired(const Area& area) const;

    /// `renderStabilized` in two halves, between which a learned stage may correct the pilot of the last pass.
    struct Draft
    {
        NoisyTile noisy;
        OpponentTile pilot; ///< Over the area asked for, grown by the filter's lastBorder().
    };
    Draft draft(const Area& area, const std::stop_token& stop) const;
    /// `area` of the result, for which `draft` must have been made for `area` or more. Blocks are grouped as they look
    /// in the draft's pilot, and filtered by the energies of `pilot`. `groups`, if given, receives the groups filtered.
    OpponentTile finish(const Draft& draft, const OpponentTile& pilot, const Area& area, const std::stop_token& stop,
                        std::vector<Group>* groups = nullptr) const;

    /// The pilot of the last pass at full size, over `area`, in the colours of renderStabilized.
    RgbTile renderPilotStabilized(const Area& area, const std::stop_token& stop) const;
    /// The last pass at full size over `area`, from the mosaic and the pilots alone: `guide` groups the blocks, and
    /// `pilot` gives their energies. Both cover `area` and the filter's lastBorder() around it.
    OpponentTile finish(const OpponentTile& guide, const OpponentTile& pilot, const Area& area,
                        const std::stop_token& stop) const;

    const OpponentBasis& basis() const { return m_basis; }
    const MultiScaleFilter& filter() const { return m_filter; }

    const Stabilizer& stabilizer() const { return m_stabilizer; }
    const Imaging::Mosaic& mosaic() const { return m_mosaic; }

private:
    /// The repaired mosaic demosaiced, over any area.
    NoisyTile::ScaleSource demosaicing() const;
    /// What the tiles within `area` read of the half-size image.
    Area halfSizeReachOf(const Area& area) const;

    Imaging::Mosaic m_mosaic;
    Recipe m_recipe;
    Stabilizer m_stabilizer;
    OpponentBasis m_basis;
    MultiScaleFilter m_filter;
    /// The full size that the half-size cells below a row of tiles were made from, for the next row.
    CellCache m_fullSize;
    CellCache m_halfSize;
    SmallScales m_smallScales;
    HalfSizeCells m_halfSizeCells;
    /// The full size's thresholding, its first Wiener pass and its demosaicing, along the edges of the tiles.
    EdgeStrips m_thresholdBorders;
    EdgeStrips m_wienerBorders;
    EdgeStrips m_demosaicedBorders;
    mutable std::atomic<bool> m_keepsRowsAhead = false;
};

} // namespace Arvo::Denoise
