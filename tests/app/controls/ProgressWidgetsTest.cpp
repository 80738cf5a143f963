/*
 * Runs the progress widgets and the error popup they open, and reads the result from labels,
 * buttons and geometry found by object name. The ProgressWidget fixture starts each of its tests
 * in the Running state with an estimate of 600 seconds. The error popup is modal, so its checks
 * are handed to onNextModal before the call or signal that opens it, and run while it is open. The
 * tests at the end cover the painted file list and the shortening of paths without a run.
 */
#include "app/controls/HelpToolTip.h"
#include "app/controls/ImageSaveErrorPopup.h"
#include "app/controls/ProgressLine.h"
#include "app/controls/ProgressWidgetProcessDialog.h"
#include "app/controls/ProgressWidgetProcessStandalone.h"
#include "app/controls/ToolTipActions.h"
#include "support/Look.h"
#include "support/Modal.h"
#include "utils/widgets/WidgetUtils.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSvgWidget>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

using namespace TestSupport;
using enum ImageSaveResult;

namespace {

QString textOf(const QWidget& window, const QString& label)
{
    return window.findChild<QLabel*>(label)->text();
}

// isVisible() is true only if the parents are visible too, so the window must have been shown
// before this can return true.
bool isShown(const QWidget& window, const QString& child)
{
    return window.findChild<QWidget*>(child)->isVisible();
}

struct ProgressWidget : testing::Test
{
    // The state is set after start(), because the tests expect a counting widget from their first
    // line on. A test that needs another estimate calls start() again, followed by the Running
    // state.
    ProgressWidget()
    {
        widget.setOperationTexts("Processing", "Processed");
        widget.show();
        widget.start(600);
        widget.setState(ProgressState::Running);
    }

    QString status() const { return textOf(widget, "lbProgressLabel"); }
    // Polls until the bar shows exactly this value, so a bar that stops short of it or has not yet
    // caught up does not pass.
    bool barReaches(double percent) const
    {
        return QTest::qWaitFor([&] { return widget.findChild<ProgressLine*>()->progress() == percent; }, 60000);
    }

    ProgressWidgetProcessStandalone widget;
    // Members are initialised in order of declaration, so the spy must come after the widget it
    // connects to. It already listens when the constructor body starts the run.
    QSignalSpy remaining{&widget, &ProgressWidgetProcessBase::remainingTimeChanged};
};

} // namespace

TEST_F(ProgressWidget, FollowsARun)
{
    // Both calls report 3 of 10 items. At 0 percent the status says 3, at 35 percent, which is
    // more than the 30 that three items make up, it says 4.
    widget.setValues(3, 10, 0);
    EXPECT_EQ(status(), "Processing 3 of 10");
    widget.setValues(3, 10, 35);
    EXPECT_EQ(status(), "Processing 4 of 10");
    EXPECT_TRUE(barReaches(35));
    widget.reset();
    // reset() keeps the number of items.
    EXPECT_EQ(widget.total(), 10);

    widget.setState(ProgressState::Paused);
    EXPECT_EQ(status(), "Processing paused");
    EXPECT_TRUE(isShown(widget, "pbResumeButton") && !isShown(widget, "pbPauseButton"));

    widget.setState(ProgressState::Running);
    // The last report is 9 of 10 at 80 percent. Finishing still fills the bar to 100, while the
    // text keeps the 9 and does not round it up to the total.
    widget.setValues(9, 10, 80);
    widget.finish();
    widget.setState(ProgressState::Finished);
    EXPECT_EQ(status(), "Processed 9 of 10");
    EXPECT_TRUE(barReaches(100));
    EXPECT_TRUE(isShown(widget, "lbDoneIcon"));
}

TEST_F(ProgressWidget, CountsDownFromTheEstimateAcrossAPauseAndStopsAtTheEnd)
{
    widget.setHelpToolTip(new HelpToolTip(widget.helpWidget(), &widget, new EstimationTimeToolTipActionNorv(&widget)));
    ASSERT_TRUE(remaining.wait(60000));
    // The first report must lie between 540 and 600 seconds, which leaves a slow machine half a
    // minute.
    EXPECT_NEAR(remaining.last()[0].toInt(), 570, 30);
    EXPECT_TRUE(isShown(widget, "wHelpWidget"));

    // The help explains the time, and goes with it.
    widget.setState(ProgressState::Paused);
    EXPECT_FALSE(isShown(widget, "lbRemainingTime") || isShown(widget, "wHelpWidget"));
    widget.setValues(5, 10, 50);
    ASSERT_TRUE(barReaches(50));
    // Returns false if no signal arrives in time: a paused run must stay silent even though its
    // progress has just jumped to 50 percent.
    EXPECT_FALSE(remaining.wait(700));
    widget.setState(ProgressState::Running);
    EXPECT_TRUE(isShown(widget, "lbRemainingTime") && isShown(widget, "wHelpWidget"));
    ASSERT_TRUE(remaining.wait(60000));
    // Between 480 and 600 seconds. The half that was completed during the pause must not cut the
    // time to about 300, as the countdown carries on from the estimate.
    EXPECT_NEAR(remaining.last()[0].toInt(), 540, 60);

    widget.finish();
    widget.setState(ProgressState::Finished);
    EXPECT_FALSE(remaining.wait(700));
}

