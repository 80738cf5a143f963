/*
 * Connects actions to receivers through the one shared CActionManager and watches when they run.
 * Blocks nest, so as many releases are needed as there were blocks. Of the actions triggered
 * meanwhile only the last runs, later, from the event loop.
 */
#include "utils/core/ActionManager.h"

#include <QAction>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace ARVO_Brisav4;

TEST(ActionManager, RunsAtOnceWhenFreeAndOnlyTheLastActionAfterABlock)
{
    QAction plain;
    QAction toggle;
    QAction plainReceiver;
    QAction toggleReceiver;
    toggle.setCheckable(true);
    toggleReceiver.setCheckable(true);
    const QSignalSpy plainRuns(&plainReceiver, &QAction::triggered);
    QSignalSpy toggleRuns(&toggleReceiver, &QAction::toggled);

    CActionManager& manager = CActionManager::instance();
    manager.registerAction(&plain, &plainReceiver, "trigger");
    manager.registerBoolAction(new CBoolActionProxy(&toggle), &toggleReceiver, "setChecked");
    manager.unBlockActions();
    plain.trigger();
    EXPECT_EQ(plainRuns.size(), 1);

    manager.blockActions();
    manager.blockActions();
    manager.unBlockActions();
    plain.trigger();
    toggle.trigger();
    // The check mark is held back until the action runs.
    EXPECT_FALSE(toggle.isChecked());
    manager.unBlockActions();
    EXPECT_TRUE(toggleRuns.isEmpty());

    ASSERT_TRUE(toggleRuns.wait(60'000));
    EXPECT_TRUE(toggle.isChecked() && toggleReceiver.isChecked());
    // Still the run from before the block: the toggle took the place of the waiting trigger.
    EXPECT_EQ(plainRuns.size(), 1);
}
