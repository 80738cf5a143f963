/*
 * Drives the bottom bar through a run without processing anything: the tests emit the manager's
 * signals by hand, press the bar's real buttons, and read back its status, its texts and the
 * signals it sends. A run is announced with setProgressData(), goes through startItem() and
 * progress signals, and closes with endRun(). The last two tests build their own bar with the
 * application's look and check widths, since texts that fit in one language or window size may be
 * cut in another.
 */
#include "app/window/BottomToolBar.h"

#include "app/controls/ProgressWidgetProcessBase.h"
#include "app/processing/IProcessManager.h"
#include "support/Languages.h"
#include "support/Look.h"
#include "support/Modal.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gmock/gmock.h>

using TestSupport::clickButton;

namespace {

/// Only its signals matter, which the tests emit.
struct ScriptedManager : IProcessManager
{
    // The answers stay constant even during a run, so what the bar shows of it has to come from
    // the signals and from setProgressData().
    bool isProcessingInprogress() const override { return false; }
    bool isPaused() const override { return false; }
    double currentProgress() const override { return 0; }
    qsizetype succeededCount() const override { return 0; }
    qsizetype failedCount() const override { return 0; }
    qsizetype remainingItemsCount() const override { return 0; }
    Outcome outcome() const override { return {}; }
    CDbManager* dbManager() const override { return nullptr; }
    void cancelOptimizing() override {}
    void pauseOptimizing() override {}
    void resumeOptimizing() override {}
    void cancelCurrentOptimizing() override {}
};

/// Counts the layout requests that reach any object of the thread while it lives.
class LayoutRequests : public QObject
{
public:
    // Installed on the application object, the filter sees events before their receivers do.
    // QObject's destructor takes it off again.
    LayoutRequests() { QCoreApplication::instance()->installEventFilter(this); }

    /// Delivers those that are posted and tells whether there were none: a widget whose least size changes posts one
    /// for its parent, whose layout may change the least size of the next, so the layouts are settled only then.
    bool noneLeft()
    {
        // Reset first, so the answer concerns this pass alone: a call that delivers a request
        // returns false, and a later one that finds nothing returns true. It is therefore meant to
        // be called repeatedly.
        m_count = 0;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        return m_count == 0;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        m_count += event->type() == QEvent::LayoutRequest ? 1 : 0;
        // Returning true would swallow the request, and the layout under test would not be
        // updated.
        return false;
    }

private:
    int m_count = 0;
};

class BottomBar : public testing::Test
{
protected:
    BottomBar()
    {
        // The tests of this fixture begin with a batch that is announced but has no photo started
        // yet.
        bar.follow(manager);
        bar.setProgressData(3, 10);
        bar.show();
    }

    void startItem()
    {
        // Both signals are sent for every photo, so the bar must not take a repeated
        // processingStarted() for a new run and start counting afresh.
        emit manager.processingStarted();
        emit manager.optimizingStarted();
    }

    void endRun()
    {
        emit manager.optimizingFinished();
        emit manager.processingFinished();
    }

    void clickCancel()
    {
        clickButton(bar, "pbCancelButton");
        // Lets work that the click has posted to the event loop run before the status is read.
        QCoreApplication::processEvents();
    }

    ProgressWidgetProcessBase* progress() const
    {
        auto* widget = bar.findChild<ProgressWidgetProcessBase*>();
        // A hidden widget counts as none, so callers learn whether progress is on show, not
        // whether the widget exists.
        return widget && widget->isVisible() ? widget : nullptr;
    }

    QString statusText() const { return bar.findChild<QLabel*>("lbProgressLabel")->text(); }

    // Declared before the bar, so the manager is still alive when the bar that follows it is
    // destroyed.
    ScriptedManager manager;
    BottomToolBar bar;
};

} // namespace