TEST_F(ProgressWidget, TheStatusAndTheRemainingTimeStayApartWhereRoomIsShort)
{
    widget.setValues(3, 10, 0);
    ASSERT_TRUE(remaining.wait(60000));
    // The narrowest width that the layout asks for is where the two texts come closest. The events
    // are processed next so that the layout has been applied before positions are read.
    widget.resize(widget.minimumSizeHint().width(), widget.height());
    QCoreApplication::processEvents();

    const auto* statusLabel = widget.findChild<QLabel*>("lbProgressLabel");
    const auto* timeLabel = widget.findChild<QLabel*>("lbRemainingTime");
    // The label can be wider than its text, so the end of the words is worked out from the font
    // and not from the edge of the label.
    const int statusEnd = statusLabel->x() + statusLabel->fontMetrics().horizontalAdvance(statusLabel->text());
    EXPECT_GE(timeLabel->x() - statusEnd, statusLabel->fontMetrics().horizontalAdvance(' '))
        << qPrintable(status()) << qPrintable(timeLabel->text());
}

TEST_F(ProgressWidget, AnEstimateThatRunsOutKeepsItsLastTextUntilTheMeasurementTakesOver)
{
    // Replaces the fixture's 600 seconds with an estimate of one second, which runs out during the
    // test.
    widget.start(1);
    widget.setState(ProgressState::Running);
    const auto shown = [&] { return textOf(widget, "lbRemainingTime"); };
    // A first text must be there before the silence is measured. The loop then ends at the first
    // 1.5 seconds without a signal, and fails if ten signals come without such a gap.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown().isEmpty(); }, 60000));
    // Once the estimate has run out, nothing more is said.
    for (int ticks = 0; remaining.wait(1500); ++ticks)
        ASSERT_LT(ticks, 10);
    EXPECT_EQ(shown(), "About 1 second remaining");

    // A tenth done in more than two seconds leaves about twenty.
    widget.setValues(1, 10, 10);
    ASSERT_TRUE(barReaches(10));
    // If the first tenth took one second, the other nine would take nine, so 9 is a lower bound
    // that holds for the longer time spent here. The leftover "About 1 second" lies far below it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !remaining.isEmpty() && remaining.last()[0].toInt() >= 9; }, 60000));
    EXPECT_NE(shown(), "About 1 second remaining");
}

TEST_F(ProgressWidget, ListsErrorsByCauseAndAsTheyArrive)
{
    applyApplicationLook();
    // Moves the widget down so that the popup has room to grow upwards above it.
    widget.move(0, 500);
    widget.onImageError("a", eGeneralProcessingError);
    widget.onImageError("<b>&.nef", eNoFreeSpaceError);
    widget.onImageError("c", eGeneralProcessingError);
    // A result without an error is not counted, so four calls give three errors.
    widget.onImageError("ignored", eNoError);
    EXPECT_TRUE(textOf(widget, "lbErrorLabel").contains("Show 3 errors"));

    // Registered before the link is activated further down, as the popup blocks until it is closed
    // and this code has to run in the meantime.
    onNextModal([&](QWidget& popup) {
        const QRect before = popup.geometry();
        widget.onImageError("d", eInputImageAccessError);
        EXPECT_TRUE(QTest::qWaitFor([&] { return popup.height() > before.height(); }));
        // The popup grows when an error arrives, but its lower edge stays where it was and the new
        // row pushes the top up.
        EXPECT_EQ(popup.geometry().bottom(), before.bottom());
        EXPECT_TRUE(ARVO_Brisav4::widgetScreenGeometry(&popup).contains(popup.geometry()));
        // A scroll bar with a maximum of 0 has nothing to scroll, so the whole list is in view. It
        // is polled because the range follows the new layout later.
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return popup.findChild<QScrollArea*>()->verticalScrollBar()->maximum() == 0; }));

        QStringList files;
        for (const auto* list : popup.findChildren<CErrorFileList*>())
            files << list->files();
        // Files are grouped by cause, and within a cause the newest comes first, hence "c" before
        // "a". The cause that arrived while the popup was open goes to the end.
        EXPECT_EQ(files, (QStringList{"<b>&.nef", "c", "a", "d"}));
        EXPECT_EQ(popup.findChildren<QLabel*>("errorTitle").value(1)->text(),
                  "2 images couldn't be saved as a processing error occurred.");
        clickButton(popup, "closeButton");
    });
    QSignalSpy closed(&widget, &ProgressWidgetProcessBase::errorPopupIsShown);
    emit widget.findChild<QLabel*>("lbErrorLabel")->linkActivated({});
    // wait() counts only signals that arrive while it runs, so the popup must not open and close
    // within the emit above.
    EXPECT_TRUE(closed.wait(60000));

    widget.setState(ProgressState::Finished);
    EXPECT_TRUE(isShown(widget, "lbErrorIcon"));
}

