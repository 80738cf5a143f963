/*
 * Moves one result towards the local mean level of another where the latter is dark. heldToLevel
 * averages the white-balanced brightness of `passed` to find the dark places, then for each colour
 * averages the difference between the two results and adds a share of it to the answer. Both
 * averages come from boxMean, which returns a plane smaller by half a box on each side; reading
 * kLevelReach beyond the area makes them cover exactly that area.
 */
#include "engine/correction/learned/PassLevel.h"

#include <algorithm>
#include <vector>

namespace Arvo::Learned {
namespace {

using Imaging::Area;
using Imaging::Plane;

/// The mean of each `edge` x `edge` square of `plane`, over the plane's area shrunk by half the edge; running sums in
/// double, whose cost does not grow with the edge.
Plane boxMean(const Plane& plane, int edge)
{
    const int r = edge / 2;
    const Area& from = plane.area();
    // The edge has to be odd for the box to be centred: 33 gives r = 16, and 16 + 1 + 16 = 33.
    const Area to = from.grown(-r);
    Plane across(Area{to.x, from.y, to.width, from.height});
    for (int y = from.y; y < from.bottom(); ++y) {
        const float* in = plane.row(y);
        float* out = across.row(y);
        double sum = 0;
        // Before each step the sum holds edge - 1 samples; the step adds the entering one, writes
        // the mean and drops the leftmost.
        for (int i = 0; i < edge - 1; ++i)
            sum += in[i];
        for (int x = 0; x < to.width; ++x) {
            sum += in[x + edge - 1];
            out[x] = float(sum / edge);
            sum -= in[x];
        }
    }
    Plane result(to);
    std::vector<double> sums(std::size_t(to.width), 0.0);
    // The same down the columns, with one sum for each, so that rows are still read in order.
    for (int i = 0; i < edge - 1; ++i) {
        const float* in = across.row(from.y + i);
        for (int x = 0; x < to.width; ++x)
            sums[std::size_t(x)] += in[x];
    }
    for (int y = to.y; y < to.bottom(); ++y) {
        const float* entering = across.row(y + r);
        const float* leaving = across.row(y - r);
        float* out = result.row(y);
        for (int x = 0; x < to.width; ++x) {
            sums[std::size_t(x)] += entering[x];
            out[x] = float(sums[std::size_t(x)] / edge);
            sums[std::size_t(x)] -= leaving[x];
        }
    }
    return result;
}

} // namespace

Imaging::RgbTile heldToLevel(const Imaging::RgbTile& answer, const Imaging::RgbTile& passed, const Imaging::Area& area,
                             const std::array<float, 3>& whiteBalance)
{
    const Area read = area.grown(kLevelReach);
    Plane brightness(read);
    for (int y = read.y; y < read.bottom(); ++y) {
        float* out = brightness.row(y);
        for (int x = 0; x < read.width; ++x)
            out[x] = 0;
        for (int c = 0; c < 3; ++c) {
            // `passed` may reach further than `read`, so the pointer is moved to the column where
            // `read` starts.
            const float* in = passed[c].row(y) + (read.x - passed.area().x);
            for (int x = 0; x < read.width; ++x)
                out[x] += whiteBalance[std::size_t(c)] * in[x] / 3;
        }
    }
    const Plane dark = boxMean(brightness, kLevelBox);
    Imaging::RgbTile result(area);
    for (int c = 0; c < 3; ++c) {
        Plane difference(read);
        for (int y = read.y; y < read.bottom(); ++y)
            for (int x = read.x; x < read.right(); ++x)
                difference.at(x, y) = passed[c].at(x, y) - answer[c].at(x, y);
        const Plane level = boxMean(difference, kLevelBox);
        for (int y = area.y; y < area.bottom(); ++y)
            for (int x = area.x; x < area.right(); ++x) {
                // The full share up to a brightness of 0.01, half at 0.015 and none from 0.02 on,
                // where the answer stays as it is.
                const float share = std::clamp(2 - dark.at(x, y) / kDarkBelow, 0.0f, 1.0f);
                result[c].at(x, y) = answer[c].at(x, y) + share * level.at(x, y);
            }
    }
    return result;
}

} // namespace Arvo::Learned
