#include "engine/correction/denoise/Pyramid.h"

#include "Bits.h"

#include <gtest/gtest.h>

#include <random>

namespace DenoiseTest {
namespace {

using Arvo::Denoise::Area;
using Arvo::Denoise::OpponentTile;

// The small scales of a whole render are halved on every core, in bands of rows: each band must give the rows that
// halving the whole gives, up to the last one, whatever the tile's origin and height.
TEST(Pyramid, HalvingOnEveryCoreGivesTheBitsOfHalvingAtOnce)
{
    std::mt19937 random(5);
    std::uniform_real_distribution<float> level(-3, 9);
    for (const Area& area : {Area{-7, 3, 301, 157}, Area{10, -21, 64, 66}, Area{0, 0, 7, 6}}) {
        SCOPED_TRACE(testing::Message() << area.x << ", " << area.y << ", " << area.width << " x " << area.height);
        OpponentTile fine(area);
        for (int axis = 0; axis < 3; ++axis)
            for (int y = area.y; y < area.bottom(); ++y)
                for (int x = area.x; x < area.right(); ++x)
                    fine[axis].at(x, y) = level(random);

        const OpponentTile once = Arvo::Denoise::halve(fine);
        const OpponentTile onEveryCore = Arvo::Denoise::halveOnAllCores(fine);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_EQ(onEveryCore[axis].area(), once[axis].area());
            EXPECT_EQ(bitsOf(onEveryCore[axis]), bitsOf(once[axis]));
        }
    }
}

} // namespace
} // namespace DenoiseTest