TEST_F(BottomBar, KeepsCountingAcrossItemsAndPausesAndClearsAfterTheEnd)
{
    startItem();
    emit manager.optimizingProgressChanged(1, 3, 0.5, 0);
    // One photo is written and none failed, so the one in work is 1 + 0 + 1 = 2.
    startItem();
    EXPECT_EQ(statusText(), "Optimizing 2 of 3");

    clickButton(bar, "pbPauseButton");
    EXPECT_EQ(statusText(), "Processing paused");
    // Data set during the pause must not disturb the paused run, which still reads 2 of 3 once
    // resumed.
    bar.setProgressData(7, 1);
    clickButton(bar, "pbResumeButton");
    // The click merely asks. The bar stays paused until the manager confirms with
    // optimizingResumed().
    EXPECT_EQ(bar.status(), BottomToolBar::Paused);
    emit manager.optimizingResumed();
    EXPECT_EQ(statusText(), "Optimizing 2 of 3");

    emit manager.optimizingProgressChanged(3, 3, 1, 0);
    endRun();
    EXPECT_EQ(bar.status(), BottomToolBar::Finished);
    EXPECT_EQ(statusText(), "Optimized 3 of 3");
    EXPECT_TRUE(progress());
    // The minute is the longest wait before the test fails, not the time the bar is expected to
    // stay.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !progress(); }, 60'000));
}

TEST_F(BottomBar, ThePhotoInWorkComesAfterThoseThatFailedButOnlyTheWrittenAreCountedAtTheEnd)
{
    startItem();
    emit manager.optimizingError("/card/a.nef", ImageSaveResult::eGeneralProcessingError);
    emit manager.optimizingProgressChanged(0, 3, 1.0 / 3, 1);
    startItem();
    // With none written and one failed, the photo in work is 0 + 1 + 1 = 2. At the end the failed
    // one drops out of the count, which leaves 2 of 3.
    emit manager.optimizingProgressChanged(0, 3, 0.5, 1);
    EXPECT_EQ(statusText(), "Optimizing 2 of 3");

    emit manager.optimizingProgressChanged(2, 3, 1, 1);
    endRun();
    EXPECT_EQ(statusText(), "Optimized 2 of 3");
}

TEST_F(BottomBar, ACancelNeedsItsConfirmationAndClearsAtOnce)
{
    const QSignalSpy cancelled(&bar, &BottomToolBar::cancelOptimizing);
    bool confirmed = false;
    // Captured by reference, so the same callback refuses the first click and accepts the second;
    // one cancelOptimizing signal results from the two.
    bar.setCancelCallback([&] { return confirmed; });
    startItem();

    clickCancel();
    EXPECT_EQ(bar.status(), BottomToolBar::Processing);
    confirmed = true;
    clickCancel();
    EXPECT_EQ(bar.status(), BottomToolBar::CancelRequested);
    EXPECT_EQ(cancelled.size(), 1);

    endRun();
    EXPECT_EQ(bar.status(), BottomToolBar::Cancelled);
    EXPECT_FALSE(progress());
}

TEST_F(BottomBar, ABatchWhoseSaverHasNotAnsweredYetCanBeCancelled)
{
    const QSignalSpy cancelled(&bar, &BottomToolBar::cancelOptimizing);
    bar.setCancelCallback([] { return true; });

    // No photo has been started here: the announced batch alone must already offer the button.
    auto* cancel = bar.findChild<QPushButton*>("pbCancelButton");
    ASSERT_TRUE(cancel);
    EXPECT_TRUE(cancel->isVisible());
    clickCancel();
    EXPECT_EQ(bar.status(), BottomToolBar::CancelRequested);
    EXPECT_EQ(cancelled.size(), 1);

    endRun();
    EXPECT_EQ(bar.status(), BottomToolBar::Cancelled);
}

TEST_F(BottomBar, ARunThatEndsDuringTheConfirmationIsNotCancelled)
{
    const QSignalSpy cancelled(&bar, &BottomToolBar::cancelOptimizing);
    // The run ends inside the callback, as it can while a question is open. The yes then comes too
    // late, so the bar has to look at its state again after the callback returns.
    bar.setCancelCallback([this] {
        endRun();
        return true;
    });
    startItem();

    clickCancel();

    EXPECT_EQ(bar.status(), BottomToolBar::Finished);
    EXPECT_TRUE(cancelled.isEmpty());
}

