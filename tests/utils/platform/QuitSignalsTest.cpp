#include "utils/platform/QuitSignals.h"

#include "support/OwnProcess.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <csignal>

TEST(QuitSignals, TheFirstAsksToQuitAndTheNextEndsTheProcessAsItsDefaultWould)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The first is not served here: a process whose quit hangs still ends on the next one.
    EXPECT_EXIT(
        {
            const Platform::QuitSignals watcher;
            std::raise(SIGTERM);
            std::raise(SIGINT);
            std::_Exit(0);
        },
        testing::KilledBySignal(SIGINT), "");

    TestSupport::inOwnProcess([] {
        // As under nohup.
        std::signal(SIGHUP, SIG_IGN);
        const Platform::QuitSignals watcher;
        ASSERT_TRUE(watcher.isWatching());
        QSignalSpy requests(&watcher, &Platform::QuitSignals::quitRequested);
        std::raise(SIGHUP);
        std::raise(SIGTERM);
        ASSERT_TRUE(requests.wait());
        EXPECT_EQ(requests, QList<QVariantList>{{SIGTERM}});
        EXPECT_EQ(Platform::signalName(SIGTERM), "SIGTERM");
    });
}
