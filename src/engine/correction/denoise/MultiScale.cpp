/*
 * Denoises a tile by recursion over ever smaller halved images: each scale first gets the estimate
 * of the next coarser one, fuses its own thresholded blocks with it, and refines the result by
 * Wiener passes that take the estimate so far as their pilot. Each pass uses up a border around
 * its result, so the area functions walk the same chain in advance to tell what the input must
 * cover, and must stay in step with denoiseScale(). pilot() stops one pass short at full size, and
 * finish() runs that pass on its result. Only the constructor writes the members.
 */
#include "engine/correction/denoise/MultiScale.h"

#include "engine/correction/denoise/BlockFilter.h"
#include "engine/correction/denoise/Pyramid.h"

#include <algorithm>
#include <span>

namespace Arvo::Denoise {
namespace {

constexpr int kSmallestScale = kScales - 1;

// Skips the thresholding, which comes first in the list of each scale, so no list may be empty.
// The span points into `recipe`, which must outlive it.
std::span<const Pass> wienerPasses(const Recipe& recipe, int scale)
{
    return std::span(recipe.passes[scale]).subspan(1);
}

OpponentTile croppedTo(const OpponentTile& tile, const Area& area)
{
    OpponentTile part;
    for (int axis = 0; axis < 3; ++axis)
        part[axis] = cropped(tile[axis], area);
    return part;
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
        // Only the full size has a fine end of its own to weigh; the halved scales take the coarse
        // strength at both ends.
        for (int scale = 0; scale < kScales; ++scale)
            m_spectra[scale].scale(axis, strength.coarse, scale == 0 ? strength.fine : strength.coarse);
    }
    // Copied once the strengths of the axes are in, so that the last pass has its own luminance
    // factor on top of them, while the earlier full-size Wiener passes keep the spectrum without
    // it.
    m_lastSpectrum = m_remeasuredSpectrum;
    m_lastSpectrum.scale(kLuminance, recipe.lastWienerNoise, recipe.lastWienerNoise);
    for (int scale = 1; scale < kScales; ++scale)
        m_spectra[scale].scale(kLuminance, recipe.coarseNoise, recipe.coarseNoise);
}

// The borders add up, since each pass reads beyond what it delivers: an area 100 wide before
// passes with borders of 10 and 6 needs 100 + 2 * 16 = 132. Without passes it is `area` itself.
Area MultiScaleFilter::pilotArea(std::span<const Pass> passes, const Area& area) const
{
    Area needed = area;
    for (const Pass& pass : passes)
        needed = needed.grown(pass.border());
    return needed;
}

std::array<Area, kScales> MultiScaleFilter::inputAreas(const Area& area) const
{
    return inputAreasFrom(0, area);
}

// Entries before `first` keep their default area, so callers may read only those from `first` on.
std::array<Area, kScales> MultiScaleFilter::inputAreasFrom(int first, const Area& area) const
{
    std::array<Area, kScales> inputs;
    Area wanted = area;
    for (int scale = first; scale < kScales; ++scale) {
        const Area pilot = pilotArea(wienerPasses(m_recipe, scale), wanted);
        wanted = coarseAreaFor(pilot);
        // Fusing needs the thresholded image wherever the coarse area is halved from, which can
        // reach beyond the pilot. The smallest scale is fused with nothing and needs the pilot
        // alone. denoiseScale() thresholds these same areas, so a change to one must be made to
        // both.
        const Area thresholded = scale == kSmallestScale ? pilot : areaBeforeHalving(wanted);
        inputs[scale] = thresholded.grown(m_recipe.passes[scale].front().border());
    }
    return inputs;
}

bool MultiScaleFilter::sharesSmallScales() const
{
    for (int scale = kSharedScale; scale < kScales; ++scale) {
        for (const Pass& pass : m_recipe.passes[scale])
            if (pass.groupSize > 1)
                return true;
    }
    return false;
}

Area MultiScaleFilter::sharedArea(const Area& area) const
{
    const std::span<const Pass> fullSize = wienerPasses(m_recipe, 0);
    // The last pass is left out of the span because its border is already in the grown area, just
    // as pilot() asks for it. This needs at least one Wiener pass at full size: with none, size()
    // - 1 would wrap around.
    Area wanted = coarseAreaFor(pilotArea(fullSize.first(fullSize.size() - 1), area.grown(lastBorder())));
    for (int scale = 1; scale < kSharedScale; ++scale)
        wanted = coarseAreaFor(pilotArea(wienerPasses(m_recipe, scale), wanted));
    return wanted;
}

std::array<Area, kScales> MultiScaleFilter::sharedInputAreas(const Area& area) const
{
    return inputAreasFrom(kSharedScale, area);
}

Area MultiScaleFilter::halfSizeArea(const Area& area) const
{
    const std::span<const Pass> fullSize = wienerPasses(m_recipe, 0);
    return coarseAreaFor(pilotArea(fullSize.first(fullSize.size() - 1), area.grown(lastBorder())));
}

Area MultiScaleFilter::halfSizeInputArea(const Area& area) const
{
    return inputAreasFrom(kHalfScale, area)[kHalfScale];
}

Area MultiScaleFilter::smallScalesAreaFor(const Area& area) const
{
    return coarseAreaFor(pilotArea(wienerPasses(m_recipe, kHalfScale), area));
}

OpponentTile MultiScaleFilter::denoiseHalfSize(const NoisyTile& noisy, const OpponentTile& smallScales,
                                               const Area& area, const std::stop_token& stop,
                                               const EdgeStrips* borders) const
{
    // `area` also serves as the tile, so the strips are those along the edges of the area asked
    // for. The small scales given belong to the very next scale, so nothing coarser is read from
    // `noisy`.
    return denoiseScale(kHalfScale, wienerPasses(m_recipe, kHalfScale).size(), noisy, area, stop, &smallScales,
                        kSharedScale, borders, area);
}

OpponentTile MultiScaleFilter::denoiseSmallScales(const NoisyTile& noisy, const Area& area,
                                                  const std::stop_token& stop) const
{
    return denoiseScale(kSharedScale, wienerPasses(m_recipe, kSharedScale).size(), noisy, area, stop);
}

OpponentTile MultiScaleFilter::wienerPass(int scale, const NoisyTile& noisy, const OpponentTile& pilot,
                                          const Pass& pass, const Area& area, const std::stop_token& stop,
                                          const Plane* guide, std::vector<Group>* groups, bool last) const
{
    // Halved scales are filtered as they were measured, and `last` has no effect on them.
    if (scale > 0)
        return filterBlocks(noisy.scales[scale], &pilot, m_spectra[scale], pass, area, stop, guide, groups);
    const NoiseSpectrum& spectrum = last ? m_lastSpectrum : m_remeasuredSpectrum;
    if (m_basis.isFullColor())
        return filterBlocks(noisy.scales[0], &pilot, spectrum, pass, area, stop, guide, groups);
    const auto filter = [&](const OpponentTile& within) {
        return filterBlocks(m_basis.remeasure(within, noisy.mosaic), &within, spectrum, pass, area, stop, guide,
                            groups);
    };
    // finish() may bring a pilot larger than this pass reads. Cropping it first keeps the
    // demosaicing to the input area; the passes in denoiseScale() fit exactly and are spared the
    // copy.
    const Area input = area.grown(pass.border());
    return pilot.area() == input ? filter(pilot) : filter(croppedTo(pilot, input));
}

OpponentTile MultiScaleFilter::sharedWienerPass(const NoisyTile& noisy, const OpponentTile& pilot, const Pass& pass,
                                                const std::stop_token& stop, const EdgeStrips& borders,
                                                const Area& tile, int scale) const
{
    if (scale > 0)
        return borders.read(tile, pilot.area().grown(-pass.border()), [&](const Area& part, OpponentTile& into) {
            filterBlocksInto(into, noisy.scales[scale], &pilot, m_spectra[scale], pass, part, stop);
        });
    // Measured once over all of the pilot, which each part's pass reads as it would read its own.
    const OpponentTile measured = m_basis.isFullColor() ? OpponentTile() : m_basis.remeasure(pilot, noisy.mosaic);
    // Refers to the noisy tile itself in full colour, where `measured` stays empty. Both outlive
    // the read, whose maker holds them by reference.
    const OpponentTile& filtered = m_basis.isFullColor() ? noisy.scales[0] : measured;
    // The result covers the pilot less the border of the pass, as wienerPass() gives it in
    // denoiseScale(), so either may be used for the same pass.
    return borders.read(tile, pilot.area().grown(-pass.border()), [&](const Area& part, OpponentTile& into) {
        filterBlocksInto(into, filtered, &pilot, m_remeasuredSpectrum, pass, part, stop);
    });
}

OpponentTile MultiScaleFilter::denoiseScale(int scale, std::size_t passes, const NoisyTile& noisy, const Area& area,
                                            const std::stop_token& stop, const OpponentTile* given, int givenScale,
                                            const EdgeStrips* borders, const Area& tile,
                                            const EdgeStrips* wienerBorders, const ScaleBorders* scaleBorders) const
{
    // The set for all scales takes precedence over the two single pointers. An entry that is null
    // turns sharing off for that pass of this scale.
    if (scaleBorders) {
        borders = scaleBorders->thresholds[std::size_t(scale)];
        wienerBorders = scaleBorders->wieners[std::size_t(scale)];
    }
    const OpponentTile& input = noisy.scales[scale];
    const auto threshold = [&](const Area& part) {
        return filterBlocks(input, nullptr, m_spectra[scale], m_recipe.passes[scale].front(), part, stop);
    };

    const std::span<const Pass> wiener = wienerPasses(m_recipe, scale).first(passes);
    const Area pilot = pilotArea(wiener, area);
    OpponentTile estimate;
    if (scale == kSmallestScale) {
        estimate = threshold(pilot);
    } else {
        const Area coarseArea = coarseAreaFor(pilot);
        // An estimate given for the next scale ends the recursion and must cover the coarse area.
        // Otherwise the next scale runs all its Wiener passes, even where this one leaves some
        // out. The single strips belong to this scale and are not handed down; `scaleBorders` is,
        // with the tile halved to match.
        const OpponentTile coarse =
            given && scale + 1 == givenScale
                ? croppedTo(*given, coarseArea)
                : denoiseScale(scale + 1, wienerPasses(m_recipe, scale + 1).size(), noisy, coarseArea, stop, given,
                               givenScale, nullptr, tile.reduced(2), nullptr, scaleBorders);
        const Area thresholded = areaBeforeHalving(coarse.area());
        const auto thresholdInto = [&](const Area& part, OpponentTile& into) {
            filterBlocksInto(into, input, nullptr, m_spectra[scale], m_recipe.passes[scale].front(), part, stop);
        };
        estimate = fuse(borders ? borders->read(tile, thresholded, thresholdInto) : threshold(thresholded), coarse,
                        m_recipe.coarseShare, pilot);
    }

    // Each pass shrinks the estimate by its border, so the last one ends on `area` exactly. With
    // borders of 10 and 6 and an area 100 wide, the estimate goes from 132 to 112 to 100.
    for (std::size_t i = 0; i < wiener.size(); ++i) {
        const Pass& pass = wiener[i];
        // Only the first Wiener pass can come from strips; later ones are computed over the whole
        // estimate.
        estimate = wienerBorders && (scale == 0 || scaleBorders) && i == 0
                       ? sharedWienerPass(noisy, estimate, pass, stop, *wienerBorders, tile, scale)
                       : wienerPass(scale, noisy, estimate, pass, estimate.area().grown(-pass.border()), stop);
    }
    return estimate;
}

int MultiScaleFilter::lastBorder() const
{
    return wienerPasses(m_recipe, 0).back().border();
}

const NoiseSpectrum& MultiScaleFilter::lastSpectrum() const
{
    return m_lastSpectrum;
}

OpponentTile MultiScaleFilter::pilot(const NoisyTile& noisy, const Area& area, const std::stop_token& stop,
                                     const ScaleBorders* borders) const
{
    // One pass fewer than the full size has, over an area wider by the border of that pass, which
    // finish() then uses up. The tile stays the plain `area`, not the grown one. With no estimate
    // given, the scale named for it has no effect.
    return denoiseScale(0, wienerPasses(m_recipe, 0).size() - 1, noisy, area.grown(lastBorder()), stop, nullptr,
                        kSharedScale, nullptr, area, nullptr, borders);
}

OpponentTile MultiScaleFilter::pilot(const NoisyTile& noisy, const OpponentTile& smallScales, const Area& area,
                                     const std::stop_token& stop) const
{
    return denoiseScale(0, wienerPasses(m_recipe, 0).size() - 1, noisy, area.grown(lastBorder()), stop, &smallScales);
}

OpponentTile MultiScaleFilter::pilotOverHalfSize(const NoisyTile& noisy, const OpponentTile& halfSize, const Area& area,
                                                 const std::stop_token& stop, const EdgeStrips* borders,
                                                 const EdgeStrips* wienerBorders) const
{
    // The half size is the scale right after the first, so the recursion ends at once and no
    // coarser scale of `noisy` is read.
    return denoiseScale(0, wienerPasses(m_recipe, 0).size() - 1, noisy, area.grown(lastBorder()), stop, &halfSize,
                        kHalfScale, borders, area, wienerBorders);
}

OpponentTile MultiScaleFilter::finish(const NoisyTile& noisy, const OpponentTile& guide, const OpponentTile& pilot,
                                      const Area& area, const std::stop_token& stop, std::vector<Group>* groups) const
{
    OpponentTile clean =
        wienerPass(0, noisy, pilot, wienerPasses(m_recipe, 0).back(), area, stop, &guide[kLuminance], groups, true);
    // A copy, because the loop may put grain back into the luminance before the other axes are
    // done, and their fade must follow the denoised luminance.
    const Plane luminance = cropped(clean[kLuminance], area);
    for (int axis = 0; axis < 3; ++axis) {
        const float kept = m_recipe.strengths[axis].kept;
        const auto putBack = [kept](Window after, Window before, Window luminance) {
            // No grain returns at or below black, and the full share from kGrainFade up. With 0.4
            // kept and a luminance of 2, the share is 0.4 * 2 / 4 = 0.2, so a sample denoised from
            // 3 to 2 ends at 2.2.
            const float share = kept * std::clamp(luminance() * (1 / kGrainFade), 0.0f, 1.0f);
            return after() + share * (before() - after());
        };
        if (kept > 0)
            clean[axis] = compute(area, putBack, clean[axis], noisy.scales[0][axis], luminance);
    }
    return clean;
}

OpponentTile MultiScaleFilter::denoise(const NoisyTile& noisy, const Area& area, const std::stop_token& stop) const
{
    // Without a correction in between, the same estimate both groups the blocks and gives their
    // energies.
    const OpponentTile estimate = pilot(noisy, area, stop);
    return finish(noisy, estimate, estimate, area, stop);
}

} // namespace Arvo::Denoise