TEST_F(BottomBar, ErrorsStayUntilSeenAndTheWidgetOutlivesItsOwnSignal)
{
    startItem();
    // Two formats of one photo.
    emit manager.optimizingError("/card/a.nef", ImageSaveResult::eGeneralProcessingError);
    emit manager.optimizingError("/card/a.nef", ImageSaveResult::eGeneralProcessingError);
    // The list is seen during the run, and another photo fails afterwards.
    progress()->onErrorPopupShown();
    emit manager.optimizingError("/card/b.nef", ImageSaveResult::eGeneralProcessingError);
    // No callback is set in this test, so the click leaves the run alone and it ends as finished.
    clickCancel();
    endRun();
    EXPECT_EQ(bar.status(), BottomToolBar::Finished);

    // Longer than a run without errors is shown.
    EXPECT_FALSE(QTest::qWaitFor([this] { return !progress(); }, 5500));
    const QPointer<ProgressWidgetProcessBase> widget = progress();
    ASSERT_TRUE(widget);
    // Two errors of a.nef make one entry, and having seen the list during the run removed nothing
    // from it.
    EXPECT_THAT(widget->errors().errors().values(), testing::ElementsAre("b.nef", "a.nef"));

    // The QPointer turns null when its widget is deleted. It must still be set after this call, as
    // a widget deleted within its own signal would go on running on freed memory.
    widget->onErrorPopupShown();
    EXPECT_TRUE(widget);
    EXPECT_FALSE(progress());
}

TEST_F(BottomBar, TheQueueButtonIsUpAgainForTheNextBatch)
{
    const QSignalSpy shown(&bar, &BottomToolBar::showProcessingQueue);
    startItem();
    clickButton(bar, "pbQueueButton");
    endRun();
    bar.setProgressData(1, 1);
    EXPECT_EQ(bar.findChild<QPushButton*>("pbQueueButton")->text(), "Show Queue");
    clickButton(bar, "pbQueueButton");

    // The click shows the queue, the bar itself takes that back before the next batch, and the
    // second click shows it again. A button left down would have sent false at that click.
    EXPECT_THAT(shown, testing::ElementsAre(QVariantList{true}, QVariantList{false}, QVariantList{true}));
}

TEST(BottomBarLook, ARunningBatchLeavesTheButtonsTheirWholeText)
{
    TestSupport::applyApplicationLook();
    ScriptedManager manager;
    BottomToolBar bar;
    bar.follow(manager);
    bar.setProgressData(10, 10);
    emit manager.processingStarted();
    emit manager.optimizingStarted();
    bar.show();
    // As narrow as the bar lets itself be, as on a screen scaled to a width of about a thousand pixels.
    bar.resize(bar.minimumSizeHint().width(), bar.height());
    QCoreApplication::processEvents();

    for (const char* name : {"pbProcessWithPreview", "pbProcessButton"}) {
        const auto* button = bar.findChild<QPushButton*>(name);
        // A button narrower than its size hint would cut its text.
        EXPECT_GE(button->width(), button->sizeHint().width()) << name;
    }
}

