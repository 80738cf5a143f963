/*
 * Opens messages, button hints, help balloons, the busy indicator and the fading caption in a real
 * active window and checks what is visible, where it stands and what it says. The fixture shows a
 * window of 400 by 300 pixels and hands it to the shared alerter, so messages are looked up among
 * the children of that window. Balloons are opened by a hover event sent straight to their anchor
 * and then found as the active popup of the application. Waits poll a condition for up to 60
 * seconds and go on as soon as it holds.
 */
#include "app/controls/FakeRun.h"
#include "app/controls/HelpToolTip.h"
#include "app/controls/PopupAlerter.h"
#include "app/controls/PopupAlerterActions.h"
#include "app/controls/PopupMessage.h"
#include "app/controls/ProgressPainter.h"
#include "app/controls/ToolTipAction.h"
#include "app/controls/ToolTipActions.h"
#include "support/LogCapture.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

using namespace ARVO_Brisav4;

namespace {

// Searches the whole tree below the window and skips hidden labels, so a message that was
// dismissed or replaced does not count even if its widget still exists.
QStringList shownMessages(const QWidget& window)
{
    QStringList texts;
    for (const auto* label : window.findChildren<QLabel*>("popupMessageLabel")) {
        if (label->isVisible())
            texts << label->text();
    }
    return texts;
}

struct Browser : IBrowserSelection
{
    bool hasItems() const override { return true; }
    bool hasSelection() const override { return selected; }
    bool canRevealSelection() const override { return true; }

    bool selected = false;
};

struct Popups : testing::Test
{
    Popups()
    {
        window->resize(400, 300);
        window->show();
        window->activateWindow();
        // A window becomes active only after the platform has answered, hence the wait. It is an
        // EXPECT because the fatal ASSERT macros of gtest return from the function and cannot be
        // used in a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get(), 60000));
        alerter.setUIWidgetForPopupMessages(window.get());
    }

    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    // The alerter is one instance for the process and outlives the fixture, so the constructor has
    // to point it at the new window before a test shows a message.
    CPopupAlerter& alerter = CPopupAlerter::instance();
};

} // namespace

TEST_F(Popups, OneMessageAtATimeUntilAClickOrItsTimeIsUp)
{
    // With a time this long neither message can expire during the test, so A can only vanish
    // because B replaced it, and B only because of the click.
    alerter.showMessage("A", 600000);
    alerter.showMessage("B", 600000);
    EXPECT_EQ(shownMessages(*window), QStringList{"B"});
    // The widget of A may still be among the children, so the last one, which is the newest, gets
    // the click.
    QTest::mouseClick(window->findChildren<CPopupMessageWidget*>().last(), Qt::LeftButton);
    EXPECT_TRUE(shownMessages(*window).isEmpty());

    alerter.showMessage("C", 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownMessages(*window).isEmpty(); }, 60000));
}

TEST_F(Popups, AMessageOutlivesItsWindow)
{
    const TestSupport::LogCapture log;
    alerter.showMessage("A", 600000);
    CPopupMessage fading("B");
    fading.show();
    // The window is deleted from the event loop while hide(true) is still fading the message, not
    // before the fade starts. The log line checked below shows that the animation went on without
    // its widget.
    QTimer::singleShot(0, [&] { window.reset(); });
    fading.hide(true);
    EXPECT_TRUE(log.contains("CPopupMessage::onAnimationValueChanged: ASSERT_M_RETURN m_widget"));
    // Neither a new message nor the one that lost its window may create a widget now. The check
    // that follows covers the whole application, so a stray top-level widget would fail it too.
    alerter.showMessage("C", 1);
    fading.show();
    EXPECT_TRUE(QApplication::allWidgets().isEmpty());
}

