/*
 * Runs the linked tests in a sandbox that outlives RUN_ALL_TESTS.
 */
#include "support/Sandbox.h"

#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    const TestSupport::Sandbox sandbox;
    testing::InitGoogleMock(&argc, argv);
    TestSupport::isolateEachCase(sandbox);
    return RUN_ALL_TESTS();
}
