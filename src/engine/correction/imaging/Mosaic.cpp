/*
 * Reads raw samples as floats with black at 0 and white at 1, over areas that may reach outside
 * the image. Positions outside are replaced by mirrored ones of the same filter colour, and the
 * black levels follow the replaced position.
 */
#include "engine/correction/imaging/Mosaic.h"

#include "engine/correction/imaging/Vectorized.h"

#include <algorithm>
#include <vector>

namespace Arvo::Imaging {
namespace {

constexpr int kBlock = ColorFilter::kMaxPeriod;

/// The position inside [0, size) that stands in for `position`: its mirror image, moved to the same filter phase.
int mirrored(int position, int size, int period)
{
    if (position >= 0 && position < size)
        return position;
    // Mirrors without repeating the edge pixel, then shifts by at most half a period to regain the
    // phase. With period 6, position -1 folds to 1, shifts to -1 and ends at 5, which has the
    // phase of -1. `size` must be at least `period`, or the last step could leave the image.
    const int folded = floorMod(position, 2 * (size - 1));
    int inside = folded < size ? folded : 2 * (size - 1) - folded;
    inside += floorMod(position - inside + period / 2, period) - period / 2;
    return inside < 0 ? inside + period : inside >= size ? inside - period : inside;
}

ARVO_VECTORIZED void scaleRow(const std::uint16_t* samples, const float* black, const float* gain, float* out,
                              int count)
{
    // Clipped at white only: noise below black stays negative, so the mean of dark areas is not
    // raised.
    for (int x = 0; x < count; ++x)
        out[x] = std::min((samples[x] - black[x]) * gain[x], 1.0f);
}

} // namespace

ColorFilter::ColorFilter(std::string_view pattern)
    : m_period(pattern.size() == kMaxPeriod * kMaxPeriod ? kMaxPeriod : 2)
{
    for (int y = 0; y < kMaxPeriod; ++y) {
        for (int x = 0; x < kMaxPeriod; ++x) {
            // A shorter pattern repeats to fill the table. Letters other than R and B count as
            // green, and at() throws if the pattern is too short.
            const char letter = pattern.at(y % m_period * m_period + x % m_period);
            m_channels[y][x] = letter == 'R' ? Red : letter == 'B' ? Blue : Green;
        }
    }
}

Plane Mosaic::read(const Area& area) const
{
    std::vector<int> columns(area.width);
    Plane blacks({0, 0, area.width, kBlock});
    Plane gains({0, 0, area.width, kBlock});
    for (int i = 0; i < area.width; ++i) {
        columns[i] = mirrored(area.x + i, width, filter.period());
        for (int phase = 0; phase < kBlock; ++phase) {
            blacks.at(i, phase) = black[phase][columns[i] % kBlock];
            gains.at(i, phase) = 1 / (white - blacks.at(i, phase));
        }
    }

    Plane plane(area);
    // Only columns need gathering, as rows are mirrored one at a time below; an area within the
    // width is read in place.
    const bool needsMirror = area.x < 0 || area.right() > width;
    std::vector<std::uint16_t> gathered(needsMirror ? area.width : 0);
    for (int y = area.y; y < area.bottom(); ++y) {
        const int sourceY = mirrored(y, height, filter.period());
        const std::uint16_t* source = row(sourceY);
        if (needsMirror)
            std::ranges::transform(columns, gathered.begin(), [source](int x) { return source[x]; });
        scaleRow(needsMirror ? gathered.data() : source + area.x, blacks.row(sourceY % kBlock),
                 gains.row(sourceY % kBlock), plane.row(y), area.width);
    }
    return plane;
}

} // namespace Arvo::Imaging
