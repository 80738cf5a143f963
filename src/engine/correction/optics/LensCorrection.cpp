#include "engine/correction/optics/LensCorrection.h"

#include "engine/correction/imaging/Parallel.h"
#include "engine/correction/optics/Interpolation.h"
#include "engine/correction/optics/RadialMap.h"
#include "engine/correction/optics/Resampler.h"
#include "engine/correction/optics/Sharpener.h"

#include <algorithm>
#include <cmath>
#include <optional>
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

    const double pixelPitch = kFullFrameDiagonal / cropFactor / std::hypot(source.width, source.height);
    return std::min(std::hypot(kResidualBlur, kDiffractionPerFNumber * shot.fNumber / pixelPitch), kWidestBlur);
}

/// Sharpens before it resamples, while the noise is still the sensor's: the same everywhere, and not yet amplified.
class OpticsStage : public Stage
{
public:
    OpticsStage(const Stage& input, std::optional<Sharpener> sharpener, std::shared_ptr<const RadialMap> map, int level)
        : m_input(input)
        , m_sharpener(sharpener)
        , m_map(std::move(map))
        , m_bounds(m_map ? m_map->bounds().reduced(1 << level) : input.bounds())
    {
        if (m_map)
            m_resampler.emplace(*m_map, level);
    }

    Area bounds() const override { return m_bounds; }
    int preferredTileSize() const override { return m_input.preferredTileSize(); }

    RgbTile render(const Area& area, const std::stop_token& stop) const override
    {
        if (!m_resampler)
            return sharpened(area, stop);
        RgbTile source = sharpened(m_resampler->sourceArea(area), stop);
        Imaging::throwIfStopped(stop);
        return m_resampler->resample(std::move(source), area);
    }

private:
    RgbTile sharpened(const Area& area, const std::stop_token& stop) const
    {
        if (!m_sharpener)
            return renderExtended(m_input, area, stop);
        return m_sharpener->sharpen(renderExtended(m_input, area.grown(Sharpener::kBorder), stop));
    }

    const Stage& m_input;
    std::optional<Sharpener> m_sharpener;
    std::shared_ptr<const RadialMap> m_map;
    std::optional<Resampler> m_resampler;
    Area m_bounds;
};

} // namespace

LensCorrection::LensCorrection(const LensProfile& profile, const Shot& shot, const Area& source,
                               const OpticsSettings& settings)
    : m_source(source)
    , m_settings(settings)
    , m_blur(estimateBlur(shot, cropFactorOf(profile, shot), source))
{
    Aberrations aberrations = aberrationsOf(profile, shot);
    if (!settings.distortion)
        aberrations.distortion = kNoDistortion;
    if (!settings.chromaticAberration)
        aberrations.fringes = kNoFringes;
    if (!settings.vignetting)
        aberrations.vignetting = kNoVignetting;
    if (aberrations != Aberrations())
        m_map = std::make_shared<const RadialMap>(aberrations, source, settings.cropMode);
}

Area LensCorrection::bounds() const
{
    return m_map ? m_map->bounds() : m_source;
}

std::unique_ptr<Stage> LensCorrection::makeStage(const Stage& input, int level, const SensorNoise& noise) const
{
    std::optional<Sharpener> sharpener;
    if (m_settings.sharpening && level <= kLastSharpenedLevel) {
        const auto factor = float(1 << level);
        const SensorNoise averaged{noise.gain / (factor * factor), noise.floor / (factor * factor)};
        sharpener.emplace(input.bounds(), m_blur / factor, *m_settings.sharpening, averaged);
    }
    if (!sharpener && !m_map)
        return nullptr;
    return std::make_unique<OpticsStage>(input, sharpener, m_map, level);
}

} // namespace Arvo::Optics
