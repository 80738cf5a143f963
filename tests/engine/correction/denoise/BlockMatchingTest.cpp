/*
 * Checks the groups that RowMatcher finds for a row of blocks on random planes holding one planted
 * copy. One test knows the answer beforehand, as the copy must come out as the best match; the
 * other compares a row matched in one call with its blocks matched one by one.
 */
#include "engine/correction/denoise/BlockMatching.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace DenoiseTest {
namespace {

using Arvo::Denoise::Group;
using Arvo::Denoise::kSearchRadius;
using Arvo::Denoise::Plane;
using Arvo::Denoise::RowMatcher;

/// The side of the blocks that are matched.
constexpr int kBlockSize = 8;

/// Rough noise, with one block of it copied to `offset` from the block at `from`: that copy is the one block that
/// matches it exactly.
Plane planeWithCopy(const Arvo::Imaging::Area& area, Group::Corner from, Group::Corner offset)
{
    Plane plane(area);
    // The fixed seed repeats the same noise on each run.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> level(0, 1);
    for (int y = area.y; y < area.bottom(); ++y) {
        for (int x = area.x; x < area.right(); ++x)
            plane.at(x, y) = level(random);
    }
    // Rows are copied downwards, so an overlapping copy with a positive y offset, such as (-6, 5),
    // still equals its block: the rows it overwrites are read only afterwards.
    for (int y = 0; y < kBlockSize; ++y) {
        for (int x = 0; x < kBlockSize; ++x)
            plane.at(from.x + offset.x + x, from.y + offset.y + y) = plane.at(from.x + x, from.y + y);
    }
    return plane;
}

TEST(BlockMatching, EachBlockOfARowFindsItsCopy)
{
    struct Case
    {
        int step;
        int count;
        // Index in the row of the block that gets the copy, from 0 to count - 1.
        int block;
        Group::Corner offset;
    };
    // A copy that does not overlap its block lies on the search window's top row or left column.
    const Case cases[] = {
        {4, 9, 0, {-8, 5}},  {4, 9, 8, {3, -8}},   {4, 10, 5, {-8, -8}}, {6, 7, 3, {7, -8}},
        {6, 7, 6, {-8, -3}}, {3, 12, 11, {-8, 7}}, {8, 1, 0, {-5, -8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "step " << c.step << ", block " << c.block << " of " << c.count);
        const int firstX = 20, y = 30;
        const Group::Corner from{firstX + c.block * c.step, y};
        // With a step of 4 and 9 blocks the last block ends at 60. As the plane starts at -3, 2 *
        // kSearchRadius + 7 columns remain beyond it, more than the window reaches.
        const int width = firstX + (c.count - 1) * c.step + kBlockSize + 2 * kSearchRadius + 10;
        const Plane plane = planeWithCopy({-3, -2, width, 70}, from, c.offset);

        std::vector<Group> groups(c.count);
        RowMatcher(4, 0).match(plane, firstX, y, c.step, groups);
        for (int i = 0; i < c.count; ++i) {
            const Group& group = groups[i];
            // Stops the test on a wrong size, as corners[1] is read below.
            ASSERT_EQ(group.size, 4);
            EXPECT_EQ(group.corners[0].x, firstX + i * c.step);
            EXPECT_EQ(group.corners[0].y, y);
            for (int j = 1; j < group.size; ++j) {
                const int dx = group.corners[j].x - group.corners[0].x, dy = group.corners[j].y - group.corners[0].y;
                // The window is half open: an offset of -kSearchRadius is allowed, +kSearchRadius
                // is not.
                EXPECT_TRUE(dx >= -kSearchRadius && dx < kSearchRadius && dy >= -kSearchRadius && dy < kSearchRadius);
                EXPECT_FALSE(dx == 0 && dy == 0);
                // Starts at 1 because the check above already rules out a repeat of corner 0.
                for (int k = 1; k < j; ++k)
                    EXPECT_FALSE(group.corners[k].x == group.corners[j].x && group.corners[k].y == group.corners[j].y);
            }
        }
        // An exact copy differs by nothing, so it has to come straight after the block itself.
        const Group& group = groups[c.block];
        EXPECT_EQ(group.corners[1].x, from.x + c.offset.x);
        EXPECT_EQ(group.corners[1].y, from.y + c.offset.y);
    }
}

TEST(BlockMatching, ARowChoosesAsEachBlockAlone)
{
    // Rows of an even and an odd count, groups of every size that the passes take.
    const Plane plane = planeWithCopy({0, 0, 120, 60}, {40, 26}, {-6, 5});
    for (int size : {2, 8, 16}) {
        for (int count : {6, 7}) {
            SCOPED_TRACE(::testing::Message() << count << " groups of " << size);
            const int firstX = 12, y = 26, step = 5;
            std::vector<Group> row(count);
            // One matcher serves the row and the single blocks, so anything carried over between
            // calls would show as a difference.
            RowMatcher matcher(size, 0.01f);
            matcher.match(plane, firstX, y, step, row);
            for (int i = 0; i < count; ++i) {
                Group alone;
                matcher.match(plane, firstX + i * step, y, step, {&alone, 1});
                ASSERT_EQ(row[i].size, alone.size);
                // Members are compared in order, not just as a set.
                for (int j = 0; j < alone.size; ++j) {
                    EXPECT_EQ(row[i].corners[j].x, alone.corners[j].x) << "block " << i << ", member " << j;
                    EXPECT_EQ(row[i].corners[j].y, alone.corners[j].y) << "block " << i << ", member " << j;
                }
            }
        }
    }
}

} // namespace
} // namespace DenoiseTest
