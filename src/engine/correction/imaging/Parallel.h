#pragma once

#include "engine/correction/imaging/Area.h"

#include <exception>
#include <functional>
#include <stop_token>
#include <vector>

namespace Arvo::Imaging {

/// Unwinds work that is no longer wanted.
struct Cancelled : std::exception
{
    const char* what() const noexcept override { return "The operation was cancelled"; }
};

inline void throwIfStopped(const std::stop_token& stop)
{
    if (stop.stop_requested())
        throw Cancelled();
}

/// Whoever waits for a piece of work. Both functions are optional, and are called only on the thread that started it.
struct Monitor
{
    std::function<bool()> isCancelled;
    std::function<void(double fraction)> onProgress;

    /// Reports the completed fraction; throws Cancelled when the work is no longer wanted.
    void advance(double fraction) const;

    /// The monitor of a step that takes this one from `from` to `to`.
    Monitor step(double from, double to) const;
};

/// The cores that this process may run on, and so the threads of parallelFor. The environment variable ARVO_THREADS,
/// from 1 to 1024, read once, sets another count: to measure how the work scales on a machine of that many cores.
int coreCount();

/// Calls `work` once for each index below `count`, on all cores or on `threads` of them, while the calling thread
/// serves the monitor. The first exception, or a cancel, stops the others, and is thrown once all have ended.
void parallelFor(int count, const std::function<void(int index, const std::stop_token& stop)>& work,
                 const Monitor& monitor = {}, int threads = coreCount());

/// Splits an area into tiles of nearly equal size, none with an edge above `maxEdge`, and enough for all cores.
std::vector<Area> splitIntoTiles(const Area& area, int maxEdge);

} // namespace Arvo::Imaging
