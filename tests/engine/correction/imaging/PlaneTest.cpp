#include "engine/correction/imaging/Plane.h"

#include <gtest/gtest.h>

#include <latch>
#include <thread>

using Arvo::Imaging::Area;
using Arvo::Imaging::Plane;
using Arvo::Imaging::PlaneRecycling;

// The block that one worker lets go of serves the next plane of its size on another, small or mapped on its own; a
// thread that does not recycle takes none of them.
TEST(Plane, ThreadsThatRecycleShareTheBlocksTheyLetGo)
{
    for (const Area area : {Area{0, 0, 40, 30}, Area{-8, 4, 700, 600}}) {
        SCOPED_TRACE(area.width);
        std::latch released(1), taken(1);
        const float* first = nullptr;
        const float* outsider = nullptr;
        const float* second = nullptr;
        std::jthread giver([&] {
            const PlaneRecycling recycling;
            first = Plane(area).row(area.y);
            released.count_down();
            taken.wait();
        });
        std::jthread taker([&] {
            released.wait();
            outsider = Plane(area).row(area.y);
            {
                const PlaneRecycling recycling;
                second = Plane(area).row(area.y);
            }
            taken.count_down();
        });
        giver.join();
        taker.join();
        EXPECT_EQ(second, first);
        EXPECT_NE(outsider, first);
    }
}
