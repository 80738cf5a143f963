/*
 * Spreads indexed work over threads while the calling thread polls a monitor, and cuts areas into
 * tiles to suit the core count. parallelFor builds a Team, whose workers draw indices from one
 * shared counter until none is left or a stop is requested. An exception from the work, the
 * monitor or the start of a thread lands in the same slot, stops the rest, and is rethrown once
 * the workers have joined.
 */
#include "engine/correction/imaging/Parallel.h"

#include "engine/correction/imaging/Plane.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

#include <sched.h>

namespace Arvo::Imaging {
namespace {

constexpr std::chrono::milliseconds kMonitorInterval{10};
constexpr int kMinTileEdge = 192;
constexpr long kMostThreads = 1024;

/// What the threads of one parallelFor share.
class Team
{
public:
    using Work = std::function<void(int, const std::stop_token&)>;

    Team(int count, const Work& work)
        : m_count(count)
        , m_work(work)
    {}

    void run(const Monitor& monitor, int threads)
    {
        {
            // Leaving this block joins the workers, so m_failure can be read below without the
            // lock.
            std::vector<std::jthread> workers;
            guarded([&] {
                for (int i = std::min(std::max(threads, 1), m_count); i > 0; --i)
                    workers.emplace_back([this] { guarded([this] { takeWork(); }); });
                while (!waitForEnd())
                    monitor.advance(double(m_done) / m_count);
            });
        }
        if (m_failure)
            std::rethrow_exception(m_failure);
    }

private:
    void takeWork()
    {
        const PlaneRecycling recycling;
        // Workers claim indices one at a time, so a slow item holds up no others; an index claimed
        // after a stop is dropped.
        for (int index = m_next++; index < m_count && !m_stop.stop_requested(); index = m_next++) {
            m_work(index, m_stop.get_token());
            // Counting under the mutex keeps the last notification from falling between the
            // waiter's check and its sleep.
            const std::lock_guard lock(m_mutex);
            if (++m_done == m_count)
                m_ended.notify_one();
        }
    }

    bool waitForEnd()
    {
        std::unique_lock lock(m_mutex);
        return m_ended.wait_for(lock, kMonitorInterval, [this] { return m_done == m_count || m_failure; });
    }

    void guarded(const std::function<void()>& action)
    {
        try {
            action();
        } catch (...) {
            const std::lock_guard lock(m_mutex);
            // Later exceptions, such as those that the stop itself causes, don't replace the
            // first.
            if (!m_failure)
                m_failure = std::current_exception();
            m_stop.request_stop();
            m_ended.notify_one();
        }
    }

    const int m_count;
    const Work& m_work;
    std::atomic<int> m_next = 0;
    std::atomic<int> m_done = 0;
    std::stop_source m_stop;
    std::mutex m_mutex;
    std::condition_variable m_ended;
    std::exception_ptr m_failure;
};

} // namespace

void Monitor::advance(double fraction) const
{
    if (onProgress)
        onProgress(fraction);
    if (isCancelled && isCancelled())
        throw Cancelled();
}

Monitor Monitor::step(double from, double to) const
{
    // Cancelling still works through the plain copy. With a callback, step(0.5, 0.75) turns 0.5
    // into 0.625, and the cap absorbs rounding beyond `to`.
    if (!onProgress)
        return *this;
    return {isCancelled,
            [=, report = onProgress](double fraction) { report(std::min(from + fraction * (to - from), to)); }};
}

int coreCount()
{
    static const int forced = [] {
        const char* const text = std::getenv("ARVO_THREADS");
        char* end = nullptr;
        const long threads = text ? std::strtol(text, &end, 10) : 0;
        return end != text && *end == '\0' && threads >= 1 && threads <= kMostThreads ? int(threads) : 0;
    }();
    if (forced > 0)
        return forced;
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0)
        return CPU_COUNT(&allowed);
    return std::max(int(std::thread::hardware_concurrency()), 1);
}

void parallelFor(int count, const std::function<void(int, const std::stop_token&)>& work, const Monitor& monitor,
                 int threads)
{
    // A cancel already pending throws here, before any thread starts.
    monitor.advance(0);
    Team(count, work).run(monitor, threads);
    monitor.advance(1);
}

std::vector<Area> splitIntoTiles(const Area& area, int maxEdge)
{
    if (area.isEmpty())
        return {};
    int columns = ceilDiv(area.width, maxEdge);
    int rows = ceilDiv(area.height, maxEdge);
    // Cuts the longer tile edge further until there is a tile for each core or a cut would go
    // below kMinTileEdge: 1000 x 600 with maxEdge 512 and 8 cores goes from 2 x 2 to 4 x 2.
    for (const int cores = coreCount(); columns * rows < cores;) {
        const bool isWide = area.width / columns > area.height / rows;
        if ((isWide ? area.width / (columns + 1) : area.height / (rows + 1)) < kMinTileEdge)
            break;
        ++(isWide ? columns : rows);
    }

    // Neighbours compute their common edge alike, so tiles neither overlap nor leave gaps: 1000 in
    // 3 parts is cut at 333 and 666.
    const auto edge = [](int start, long length, int index, int parts) { return start + int(length * index / parts); };
    std::vector<Area> tiles;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            tiles.push_back(Area::fromEdges(
                edge(area.x, area.width, column, columns), edge(area.y, area.height, row, rows),
                edge(area.x, area.width, column + 1, columns), edge(area.y, area.height, row + 1, rows)));
        }
    }
    return tiles;
}

} // namespace Arvo::Imaging
