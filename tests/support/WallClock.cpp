/*
 * Defines clock_gettime and gettimeofday for the whole process: the true time comes from a raw
 * system call, since the library functions of these names would lead back here, and a shared
 * offset is then added. WallClockShift sets that offset and clears it.
 */
#include "support/WallClock.h"

#include <atomic>

#include <sys/syscall.h>
#include <sys/time.h>
#include <time.h>
#include <unistd.h>

namespace {

std::atomic<long> shiftSeconds = 0;

bool isWallClock(clockid_t clock)
{
    // Monotonic clocks stay out, or running timeouts would jump with the shift.
    return clock == CLOCK_REALTIME || clock == CLOCK_REALTIME_COARSE;
}

} // namespace

// A program that links this file answers its libraries' calls of these, the C library's own included.

extern "C" int clock_gettime(clockid_t clock, struct timespec* time) noexcept
{
    const int result = int(::syscall(SYS_clock_gettime, clock, time));
    if (result == 0 && isWallClock(clock))
        time->tv_sec += shiftSeconds.load();
    return result;
}

extern "C" int gettimeofday(struct timeval* __restrict time, void* __restrict zone) noexcept
{
    const int result = int(::syscall(SYS_gettimeofday, time, zone));
    if (result == 0)
        time->tv_sec += shiftSeconds.load();
    return result;
}

namespace TestSupport {

WallClockShift::WallClockShift(std::chrono::seconds shift)
{
    shiftSeconds = long(shift.count());
}

WallClockShift::~WallClockShift()
{
    // Goes back to zero, not to an earlier shift, so two must not overlap.
    shiftSeconds = 0;
}

} // namespace TestSupport
