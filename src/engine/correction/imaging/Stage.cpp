/*
 * Renders the nearest part inside the image once, then repeats its edge samples outwards.
 */
#include "engine/correction/imaging/Stage.h"

#include <algorithm>

namespace Arvo::Imaging {

RgbTile renderExtended(const Stage& stage, const Area& area, const std::stop_token& stop)
{
    const Area bounds = stage.bounds();
    if (bounds.contains(area))
        return stage.render(area, stop);

    const auto clampX = [&](int x) { return std::clamp(x, 0, bounds.width - 1); };
    const auto clampY = [&](int y) { return std::clamp(y, 0, bounds.height - 1); };
    // The last pixel is clamped before 1 is added, so an area wholly outside still gets one column
    // or row to repeat.
    const RgbTile inside = stage.render(
        Area::fromEdges(clampX(area.x), clampY(area.y), clampX(area.right() - 1) + 1, clampY(area.bottom() - 1) + 1),
        stop);

    RgbTile tile(area);
    // In an image 100 wide, x = -3 with width 8 gives before 3, after 0 and 5 samples copied.
    // Wholly outside, one count takes the full width and nothing is copied.
    const int before = std::clamp(-area.x, 0, area.width);
    const int after = std::clamp(area.right() - bounds.width, 0, area.width);
    for (int channel = 0; channel < 3; ++channel) {
        for (int y = area.y; y < area.bottom(); ++y) {
            const float* source = inside[channel].row(clampY(y));
            float* out = std::fill_n(tile[channel].row(y), before, source[0]);
            out = std::copy_n(source, area.width - before - after, out);
            std::fill_n(out, after, source[inside.area().width - 1]);
        }
    }
    return tile;
}

} // namespace Arvo::Imaging
