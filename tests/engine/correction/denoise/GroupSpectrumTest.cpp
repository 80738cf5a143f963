/*
 * Checks that the transform of a group of blocks, and the painting back onto canvases, give bit
 * for bit what a plain reference gives. Random blocks are transformed one by one, combined across
 * the group by simple loops and compared; the same reference coefficients are then taken back and
 * painted with the same corners and weights. The painting thus rests on the coefficients having
 * matched first.
 */
#include "engine/correction/denoise/GroupSpectrum.h"

#include "Bits.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <vector>

namespace DenoiseTest {
namespace {

using Arvo::Denoise::Block;
using Arvo::Denoise::Canvas;
using Arvo::Denoise::Group;
using Arvo::Denoise::GroupSpectrum;
using Arvo::Denoise::kBlockSize;
using Arvo::Denoise::kHalfRoot;
using Arvo::Denoise::OpponentTile;
using Arvo::Imaging::Area;

using Stack = GroupSpectrum::Stack;

/// The butterflies across a group one span at a time, each over the whole stack, as a plain loop takes them.
void plainButterflies(Stack& stack, int size, bool forward)
{
    for (int level = 1; level < size; level *= 2) {
        // Only the sums go on to the next span, while the differences stay where they are. For 8
        // blocks the spans are 1, 2, 4 forward, with 4, 2 and 1 pairs; the way back must take them
        // as 4, 2, 1. A group of one has no pairs and is left as it is.
        const int span = forward ? level : size / 2 / level;
        for (int i = 0; i < size; i += 2 * span) {
            for (int y = 0; y < kBlockSize; ++y) {
                // Both are copied before either is written, since each result needs the two old
                // values.
                const auto a = stack[i][y], b = stack[i + span][y];
                stack[i][y] = (a + b) * kHalfRoot;
                stack[i + span][y] = (a - b) * kHalfRoot;
            }
        }
    }
}

// The filters compare coefficients with thresholds, so the transform across a group that keeps each row in registers
// must give the very bits of the plain one, both ways, for every size of group.
TEST(GroupSpectrum, TransformsAndPaintsTheBitsOfThePlainTransforms)
{
    const Area area{-4, 7, 48, 40};
    OpponentTile tile;
    std::mt19937 random(17);
    std::uniform_real_distribution<float> level(-3, 8);
    for (int axis = 0; axis < 3; ++axis) {
        tile[axis] = Arvo::Denoise::Plane(area);
        for (int y = area.y; y < area.bottom(); ++y)
            for (int x = area.x; x < area.right(); ++x)
                tile[axis].at(x, y) = level(random);
    }
    // The distribution includes both its ends, so the last corner still leaves a whole block
    // inside the area. Blocks may overlap.
    std::uniform_int_distribution<int> cornerX(area.x, area.right() - kBlockSize),
        cornerY(area.y, area.bottom() - kBlockSize);
    for (int size = 1; size <= Arvo::Denoise::kMaxGroupSize; size *= 2) {
        SCOPED_TRACE(::testing::Message() << "a group of " << size);
        Group group{{}, size};
        for (int i = 0; i < size; ++i)
            group.corners[i] = {cornerX(random), cornerY(random)};

        GroupSpectrum spectrum(tile, group);
        std::array<Stack, 3> plain;
        for (int axis = 0; axis < 3; ++axis) {
            for (int i = 0; i < size; ++i)
                plain[axis][i] = Arvo::Denoise::forwardDct(&tile[axis].at(group.corners[i].x, group.corners[i].y),
                                                           tile[axis].stride());
            plainButterflies(plain[axis], size, true);
            for (int i = 0; i < size; ++i)
                ASSERT_EQ(bitsOf(spectrum[axis][i]), bitsOf(plain[axis][i])) << "axis " << axis << ", block " << i;
        }

        const Arvo::Denoise::PerChannel weights{1, 0.5f, 2};
        const auto canvases = [&] {
            return std::array<Canvas, 3>{Canvas(area, area), Canvas(area, area), Canvas(area, area)};
        };
        std::array<Canvas, 3> painted = canvases(), plainlyPainted = canvases();
        spectrum.paint(weights, painted);
        for (int axis = 0; axis < 3; ++axis) {
            // The reference still holds the forward coefficients, so it is turned back in place.
            plainButterflies(plain[axis], size, false);
            // Overlapping blocks add up in floating point, where the order of the sums can change
            // the last bits.
            for (int i = 0; i < size; ++i)
                plainlyPainted[axis].add(Arvo::Denoise::inverseDct(plain[axis][i]), group.corners[i].x,
                                         group.corners[i].y, weights[axis]);
            EXPECT_EQ(bitsOf(painted[axis].takeResult()), bitsOf(plainlyPainted[axis].takeResult())) << "axis " << axis;
        }
    }
}

} // namespace
} // namespace DenoiseTest
