#include "engine/correction/denoise/MultiScale.h"

#include "engine/correction/denoise/BlockFilter.h"
#include "engine/correction/denoise/Pyramid.h"

#include <algorithm>
#include <span>

namespace Arvo::Denoise {
namespace {

constexpr int kSmallestScale = kScales - 1;

/// Over this many deviations of the noise above black the grain that is put back fades in. Any output cuts at black,
/// so grain below it would lift the mean of deep shadows, and tint them where one colour has more of it.
constexpr float kGrainFade = 4;

std::span<const Pass> wienerPasses(const Recipe& recipe, int scale)
{
    return std::span(recipe.passes[scale]).subspan(1);
}

} // namespace

MultiScaleFilter::MultiScaleFilter(const Recipe& recipe, const OpponentBasis& basis, const NoisyTile& noise)
    : m_recipe(recipe)
    , m_basis(basis)
{
    for (int scale = 0; scale < kScales; ++scale)
        m_spectra[scale] = NoiseSpectrum::measure(noise.scales[scale]);
    for (int axis = 0; axis < 3; ++axis) {
        const AxisStrength& strength = recipe.strengths[axis];
        m_remeasuredSpectrum.scale(axis, strength.coarse, strength.fine);
        for (int scale = 0; scale < kScales; ++scale)
            m_spectra[scale].scale(axis, strength.coarse, scale == 0 ? strength.fine : strength.coarse);
    }
}

Area MultiScaleFilter::pilotArea(int scale, const Area& area) const
{
    Area needed = area;
    for (const Pass& pass : wienerPasses(m_recipe, scale))
        needed = needed.grown(pass.border());
    return needed;
}

std::array<Area, kScales> MultiScaleFilter::inputAreas(const Area& area) const
{
    std::array<Area, kScales> inputs;
    Area wanted = area;
    for (int scale = 0; scale < kScales; ++scale) {
        const Area pilot = pilotArea(scale, wanted);
        wanted = coarseAreaFor(pilot);
        const Area thresholded = scale == kSmallestScale ? pilot : areaBeforeHalving(wanted);
        inputs[scale] = thresholded.grown(m_recipe.passes[scale].front().border());
    }
    return inputs;
}

OpponentTile MultiScaleFilter::denoiseScale(int scale, const NoisyTile& noisy, const Area& area,
                                            const std::stop_token& stop) const
{
    const OpponentTile& input = noisy.scales[scale];
    const auto threshold = [&](const Area& part) {
        return filterBlocks(input, nullptr, m_spectra[scale], m_recipe.passes[scale].front(), part, stop);
    };

    const Area pilot = pilotArea(scale, area);
    OpponentTile estimate;
    if (scale == kSmallestScale) {
        estimate = threshold(pilot);
    } else {
        const OpponentTile coarse = denoiseScale(scale + 1, noisy, coarseAreaFor(pilot), stop);
        estimate = fuse(threshold(areaBeforeHalving(coarse.area())), coarse, m_recipe.coarseShare, pilot);
    }

    for (const Pass& pass : wienerPasses(m_recipe, scale)) {
        const Area part = estimate.area().grown(-pass.border());
        if (scale == 0 && m_basis.isFullColor())
            estimate = filterBlocks(input, &estimate, m_remeasuredSpectrum, pass, part, stop);
        else if (scale == 0)
            estimate = filterBlocks(m_basis.remeasure(estimate, noisy.mosaic), &estimate, m_remeasuredSpectrum, pass,
                                    part, stop);
        else
            estimate = filterBlocks(input, &estimate, m_spectra[scale], pass, part, stop);
    }
    return estimate;
}

OpponentTile MultiScaleFilter::denoise(const NoisyTile& noisy, const Area& area, const std::stop_token& stop) const
{
    OpponentTile clean = denoiseScale(0, noisy, area, stop);
    const Plane luminance = cropped(clean[kLuminance], area);
    for (int axis = 0; axis < 3; ++axis) {
        const float kept = m_recipe.strengths[axis].kept;
        const auto putBack = [kept](Window after, Window before, Window luminance) {
            const float share = kept * std::clamp(luminance() * (1 / kGrainFade), 0.0f, 1.0f);
            return after() + share * (before() - after());
        };
        if (kept > 0)
            clean[axis] = compute(area, putBack, clean[axis], noisy.scales[0][axis], luminance);
    }
    return clean;
}

} // namespace Arvo::Denoise