// At twice the size a German run read "…ierung: 3 von 4" and "Noch etwa 10 Seku…": the status had lost what runs.
TEST(BottomBarLook, ARunningBatchFitsAScreenAtTwiceTheSizeWithItsTextsWholeAndGivesUpTheGapFirst)
{
    // 1600 pixels at twice the size, as 144 dots an inch give.
    constexpr int kScreenWidth = 800;
    constexpr int kNarrowWindow = 600;
    TestSupport::applyApplicationLook();
    for (const uint language : {LanguageId::English, LanguageId::German, LanguageId::French}) {
        // Switched before the bar is built, so that its texts are made in that language.
        TestSupport::switchLanguage(language);
        ScriptedManager manager;
        // As in the main window, whose least size follows the bar's.
        QWidget window;
        auto* bar = new BottomToolBar(&window);
        (new QHBoxLayout(&window))->addWidget(bar);
        window.layout()->setContentsMargins({});
        bar->follow(manager);
        bar->setProgressData(29, 10);
        emit manager.processingStarted();
        emit manager.optimizingStarted();
        emit manager.optimizingError("/card/a.nef", ImageSaveResult::eGeneralProcessingError);
        // The photo in work is 15 + 1 + 1 = 17 of 29, and the error before it brings up the error
        // label, which has to find room too.
        emit manager.optimizingProgressChanged(15, 29, 0.5, 1);
        window.resize(1600, 52);
        window.show();
        const auto* status = bar->findChild<QLabel*>("lbProgressLabel");
        const auto* time = bar->findChild<QLabel*>("lbRemainingTime");
        const auto* link = bar->findChild<QLabel*>("lbErrorLabel");
        const auto* line = bar->findChild<QWidget*>("progressWidget");
        const auto* queueButton = bar->findChild<QPushButton*>("pbQueueButton");
        // The remaining time appears with a delay, and its width can be measured only once there
        // is a text.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !time->text().isEmpty(); }));
        LayoutRequests layoutRequests;
        // A failed wait leaves just this lambda. The failure is recorded and the test carries on.
        const auto settle = [&] { ASSERT_TRUE(QTest::qWaitFor([&] { return layoutRequests.noneLeft(); })); };
        const auto resize = [&](int width) {
            window.resize(width, window.height());
            // The texts' least sizes go up through a posted layout request for each widget that holds them.
            settle();
            window.grab();
        };
        // The labels may sit in nested widgets, so their places are mapped to the bar before they
        // are compared.
        const auto place = [bar](const QWidget* widget) { return QRect(widget->mapTo(bar, QPoint()), widget->size()); };
        settle();
        // Measured while the window is wide, as the reference for texts that are not cut.
        const std::pair wholeTexts(status->sizeHint().width(), time->sizeHint().width());
        const int whole = bar->layout()->minimumSize().width();

        EXPECT_LE(window.minimumSizeHint().width(), kScreenWidth) << language;
        resize(whole);
        EXPECT_EQ(std::pair(status->width(), time->width()), wholeTexts) << language;
        EXPECT_FALSE(queueButton->text().isEmpty());
        EXPECT_TRUE(status->toolTip().isEmpty());

        resize(kScreenWidth);
        TestSupport::saveScreenshot(window, QString("bottom-bar-800-%1").arg(language));
        // The queue button is the first to give way: its text goes and a tooltip takes its place,
        // while status and time keep their full widths.
        EXPECT_EQ(queueButton->text(), "");
        EXPECT_FALSE(queueButton->toolTip().isEmpty());
        EXPECT_EQ(std::pair(status->width(), time->width()), wholeTexts) << language;
        EXPECT_EQ(status->toolTip() + time->toolTip(), "") << language;
        EXPECT_GE(link->width(), link->sizeHint().width()) << language;
        const QRect texts[] = {place(status), place(time), place(link), place(line)};
        for (const QRect& text : texts) {
            EXPECT_TRUE(bar->rect().contains(text)) << language;
            // Every rectangle meets itself, so a count of 1 means that it overlaps none of the
            // others.
            EXPECT_EQ(std::ranges::count_if(texts, [&](const QRect& other) { return other.intersects(text); }), 1)
                << language;
        }

        resize(kNarrowWindow);
        // At 600 pixels the status gets less width than its text needs, so the tooltip has to
        // carry that text, including the total of 29 at its end.
        EXPECT_LT(status->width(), wholeTexts.first) << language;
        EXPECT_EQ(status->toolTip(), status->text()) << language;
        EXPECT_THAT(status->text().toStdString(), testing::EndsWith("29"));
    }
    // The language outlives this test, and others compare English texts.
    TestSupport::switchLanguage(LanguageId::English);
}
