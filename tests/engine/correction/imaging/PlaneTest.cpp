#include "engine/correction/imaging/Plane.h"

#include <gtest/gtest.h>

#include <latch>
#include <optional>
#include <thread>

using Arvo::Imaging::Area;
using Arvo::Imaging::Plane;
using Arvo::Imaging::PlaneRecycling;

// The block that one worker lets go of serves the next plane of its size on another: a block mapped on its own at
// once, a small one, which its worker keeps near it for its own next planes, once that worker stops recycling or asks
// for a large plane. A thread that does not recycle takes none of them.
TEST(Plane, ThreadsThatRecycleShareTheBlocksTheyLetGo)
{
    enum class Then { Nothing, Stop, AskForALargePlane };
    struct Case
    {
        Area area;
        Then then;
    };
    constexpr Area kSmall{0, 0, 40, 30}, kLarge{-8, 4, 700, 600};
    for (const auto& [area, then] :
         {Case{kLarge, Then::Nothing}, Case{kSmall, Then::Stop}, Case{kSmall, Then::AskForALargePlane}}) {
        SCOPED_TRACE(int(then));
        std::latch joined(1), released(1), go(1), taken(1);
        const float* first = nullptr;
        const float* again = nullptr;
        const float* second = nullptr;
        std::jthread giver([&] {
            std::optional<PlaneRecycling> recycling(std::in_place);
            first = Plane(area).row(area.y);
            again = Plane(area).row(area.y);
            joined.wait();
            if (then == Then::Stop)
                recycling.reset();
            std::optional<Plane> large;
            if (then == Then::AskForALargePlane)
                large.emplace(kLarge);
            released.count_down();
            taken.wait();
        });
        std::jthread taker([&] {
            const PlaneRecycling recycling;
            joined.count_down();
            go.wait();
            second = Plane(area).row(area.y);
            taken.count_down();
        });
        released.wait();
        const float* outsider = Plane(area).row(area.y);
        go.count_down();
        giver.join();
        taker.join();
        EXPECT_EQ(again, first);
        EXPECT_EQ(second, first);
        EXPECT_NE(outsider, first);
    }
}
