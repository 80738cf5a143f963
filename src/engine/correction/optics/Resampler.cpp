/*
 * Finds for each pixel of the corrected image its places in the source and its gain, then has
 * sampleRun interpolate there. The constructor scales the map to one level; sourceArea tells which
 * source pixels an area needs, and resample builds the area from them. Both walk the area through
 * forEachRun, which has locate fill one short Run at a time, so they agree on the places. When the
 * map moves no pixels, interpolation is skipped and only the gain is applied.
 */
#include "engine/correction/optics/Resampler.h"

#include "engine/correction/imaging/Vectorized.h"
#include "engine/correction/optics/RunSampler.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Arvo::Optics {

using Imaging::Area;
using Imaging::Plane;
using Imaging::RgbTile;
using Frame = Resampler::Frame;

namespace {

ARVO_VECTORIZED void locate(const Frame& frame, int firstX, int y, Run& run)
{
    const float dy = float(y) - frame.centreY;
    float positions[Run::kCapacity];
    // Runs to the full capacity even for a shorter run, which keeps the number of passes constant
    // for vectorising; the surplus positions are not read.
    for (int i = 0; i < Run::kCapacity; ++i) {
        const float dx = float(firstX + i) - frame.centreX;
        // Stops one entry short of the last, so that index + 1 below stays within the table.
        positions[i] = std::min(std::sqrt(dx * dx + dy * dy) * frame.entriesPerPixel, float(frame.lastEntry - 1));
    }
    for (int i = 0; i < run.count; ++i) {
        const int index = int(positions[i]);
        const float share = positions[i] - float(index);
        const RadialMap::Entry& inner = frame.entries[index];
        const RadialMap::Entry& outer = frame.entries[index + 1];
        // run.y holds the ratios for now; the last loop replaces them with places.
        for (int channel = 0; channel < 3; ++channel)
            run.y[channel][i] = inner.ratio[channel] + share * (outer.ratio[channel] - inner.ratio[channel]);
        run.gain[i] = inner.gain + share * (outer.gain - inner.gain);
    }
    for (int channel = 0; channel < 3; ++channel) {
        for (int i = 0; i < run.count; ++i) {
            const float ratio = run.y[channel][i];
            run.x[channel][i] = frame.sourceCentreX + (float(firstX + i) - frame.centreX) * ratio;
            run.y[channel][i] = frame.sourceCentreY + dy * ratio;
        }
    }
}

/// Fades to black over the pixel in which the source ends.
void blackenOutside(const Frame& frame, Run& run)
{
    // With four source pixels the centre is 1.5: position 3 gives 1, position 3.5 gives 0.5 and
    // position 4 gives 0.
    const auto inside = [](float position, float centre) {
        return std::clamp(centre + 1 - std::abs(position - centre), 0.0F, 1.0F);
    };
    // The channels share one gain, so green's place decides for all three.
    for (int i = 0; i < run.count; ++i)
        run.gain[i] *= inside(run.x[1][i], frame.sourceCentreX) * inside(run.y[1][i], frame.sourceCentreY);
}

void brighten(const Run& run, float* samples)
{
    for (int i = 0; i < run.count; ++i)
        samples[i] *= run.gain[i];
}

template <typename Work>
void forEachRun(const Frame& frame, const Area& area, Work work)
{
    Run run;
    for (int y = area.y; y < area.bottom(); ++y) {
        for (int x = area.x; x < area.right(); x += Run::kCapacity) {
            run.count = std::min(Run::kCapacity, area.right() - x);
            locate(frame, x, y, run);
            work(x, y, run);
        }
    }
}

} // namespace

Resampler::Resampler(const RadialMap& map, int level)
    : m_map(map)
    , m_source(map.source().reduced(1 << level))
{
    const auto factor = float(1 << level);
    // Divides the full size rather than the rounded reduced one, so the centre stays exact: 4001
    // pixels at level 1 give 999.75.
    const auto centre = [&](int size) { return float(size) / 2 / factor - 0.5F; };
    // A pixel at this level spans 2^level full-size pixels and so passes that many times more
    // entries. The ratios hold at any level.
    m_frame = {centre(map.bounds().width),   centre(map.bounds().height),    centre(map.source().width),
               centre(map.source().height),  map.entriesPerPixel() * factor, map.entries().data(),
               int(map.entries().size()) - 1};
}

Area Resampler::sourceArea(const Area& area) const
{
    if (!m_map.movesPixels())
        return area;

    // The map keeps the order of distances from the centre, so the edge of an area encloses all that lies within it.
    float left = std::numeric_limits<float>::max();
    float top = left;
    float right = -left;
    float bottom = -left;
    for (const Area& edge : {Area{area.x, area.y, area.width, 1}, Area{area.x, area.bottom() - 1, area.width, 1},
                             Area{area.x, area.y, 1, area.height}, Area{area.right() - 1, area.y, 1, area.height}}) {
        forEachRun(m_frame, edge, [&](int, int, const Run& run) {
            // Fringes give each channel its own ratio, so the area must enclose the places of all
            // three.
            for (int channel = 0; channel < 3; ++channel) {
                const auto [minX, maxX] = std::minmax_element(run.x[channel], run.x[channel] + run.count);
                const auto [minY, maxY] = std::minmax_element(run.y[channel], run.y[channel] + run.count);
                left = std::min(left, *minX);
                right = std::max(right, *maxX);
                top = std::min(top, *minY);
                bottom = std::max(bottom, *maxY);
            }
        });
    }

    // Places outside the image are drawn to its edge, whose value sampleRun uses for them. A right
    // end of 10.7 becomes 10, then 11 as an exclusive bound; sampledArea adds the margin for the
    // taps.
    const auto pixel = [](float position, int size) { return int(std::clamp(position, 0.0F, float(size - 1))); };
    return sampledArea(Area::fromEdges(pixel(left, m_source.width), pixel(top, m_source.height),
                                       pixel(right, m_source.width) + 1, pixel(bottom, m_source.height) + 1));
}

RgbTile Resampler::resample(RgbTile source, const Area& area) const
{
    if (!m_map.movesPixels()) {
        // Here sourceArea returned the area itself, so the tile can be brightened in place.
        forEachRun(m_frame, area, [&](int x, int y, const Run& run) {
            for (Plane& plane : source)
                brighten(run, &plane.at(x, y));
        });
        return source;
    }

    RgbTile tile(area);
    forEachRun(m_frame, area, [&](int x, int y, Run& run) {
        // Must precede sampleRun, which multiplies its results by the gain.
        if (m_map.hasBlackBorder())
            blackenOutside(m_frame, run);
        sampleRun(source, m_source, run, m_map.hasFringes(), tile, x, y);
    });
    return tile;
}

} // namespace Arvo::Optics
