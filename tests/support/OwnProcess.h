#pragma once

#include "support/Sandbox.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace TestSupport {

/// Runs the checks in a new process of the test binary, started for this case alone, and fails when any of them
/// fails there. For a case that changes what a process keeps for good, such as the system's language, which Qt reads
/// once, or the end of the application's event loop; its fixture runs in both processes.
template <typename Checks>
void inOwnProcess(Checks checks)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            checks();
            std::fflush(nullptr);
            const int code = testing::Test::HasFailure() ? 1 : 0;
            removeSandbox();
            std::_Exit(code);
        },
        testing::ExitedWithCode(0), "");
}

} // namespace TestSupport
