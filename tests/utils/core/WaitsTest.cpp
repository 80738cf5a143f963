/*
 * Drives event-loop waits from zero-delay timers, which fire once the wait under test runs its
 * loop, and checks what ends each wait and which input gets through.
 */
#include "utils/core/Waits.h"
#include "utils/core/ExcludeUserInput.h"
#include "utils/core/OperationCompletionWaiter.h"

#include <QAction>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace ARVO_Brisav4;

TEST(Waits, UserInputIsSwallowedOnlyDuringAWaitThatAsksForIt)
{
    QPushButton button;
    button.show();
    // The excluding pass has to come first: its close is swallowed as well, which leaves the
    // button open for the second pass.
    for (const bool exclude : {true, false}) {
        const QSignalSpy clicks(&button, &QPushButton::clicked);
        QAtomicInt done;
        QTimer::singleShot(0, [&] {
            QTest::keyClick(&button, Qt::Key_Space);
            button.close();
            done = 1;
        });
        waitNonBlockingAtomicIntValue(done, 1, exclude);
        EXPECT_EQ(clicks.isEmpty(), exclude);
        EXPECT_EQ(button.isVisible(), exclude);
    }
}

TEST(Waits, TheInputBlockingLoopEndsAsItIsTold)
{
    CExcludeUserInpuEventLoop loop;
    EXPECT_EQ(loop.exec(1), 0);
    QTimer::singleShot(0, [&] {
        // Qt answers -1 to exec on a loop that is already running. The outer exec goes on until
        // failedQuit ends it with 1.
        EXPECT_EQ(loop.exec(), -1);
        loop.failedQuit();
    });
    EXPECT_EQ(loop.exec(), 1);
}

TEST(Waits, TheWaiterCatchesASignalBeforeOrDuringTheWait)
{
    QAction action;
    action.setCheckable(true);
    for (const bool blocked : {true, false}) {
        COperationCompletionWaiter early(&action, &QAction::triggered, blocked);
        action.trigger();
        // The signal has already fired, so this returns only because the waiter remembered it.
        early.startWaiting();

        COperationCompletionWaiterWithResult late(&action, SIGNAL(triggered(bool)), blocked);
        QTimer::singleShot(0, &action, [&] { emit action.triggered(blocked); });
        late.startWaiting();
        // Success follows the bool that the signal carried.
        EXPECT_EQ(late.isOperationSuccess(), blocked);
    }
}
