/*
 * Lets a test play a processing run by hand: the getters return public fields that the test sets
 * directly, except the progress, which is fixed at 0, so no processing takes place.
 */
#pragma once

#include "app/controls/IProcessingRun.h"

struct FakeRun : IProcessingRun
{
    bool isProcessingInprogress() const override { return running; }
    bool isPaused() const override { return paused; }
    double currentProgress() const override { return 0; }
    qsizetype succeededCount() const override { return succeeded; }
    qsizetype failedCount() const override { return failed; }
    qsizetype remainingItemsCount() const override { return remaining; }
    Outcome outcome() const override { return ended; }

    bool running = false;
    bool paused = false;
    int succeeded = 0;
    int failed = 0;
    int remaining = 0;
    Outcome ended;
};
