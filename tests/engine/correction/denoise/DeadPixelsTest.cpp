#include "Exposure.h"

#include "engine/correction/denoise/DeadPixels.h"

#include <gtest/gtest.h>

#include <cmath>

namespace DenoiseTest {
namespace {

using Arvo::Denoise::kDeadPixelBorder;
using Arvo::Denoise::PerChannel;
using Arvo::Denoise::repairDeadPixels;
using Arvo::Imaging::Area;
using Arvo::Imaging::ColorFilter;
using Arvo::Imaging::Plane;

/// A lone defect is found at every site of the filter's cell and right up to the border, and nothing else moves. The
/// colours lie at three levels, and a dark defect between them: compared with peers of another colour, it would not
/// stand out. The plane starts off the cell's grid, so that no row begins at its first site.
TEST(DeadPixels, RepairsALoneDefectAtEverySiteUpToTheBorder)
{
    // The last filter's peers lie at up to six places along a row, X-Trans's at up to three.
    for (const char* pattern :
         {kBayer, kXTrans, "GBGGRGRGRBGBGBGGRGGRGGBGBGBRGRGRGGBG", "GGGBRRBGGGBBBGGGBRRGRGRGBBBBBGGRRGBG"}) {
        const ColorFilter filter(pattern);
        const PerChannel levels{0.4f, 0.6f, 0.25f};
        const PerChannel sigmas{0.01f, 0.01f, 0.01f};
        const Area area{-7, 5, 23, 19};
        Plane clean(area);
        for (int y = area.y; y < area.bottom(); ++y) {
            for (int x = area.x; x < area.right(); ++x)
                clean.at(x, y) = levels[filter.at(x, y)];
        }
        const Area repaired = area.grown(-kDeadPixelBorder);
        for (const float step : {-0.1f, 0.3f}) {
            for (int y = area.y; y < area.bottom(); ++y) {
                for (int x = area.x; x < area.right(); ++x) {
                    Plane mosaic(area);
                    mosaic.copyFrom(clean);
                    mosaic.at(x, y) += step;
                    repairDeadPixels(mosaic, filter, sigmas, 1);
                    const bool inside = repaired.contains({x, y, 1, 1});
                    int moved = 0;
                    for (int v = area.y; v < area.bottom(); ++v) {
                        for (int u = area.x; u < area.right(); ++u) {
                            const float expected = u == x && v == y && !inside ? clean.at(u, v) + step : clean.at(u, v);
                            moved += std::abs(mosaic.at(u, v) - expected) > 1e-6f;
                        }
                    }
                    EXPECT_EQ(moved, 0) << pattern << " step " << step << " at " << x << ", " << y;
                }
            }
        }
    }
}

} // namespace
} // namespace DenoiseTest
