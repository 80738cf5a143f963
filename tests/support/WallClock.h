#pragma once

#include <chrono>

namespace TestSupport {

/// While it lives, this process's wall clock reads `shift` later (or earlier), as after the system's clock was set;
/// its monotonic clocks go on as they were. One at a time.
class WallClockShift
{
public:
    explicit WallClockShift(std::chrono::seconds shift);
    ~WallClockShift();

    WallClockShift(const WallClockShift&) = delete;
    WallClockShift& operator=(const WallClockShift&) = delete;
};

} // namespace TestSupport