TEST_F(Popups, AButtonHintSaysWhyItCannotAct)
{
    FakeRun run;
    Browser browser;
    QPushButton button(window.get());
    auto* action = new CDeleteButtonPopupAlerterAction(&button, run);
    action->setQueueBrowserWidget(&browser);
    // Clicks the button and returns the text of the visible messages, or an empty string if the
    // click led to none.
    const auto hint = [&] {
        QTest::mouseClick(&button, Qt::LeftButton);
        return shownMessages(*window).join("");
    };

    EXPECT_EQ(hint(), "Please select files to delete");
    browser.selected = true;
    // The empty result also requires that the message of the previous click is gone.
    EXPECT_EQ(hint(), "");
    EXPECT_EQ(action->currentTooltipText(), "Delete selected files");
    // The selection is still there, so this hint shows that a run in progress is enough to block
    // the action.
    run.running = true;
    EXPECT_EQ(hint(), "Please wait until all files are processed");
}

TEST_F(Popups, OneHelpBalloonAtATimeEvenWhenTheOpenOneIsDeleted)
{
    QWidget first(window.get());
    QWidget second(window.get());
    // Held by pointer so that the test can delete this tip while its balloon is open.
    auto firstTip =
        std::make_unique<HelpToolTip>(&first, window.get(), new DestinationFolderToolTipAction("/a", &first));
    const HelpToolTip secondTip(&second, window.get(), new DestinationFolderToolTipAction("/<b>", &second));
    // Returns the text of whichever balloon is open after the hover, which need not belong to the
    // anchor that was hovered.
    const auto hover = [](QWidget& anchor) {
        QHoverEvent event(QEvent::HoverEnter, QPointF(), QPointF(), QPointF());
        QApplication::sendEvent(&anchor, &event);
        const QWidget* balloon = QApplication::activePopupWidget();
        return balloon ? balloon->findChild<QLabel*>()->text() : QString();
    };

    EXPECT_TRUE(hover(first).contains(">/a<"));
    // The balloon of the first anchor is still open, so hovering the second opens nothing and the
    // text is still that of "/a". Deleting the first tip must free the place for the second.
    EXPECT_TRUE(hover(second).contains(">/a<"));
    firstTip.reset();
    EXPECT_TRUE(hover(second).contains("/&lt;b&gt;"));
    // Return does more than close the balloon: the next hover over the same anchor finds none.
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Return);
    EXPECT_EQ(hover(second), "");
}

TEST_F(Popups, AHelpBalloonClosesAsThePointerLeavesItsAnchorForItsText)
{
    QWidget anchor(window.get());
    const HelpToolTip tip(&anchor, window.get(), new DestinationFolderToolTipAction("/photos/2026", &anchor));
    QHoverEvent hover(QEvent::HoverEnter, QPointF(), QPointF(), QPointF());
    QApplication::sendEvent(&anchor, &hover);
    const QWidget* balloon = QApplication::activePopupWidget();
    ASSERT_TRUE(balloon);

    auto* text = balloon->findChild<QLabel*>();
    // The text lies in the balloon and not in the anchor, so moving the pointer onto it counts as
    // leaving the anchor.
    QTest::mouseMove(text, text->rect().center());
    EXPECT_FALSE(balloon->isVisible());
}

TEST_F(Popups, APathTooLongForTheScreenWrapsInABalloonWithinIt)
{
    // The first path has 420 characters but a slash after each folder, where it can break. The
    // second has a single name of 200 characters, which has to be broken inside the name to fit.
    const QString paths[] = {'/' + QStringList(60, "folder").join('/'), "/photos/" + QString(200, 'x') + "/2026"};
    for (const QString& path : paths) {
        QWidget anchor(window.get());
        const HelpToolTip tip(&anchor, window.get(), new DestinationFolderToolTipAction(path, &anchor));
        QHoverEvent event(QEvent::HoverEnter, QPointF(), QPointF(), QPointF());
        QApplication::sendEvent(&anchor, &event);
        const QWidget* balloon = QApplication::activePopupWidget();
        ASSERT_TRUE(balloon);

        EXPECT_TRUE(anchor.screen()->availableGeometry().contains(balloon->frameGeometry()))
            << balloon->frameGeometry().width() << " of " << anchor.screen()->availableGeometry().width();
        const auto* label = balloon->findChild<QLabel*>();
        // At least two lines high means that the text did wrap. The next check requires the widest
        // unbreakable piece to fit into the label, otherwise its end would be cut off.
        EXPECT_GE(label->height(), 2 * label->fontMetrics().height());
        EXPECT_LE(label->minimumSizeHint().width(), label->width());
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    }
}

