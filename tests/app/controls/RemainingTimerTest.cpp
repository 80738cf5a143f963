/*
 * Checks how the remaining time is measured, blended with an estimate and put into words. The
 * clock is a number that the tests set, so nothing waits and the results are exact.
 */
#include "app/controls/RemainingTimer.h"

#include <gtest/gtest.h>

namespace {

struct RemainingTimer : testing::Test
{
    qint64 remainingAt(qint64 time, double percent)
    {
        now = time;
        timer.setProgress(percent);
        return timer.remainingMsecs();
    }

    qint64 now = 0;
    CRemainingTimer timer{[this] { return now; }};
};

} // namespace

TEST_F(RemainingTimer, SmoothsTheMeasuredRate)
{
    EXPECT_EQ(remainingAt(0, 10), 0);
    timer.start(0);
    // Ten seconds for 25 percent leave 30 for the other 75.
    EXPECT_EQ(remainingAt(10000, 25), 30000);
    timer.start(0);
    // The new rate of 20000 / 40 = 500 ms a percent weighs two thirds, the old 10000 / 25 = 400
    // one third: about 466.7 for each of the 60 percent left. Progress beyond 100 gives 0, not a
    // negative time.
    EXPECT_EQ(remainingAt(20000, 40), 28000);
    EXPECT_EQ(remainingAt(21000, 150), 0);
}

TEST_F(RemainingTimer, MeasuresOnlyTheProgressSinceAResume)
{
    timer.start(80);
    // Nothing has been gained since the start at 80 percent, so there is no rate yet and the
    // result is 0.
    EXPECT_EQ(remainingAt(500, 80), 0);
    EXPECT_EQ(remainingAt(10000, 90), 10000);

    // The run doubles: 110 of its 200 seconds remain, and the old rate still weighs a third.
    EXPECT_EQ(remainingAt(10000, 45), 91667);
}

TEST_F(RemainingTimer, BlendsFromTheEstimateToTheMeasurement)
{
    // The results fit a weight that moves evenly from the second argument to the first, over the
    // second argument's length or 30000, whichever is shorter: 15000 of 30000 and 5000 of 10000
    // are both halfway.
    EXPECT_EQ(CRemainingTimer::smoothEstimate(20000, 60000, 15000), 40000);
    EXPECT_EQ(CRemainingTimer::smoothEstimate(20000, 60000, 30000), 20000);
    EXPECT_EQ(CRemainingTimer::smoothEstimate(20000, 10000, 5000), 15000);
    EXPECT_EQ(CRemainingTimer::smoothEstimate(20000, 0, 0), 20000);
}

TEST_F(RemainingTimer, WordsTheTime)
{
    // Values sit at the rounding limits: 59500 rounds to 60 seconds and is worded as a minute,
    // 3570000 to 60 minutes and is worded as an hour.
    const std::pair<qint64, const char*> cases[] = {
        {-1, ""},
        {1499, "About 1 second remaining"},
        {1500, "About 2 seconds remaining"},
        {59500, "About 1 minute remaining"},
        {90000, "About 2 minutes remaining"},
        {3570000, "About 1 hour remaining"},
        {5400000, "Less than 2 hours remaining"},
        {7200000, "About 2 hours remaining"},
    };
    for (const auto& [msecs, text] : cases)
        EXPECT_EQ(CRemainingTimer::remainingTimeText(msecs), text) << msecs;
}