// Above the link of the batch modes' progress window, near the top of a screen 1000 pixels high at twice the size, the
// list had room for one of its 42 rows, while most of the screen lay free below it.
TEST(ErrorPopup, OpensBelowALinkThatHasTooLittleRoomAboveIt)
{
    applyApplicationLook();
    ErrorCollection errors;
    for (int i = 0; i < 42; ++i)
        errors.addError(eGeneralProcessingError, QString("DSC_%1.ARW").arg(i));
    QWidget anchor;
    anchor.resize(100, 20);
    const QRect screen = ARVO_Brisav4::widgetScreenGeometry(&anchor);
    // The first pass puts the link 150 pixels below the top of the screen, the second 150 above
    // its bottom. The value is added to the failure messages to tell the passes apart.
    for (const bool nearTheTop : {true, false}) {
        anchor.move(screen.left() + 300, nearTheTop ? screen.top() + 150 : screen.bottom() - 150);
        anchor.show();
        QCoreApplication::processEvents();
        // In screen coordinates, like the geometry of the popup it is compared with.
        const QRect link(anchor.mapToGlobal(QPoint()), anchor.size());
        onNextModal([&](QWidget& popup) {
            const QRect placed = popup.geometry();
            EXPECT_TRUE(screen.contains(placed)) << nearTheTop;
            EXPECT_FALSE(placed.intersects(link)) << nearTheTop;
            // The popup opens below the link exactly in the pass near the top, otherwise above it.
            EXPECT_EQ(placed.top() > link.bottom(), nearTheTop);
            EXPECT_GT(placed.height(), screen.height() / 2) << nearTheTop;
            clickButton(popup, "closeButton");
        });
        EXPECT_TRUE(showImageSaveErrorPopup(&anchor, &errors));
    }
}

TEST(ErrorPopup, ClosesWithItsCollection)
{
    QWidget anchor;
    auto errors = std::make_unique<ErrorCollection>();
    errors->addError(eNoFreeSpaceError, "a");
    onNextModal([&](QWidget&) {
        // A second popup for the same collection is refused while the first is open. Deleting the
        // collection is then the only thing that closes the first, so the outer call returns only
        // if that works.
        EXPECT_FALSE(showImageSaveErrorPopup(&anchor, errors.get()));
        errors.reset();
    });
    EXPECT_TRUE(showImageSaveErrorPopup(&anchor, errors.get()));
}

TEST(ErrorPopup, TakesAsManyWidgetsForAHundredThousandFilesAsForThree)
{
    applyApplicationLook();
    QWidget anchor;
    // Opens the popup for a list of this length and returns how many widgets it consists of.
    const auto widgetsOfAList = [&](int count) {
        ErrorCollection errors;
        // Every tenth file from 0 on has no free space. Three files give 1 and 2, a hundred
        // thousand give 10000 and 90000, so both popups have two causes and differ only in the
        // length of their lists.
        for (int i = 0; i < count; ++i)
            errors.addError(i % 10 ? eInputImageAccessError : eNoFreeSpaceError, QString::number(i));
        qsizetype widgets = 0;
        onNextModal([&](QWidget& popup) {
            widgets = popup.findChildren<QWidget*>().size();
            // The opener deletes the popup only once this returns.
            popup.hide();
            const auto lists = popup.findChildren<CErrorFileList*>();
            ASSERT_EQ(lists.size(), 2);
            EXPECT_EQ(lists[0]->files(), errors.errors().values(eInputImageAccessError));
            EXPECT_EQ(lists[1]->files(), errors.errors().values(eNoFreeSpaceError));
            if (count == 100000) {
                EXPECT_EQ(popup.findChild<QLabel*>("errorTitle")->text(),
                          "90000 images couldn't be saved as the input image could not be found.");
            }
        });
        EXPECT_TRUE(showImageSaveErrorPopup(&anchor, &errors));
        return widgets;
    };
    // Equal counts mean that rows are painted by the list and not made of widgets, which keeps a
    // huge list affordable.
    EXPECT_EQ(widgetsOfAList(100000), widgetsOfAList(3));
}