// As on a screen 900 pixels high at twice the size: the text is taller than the screen at the usual width.
TEST_F(Popups, AHelpBalloonWidensOnAShortScreenRatherThanCutItsText)
{
    struct LongHelp : ToolTipAction
    {
        using ToolTipAction::ToolTipAction;
        QWidget* createContent() override
        {
            // 150 sentences of 20 characters each, 3000 in all.
            return createLabel(HelpToolTip::formatParagraph(QString("A sentence of help. ").repeated(150)));
        }
    };
    QWidget anchor(window.get());
    const HelpToolTip tip(&anchor, window.get(), new LongHelp(&anchor));
    QHoverEvent hover(QEvent::HoverEnter, QPointF(), QPointF(), QPointF());
    QApplication::sendEvent(&anchor, &hover);

    const QWidget* balloon = QApplication::activePopupWidget();
    ASSERT_TRUE(balloon);
    const QRect screen = balloon->screen()->availableGeometry();
    // A precondition of the test: if the text fitted the screen at 260 pixels, the balloon would
    // have no reason to widen and the checks below would prove nothing.
    ASSERT_GT(balloon->findChild<QLabel*>()->heightForWidth(260), screen.height());
    EXPECT_TRUE(screen.contains(balloon->geometry()));
    const auto* label = balloon->findChild<QLabel*>();
    EXPECT_GE(label->height(), label->heightForWidth(label->width()));
    // Maps the lower right corner of the label into the balloon, since a label that is high enough
    // for its text could still be clipped by the balloon around it.
    EXPECT_LE(label->mapTo(balloon, QPoint(label->width(), label->height())).y(), balloon->height());
    EXPECT_LE(label->mapTo(balloon, QPoint(label->width(), label->height())).x(), balloon->width());
}

TEST_F(Popups, TheBusyIndicatorSurvivesARestartAndSkipsShortWork)
{
    ProgressPainter restarted(window.get(), window.get());
    ProgressPainter brief(window.get(), window.get());
    // A stop just before a start must not cancel that start, while a stop just after one must.
    // Both painters are driven in the same turn of the event loop, so the second never gets time
    // to appear.
    restarted.onStopProgress();
    restarted.onStartProgress();
    brief.onStartProgress();
    brief.onStopProgress();

    ASSERT_TRUE(QTest::qWaitFor([&] { return restarted.isVisible(); }, 60000));
    EXPECT_FALSE(brief.isVisible());
    // Centred in the 400 pixels of the fixture's window: a painter 40 wide would start at x = 180.
    EXPECT_EQ(restarted.pos(), QPoint((400 - restarted.width()) / 2, 174));
}

TEST_F(Popups, ANewCaptionEndsTheFade)
{
    ComparisonModePainter caption(window.get(), window.get());
    caption.showCaption("Before");
    caption.startHiding();
    // 0.79 is the opacity of a caption at rest, so a lower value proves that the fade is under way
    // when the new caption arrives.
    ASSERT_TRUE(QTest::qWaitFor([&] { return caption.opacity() < 0.79; }, 60000));
    caption.showCaption(QString(200, 'x'));
    EXPECT_EQ(caption.opacity(), 0.79);
    // The 200 characters are cut to a width of 36. The bottom row is 298 in a window whose last
    // row is 299, which leaves one pixel free below the caption.
    EXPECT_EQ(caption.width(), 36 * caption.fontMetrics().horizontalAdvance('x'));
    EXPECT_EQ(caption.geometry().bottom(), 298);

    caption.startHiding();
    EXPECT_TRUE(QTest::qWaitFor([&] { return caption.isHidden(); }, 60000));
}
