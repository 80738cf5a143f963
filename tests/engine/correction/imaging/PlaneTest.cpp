#include "engine/correction/imaging/Plane.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <latch>
#include <optional>
#include <random>
#include <thread>
#include <utility>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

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
        std::jthread giver([&, &area = area, &then = then] {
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
        std::jthread taker([&, &area = area] {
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

namespace {

/// The first sample of a plane's memory.
const float* start(const Plane& plane)
{
    return plane.row(plane.area().y);
}

std::size_t bytesOf(const Plane& plane)
{
    return std::size_t(plane.stride()) * std::size_t(plane.height()) * sizeof(float);
}

} // namespace

// A plane for which no spare block fits takes one of another size: the head of a larger block, whose tail serves the
// next plane, or a smaller block grown, which keeps the samples that it had.
TEST(Plane, PlanesTakeSpareBlocksOfOtherSizes)
{
    const PlaneRecycling recycling;
    {
        const float* large = nullptr;
        std::size_t largeBytes = 0;
        {
            const Plane plane({0, 0, 1000, 1000});
            large = start(plane);
            largeBytes = bytesOf(plane);
        }
        const Plane head({5, -3, 300, 300});
        const Plane tail({0, 0, 500, 500});
        EXPECT_EQ(start(head), large);
        EXPECT_GE(start(tail), start(head) + bytesOf(head) / sizeof(float));
        EXPECT_LE(start(tail) + bytesOf(tail) / sizeof(float), large + largeBytes / sizeof(float));
    }
    // The largest spare block is the one written here, and smaller than the next plane needs.
    std::vector<float> written;
    {
        Plane plane({0, 0, 1000, 1000});
        for (int y = 0; y < plane.height(); ++y)
            for (int x = 0; x < plane.width(); ++x)
                plane.at(x, y) = float(y * 1000 + x);
        written.assign(start(plane), start(plane) + bytesOf(plane) / sizeof(float));
    }
    const Plane grown({0, 0, 1500, 1500});
    EXPECT_TRUE(std::equal(written.begin(), written.end(), start(grown)));
}

// However the sizes of planes vary, the spare blocks stay within a bound, and all of their memory goes back to the
// system once no thread recycles. Planes that are never written cost no memory, so that they may be large here.
TEST(Plane, SpareBlocksStayBoundedAndAreAllLetGo)
{
    const std::size_t before = Arvo::Imaging::planeBlockBytes();
    {
        const PlaneRecycling recycling;
        std::mt19937 random(7);
        std::deque<Plane> live;
        std::size_t liveBytes = 0, mostSpare = 0;
        for (int step = 0; step < 400; ++step) {
            if (live.size() == 3 || (!live.empty() && random() % 3 == 0)) {
                liveBytes -= bytesOf(live.front());
                live.pop_front();
            }
            const int width = 200 + int(random() % 3000), height = 100 + int(random() % 2000);
            live.emplace_back(Area{0, 0, width, height});
            liveBytes += bytesOf(live.back());
            mostSpare = std::max(mostSpare, Arvo::Imaging::planeBlockBytes() - before - liveBytes);
        }
        // One thread keeps blocks of some 50 MB for its next planes, the margins of the planes aside.
        EXPECT_LT(mostSpare, std::size_t(80) << 20);
    }
    EXPECT_EQ(Arvo::Imaging::planeBlockBytes(), before);
}

// Threads that make, write and let go of planes of many sizes at once never share a block: each finds in its planes
// what it wrote there.
TEST(Plane, ManyThreadsNeverShareABlock)
{
    const std::size_t before = Arvo::Imaging::planeBlockBytes();
    constexpr int kThreads = 8;
    std::atomic<int> wrong = 0;
    {
        std::vector<std::jthread> threads;
        for (int thread = 0; thread < kThreads; ++thread)
            threads.emplace_back([thread, &wrong] {
                const PlaneRecycling recycling;
                std::mt19937 random(thread);
                std::deque<std::pair<Plane, float>> live;
                const auto check = [&](const std::pair<Plane, float>& planeAndMark) {
                    const auto& [plane, mark] = planeAndMark;
                    const float* samples = start(plane);
                    if (std::any_of(samples, samples + bytesOf(plane) / sizeof(float),
                                    [mark = mark](float sample) { return sample != mark; }))
                        ++wrong;
                };
                for (int step = 0; step < 150; ++step) {
                    if (live.size() == 3 || (!live.empty() && random() % 2 == 0)) {
                        check(live.front());
                        live.pop_front();
                    }
                    const int width = 16 + int(random() % 900), height = 8 + int(random() % 700);
                    auto& [plane, mark] = live.emplace_back(Plane({0, 0, width, height}), float(thread * 1000 + step));
                    plane.fill(mark);
                }
                for (const auto& planeAndMark : live)
                    check(planeAndMark);
            });
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(Arvo::Imaging::planeBlockBytes(), before);
}

namespace {

std::size_t residentBytes()
{
    std::FILE* const statm = std::fopen("/proc/self/statm", "r");
    unsigned long size = 0, resident = 0;
    const bool read = statm && std::fscanf(statm, "%lu %lu", &size, &resident) == 2;
    if (statm)
        std::fclose(statm);
    return read ? std::size_t(resident) * std::size_t(sysconf(_SC_PAGESIZE)) : 0;
}

bool isMapped(const void* address)
{
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    return msync(reinterpret_cast<void*>(std::uintptr_t(address) / page * page), page, MS_ASYNC) == 0;
}

} // namespace

// Planes let go of together, on a thread that does not recycle, keep their memory until the last has gone, and then
// all of it goes back to the system: on more threads than there are planes, and on fewer.
TEST(Plane, PlanesReleasedTogetherGiveAllTheirMemoryBack)
{
    constexpr std::size_t kMiB = std::size_t(1) << 20;
    for (const int threads : {1, 3, 64}) {
        const std::size_t before = Arvo::Imaging::planeBlockBytes(), resident = residentBytes();
        std::vector<const float*> blocks;
        {
            const Arvo::Imaging::ReleasedTogether together(threads);
            std::vector<Plane> planes;
            for (int i = 0; i < 40; ++i) {
                Plane& plane = planes.emplace_back(Area{0, 0, 512, 512 + i});
                plane.fill(float(i));
                blocks.push_back(plane.row(0));
            }
            planes.clear();
            EXPECT_GT(residentBytes(), resident + 30 * kMiB) << threads;
            EXPECT_TRUE(std::ranges::all_of(blocks, isMapped)) << threads;
        }
        EXPECT_TRUE(std::ranges::none_of(blocks, isMapped)) << threads;
        EXPECT_LT(residentBytes(), resident + 4 * kMiB) << threads;
        EXPECT_EQ(Arvo::Imaging::planeBlockBytes(), before) << threads;
    }
}