TEST(ErrorFileList, PaintsAndNamesRowsFarDownALongList)
{
    applyApplicationLook();
    QWidget dialog;
    dialog.setObjectName("ErrorDialog");
    CErrorFileList list(&dialog);
    QStringList files;
    for (int i = 0; i < 100000; ++i)
        files << QStringLiteral("DSC_%1.NEF").arg(i);
    files.last() = "<b>&.nef";
    list.append(files);
    // Gives the list its full height so that the last of the 100000 rows lies inside it. The
    // assertion below checks this against height - 1, because QRect::bottom() is the last row of
    // pixels within the rectangle.
    list.resize(246, list.sizeHint().height());
    dialog.show();

    const int last = int(files.size()) - 1;
    const QRect lastName = list.nameRect(last);
    ASSERT_LE(lastName.bottom(), list.height() - 1);
    // The strip to the left of the first name, less a margin of 10 pixels, where the icon is
    // painted.
    const QRect icon(0, 0, lastName.left() - 10, lastName.height());
    const QImage firstIcon = list.grab(icon).toImage();
    // The icon of the last row must match that of the first pixel by pixel. The strip one name
    // height higher is out of step with the rows and must differ, which rules out a match of two
    // blank strips.
    EXPECT_EQ(list.grab(icon.translated(0, lastName.top())).toImage(), firstIcon);
    EXPECT_NE(list.grab(icon.translated(0, lastName.top() - lastName.height())).toImage(), firstIcon);

    for (const int row : {0, 1, last})
        EXPECT_EQ(list.rowAt(list.nameRect(row).center()), row);
    // One pixel above or below the last name belongs to no row, which gives -1.
    EXPECT_EQ(list.rowAt(lastName.topLeft() - QPoint(0, 1)), -1);
    EXPECT_EQ(list.rowAt(lastName.bottomLeft() + QPoint(0, 1)), -1);

    // Sends the event that Qt delivers when the pointer rests, so no real delay is needed. An
    // empty string means that no tip is shown.
    const auto toolTipAt = [&](const QPoint& point) {
        QHelpEvent help(QEvent::ToolTip, point, list.mapToGlobal(point));
        QApplication::sendEvent(&list, &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    EXPECT_EQ(toolTipAt(icon.center()), "");
    // The tip must spell out a name that looks like markup instead of rendering it.
    EXPECT_EQ(toolTipAt(lastName.center()), ARVO_Brisav4::literalToolTip("<b>&.nef"));
    EXPECT_EQ(toolTipAt(list.nameRect(1).center()), ARVO_Brisav4::literalToolTip("DSC_1.NEF"));
}

TEST(ProgressDialogWidget, NamesTheDestinationLiterallyAndOffersToCloseAfterErrors)
{
    ProgressWidgetProcessDialog widget;
    widget.resize(800, 160);
    widget.setOutputDirs({"/R&D/<img>"});
    widget.show();
    EXPECT_TRUE(textOf(widget, "lbSavingTo").contains("/R&amp;D/&lt;img&gt;"));

    // Without errors a finished run offers no close button. One error is enough to bring it up at
    // the next finish(), and a new start takes it away again.
    widget.finish();
    EXPECT_FALSE(isShown(widget, "closeButton"));
    widget.onImageError("a", eNoFreeSpaceError);
    widget.finish();
    EXPECT_TRUE(isShown(widget, "closeButton"));
    widget.start(0);
    EXPECT_FALSE(isShown(widget, "closeButton"));
}

TEST(ProgressDialogWidget, ShortensAPathByWholeFolders)
{
    const QFontMetrics metrics(QApplication::font());
    // The limit of 250 pixels is measured in the application's font, so the paths are chosen
    // either far shorter or far longer than that.
    const auto elide = [&](const QString& path) { return ProgressWidgetProcessDialog::elidePath(path, 250, metrics); };
    const QString longName(100, 'x');
    EXPECT_EQ(elide("/home/me/Out"), "/home/me/Out");
    // The folder "a" would fit, but it goes together with the long one, so that a single ellipsis
    // stands for both.
    EXPECT_EQ(elide("/home/me/a/" + longName + "/Out"), "/home/me/…/Out");
    EXPECT_EQ(elide("/home/" + longName + "/Out"), "/home/…/Out");
    // Here the last folder alone is too wide and cannot be kept whole, so only the width of the
    // result is checked.
    EXPECT_LE(metrics.horizontalAdvance(elide("/home/me/" + longName)), 250);
}
