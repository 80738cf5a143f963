#include "engine/correction/imaging/Parallel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

TEST(Parallel, RunsOnTheThreadsItIsGivenWhateverTheCores)
{
    // As on a machine of more cores than this one may have; read at the first call.
    ASSERT_EQ(setenv("ARVO_THREADS", "15", 1), 0);
    ASSERT_EQ(Arvo::Imaging::coreCount(), 15);

    for (const int threads : {15, 1, 3, 8}) {
        SCOPED_TRACE(threads);
        constexpr int kCount = 60;
        std::mutex mutex;
        std::condition_variable changed;
        int running = 0;
        int most = 0;
        std::set<std::thread::id> workers;
        std::vector<int> calls(kCount);
        // Each call waits until as many run at once as may, so that a team of more threads would take work too.
        const auto work = [&](int index, const std::stop_token&) {
            std::unique_lock lock(mutex);
            ++calls[std::size_t(index)];
            workers.insert(std::this_thread::get_id());
            most = std::max(most, ++running);
            changed.notify_all();
            changed.wait_for(lock, 60s, [&] { return most >= threads; });
            --running;
        };
        if (threads == Arvo::Imaging::coreCount())
            Arvo::Imaging::parallelFor(kCount, work);
        else
            Arvo::Imaging::parallelFor(kCount, work, {}, threads);

        EXPECT_EQ(most, threads);
        EXPECT_LE(int(workers.size()), threads);
        EXPECT_EQ(std::ranges::count(calls, 1), kCount);
    }
}
