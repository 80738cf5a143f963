/*
 * Builds the stages that correct a photograph's optics. The constructor decides once which faults
 * to correct and, if any remain, puts them into a RadialMap; makeStage then builds a resampling
 * stage on that map and a sharpening stage after it, for one level of reduction. Requests for an
 * area run back through the stages, each widening it by the surroundings it needs, and pixels come
 * forward. The stages hold their input by reference, so it must outlive them.
 */
#include "engine/correction/optics/LensCorrection.h"

#include "engine/correction/imaging/Parallel.h"
#include "engine/correction/optics/Interpolation.h"
#include "engine/correction/optics/RadialMap.h"
#include "engine/correction/optics/Resampler.h"
#include "engine/correction/optics/Sharpener.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Arvo::Optics {

using Imaging::Area;
using Imaging::RgbTile;
using Imaging::Stage;

namespace {

/// At a quarter of the size and below, the lens's blur is lost within a pixel.
constexpr int kLastSharpenedLevel = 1;

/// No calibration measures softness, so it is estimated: what an ordinary lens and the demosaicing leave, and the
/// diffraction at this aperture on pixels of this size.
double estimateBlur(const Shot& shot, double cropFactor, const Area& source)
{
    constexpr double kFullFrameDiagonal = 43'267;   // µm
    constexpr double kDiffractionPerFNumber = 0.23; // µm, for green light
    constexpr double kResidualBlur = 0.7;
    constexpr double kWidestBlur = 1.3;

    // The two blurs are independent, so they add up as squares. A full-frame image of 6000 x 4000
    // has pixels of 6 µm: at f/8 diffraction adds 0.31 to the 0.7, giving 0.76, and at f/32 the
    // sum of 1.41 is cut to 1.3. An unknown f-number of 0 leaves 0.7.
    const double pixelPitch = kFullFrameDiagonal / cropFactor / std::hypot(source.width, source.height);
    return std::min(std::hypot(kResidualBlur, kDiffractionPerFNumber * shot.fNumber / pixelPitch), kWidestBlur);
}

// Applies the radial map at one level. The map is shared with the LensCorrection, so the stage may
// outlive that object.
class ResamplingStage : public Stage
{
public:
    ResamplingStage(const Stage& input, std::shared_ptr<const RadialMap> map, int level)
        : m_input(input)
        , m_map(std::move(map))
        , m_resampler(*m_map, level)
        , m_bounds(m_map->bounds().reduced(1 << level))
    {}

    Area bounds() const override { return m_bounds; }
    int preferredTileSize() const override { return m_input.preferredTileSize(); }

    void prepare(const Area& area) const override
    {
        // The source area can reach beyond the image, where the input has nothing to prepare.
        // render passes it on unclipped, through renderExtended.
        m_input.prepare(m_resampler.sourceArea(area).intersected(m_input.bounds()));
    }

    RgbTile render(const Area& area, const std::stop_token& stop) const override
    {
        RgbTile source = renderExtended(m_input, m_resampler.sourceArea(area), stop);
        // Notices a stop that came while the input was rendering, before the resampling starts.
        Imaging::throwIfStopped(stop);
        return m_resampler.resample(std::move(source), area);
    }

private:
    const Stage& m_input;
    // Must stay declared before the resampler and the bounds: members are set up in this order,
    // and both are built from the map.
    std::shared_ptr<const RadialMap> m_map;
    Resampler m_resampler;
    Area m_bounds;
};

/// Comes after the resampling, if there is one: sharpening colours that are not yet aligned would widen the fringes.
class SharpeningStage : public Stage
{
public:
    SharpeningStage(const Stage& input, std::unique_ptr<Stage> resampled, const Sharpener& sharpener)
        : m_resampled(std::move(resampled))
        , m_input(m_resampled ? *m_resampled : input)
        , m_sharpener(sharpener)
    {}

    Area bounds() const override { return m_input.bounds(); }
    int preferredTileSize() const override { return m_input.preferredTileSize(); }

    void prepare(const Area& area) const override
    {
        // Sharpening a pixel needs its neighbours, so the input is prepared for a border around
        // the area, as far as the image goes.
        m_input.prepare(area.grown(Sharpener::kBorder).intersected(m_input.bounds()));
    }

    RgbTile render(const Area& area, const std::stop_token& stop) const override
    {
        return m_sharpener.sharpen(renderExtended(m_input, area.grown(Sharpener::kBorder), stop));
    }

private:
    // Owned here but used through m_input, which may refer to it, so it must be declared first. It
    // is null when there was nothing to resample.
    std::unique_ptr<Stage> m_resampled;
    const Stage& m_input;
    Sharpener m_sharpener;
};

} // namespace

LensCorrection::LensCorrection(const LensProfile& profile, const Shot& shot, const Area& source,
                               const OpticsSettings& settings, const std::function<FringeTerms()>& measuredFringes)
    : m_source(source)
    , m_settings(settings)
    , m_blur(estimateBlur(shot, cropFactorOf(profile, shot), source))
{
    Aberrations aberrations = aberrationsOf(profile, shot);
    if (!settings.distortion)
        aberrations.distortion = kNoDistortion;
    // The photograph itself is measured only when fringes are to be corrected and the calibration
    // gave none.
    if (!settings.chromaticAberration)
        aberrations.fringes = kNoFringes;
    else if (aberrations.fringes == kNoFringes && measuredFringes)
        aberrations.fringes = measuredFringes();
    if (!settings.vignetting)
        aberrations.vignetting = kNoVignetting;
    // With no fault left there is no map, so bounds() gives the source area and makeStage leaves
    // out the resampling.
    if (aberrations != Aberrations())
        m_map = std::make_shared<const RadialMap>(aberrations, source, settings.cropMode);
}

Area LensCorrection::bounds() const
{
    return m_map ? m_map->bounds() : m_source;
}

std::unique_ptr<Stage> LensCorrection::makeStage(const Stage& input, int level, const SensorNoise& noise) const
{
    std::unique_ptr<Stage> resampled = m_map ? std::make_unique<ResamplingStage>(input, m_map, level) : nullptr;
    // This is null if there is no map either, so callers must be ready for no stage at all.
    if (!m_settings.sharpening || level > kLastSharpenedLevel)
        return resampled;

    const auto factor = float(1 << level);
    // At level 1 a pixel stands for 2 x 2 pixels of the full size, so both noise figures are
    // divided by 4, while the blur, a length in pixels, is divided by 2.
    const SensorNoise averaged{noise.gain / (factor * factor), noise.floor / (factor * factor)};
    const Sharpener sharpener(bounds().reduced(1 << level), m_blur / factor, *m_settings.sharpening, averaged,
                              m_map ? m_map->entries().back().gain : 1);
    return std::make_unique<SharpeningStage>(input, std::move(resampled), sharpener);
}

} // namespace Arvo::Optics
