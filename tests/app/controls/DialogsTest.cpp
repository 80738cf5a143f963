/*
 * Drives the dialogs and the tray window as a user would and reads back what they show, finding
 * their parts by type or object name, so a renamed object breaks these tests. The tray window gets
 * its news from a FakeRun: a test sets its fields, then emits the signal that makes the window
 * read them. A modal box blocks in exec(), so the code that checks it is handed to onNextModal
 * beforehand and must also close the box, or the test would not go on.
 */
#include "app/controls/AddingFilesError.h"
#include "app/controls/CheckBoxWordWrap.h"
#include "app/controls/DaemonMessageBox.h"
#include "app/controls/DaemonParts.h"
#include "app/controls/DaemonWidget.h"
#include "app/controls/FakeRun.h"
#include "app/controls/FramelessMessageBox.h"
#include "app/controls/RemovePhotosDialog.h"
#include "app/controls/WarningWidget.h"
#include "support/Files.h"
#include "support/Look.h"
#include "support/Modal.h"

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

#include <unistd.h>

using namespace TestSupport;
using Role = FramelessMessageBoxButtonRole;

TEST(DaemonWidget, FollowsARun)
{
    FakeRun run;
    DaemonWidget window(run);
    const auto page = [&] { return window.findChild<QStackedWidget*>()->currentWidget()->objectName(); };
    const auto text = [&](const char* name) { return window.findChild<QLabel*>(name)->text(); };
    // The window takes its outcome from run.ended, so that must be filled before this is called.
    const auto end = [&] {
        emit run.resultsReady();
        emit run.processingFinished();
    };
    EXPECT_EQ(page(), "noProcessingPage");

    // A queue that was cancelled before it started has no outcome of its own: the run before it still holds its
    // counts, and nothing is done or failed.
    run.failed = 3;
    emit run.processingFinished();
    EXPECT_EQ(page(), "noProcessingPage");
    run.failed = 0;

    // The run counts outputs, of which a photograph may have several; the window counts photographs.
    run.remaining = 5;
    // These 24 outputs stand against the 12 photographs signalled below: the label must say 12.
    run.succeeded = 24;
    emit run.processingStarted();
    // 3725 seconds are 1 hour (3600), 2 minutes (120) and 5 seconds.
    window.setRemainingSeconds(3725);
    EXPECT_EQ(page(), "processingPage");
    EXPECT_EQ(window.findChild<CircularProgressWidget*>()->text(), "01:02:05");

    run.paused = true;
    // Differs from the 2 errors in the signal below, so that the label shows which of the two it
    // takes: the signal's.
    run.failed = 3;
    emit run.optimizingProgressChanged(12, 19, 0.7, 2);
    emit run.optimizingPaused();
    EXPECT_EQ(text("numImagesToProcessLabel"), "5 images pending to process…");
    EXPECT_EQ(text("numImagesDoneLabel"), "12 images done / 2 errors");
    run.ended = {.written = 0, .failed = 2, .total = 2};
    end();
    EXPECT_EQ(page(), "failPage");
    EXPECT_EQ(text("processingFailedLabel"), "Processing failed.");

    // Errors are no failure of the whole run when photos were written, as the tray's balloon says too.
    run.ended = {.written = 12, .failed = 2, .total = 19};
    end();
    EXPECT_EQ(page(), "failPage");
    EXPECT_EQ(text("processingFailedLabel"), "Photos written: 12 of 19.");
    run.ended.cancelled = true;
    end();
    EXPECT_EQ(text("processingFailedLabel"), "Photos written before the processing was cancelled: 12 of 19.");

    // Clears the cancelled flag too; with no failure left, the run counts as completed.
    run.ended = {};
    run.failed = 0;
    end();
    EXPECT_EQ(page(), "donePage");
    EXPECT_TRUE(text("completedOnLabel").startsWith("Completed on "));

    // A cancel is not called complete, though what was written before it counts as done.
    run.ended = {.written = 12, .failed = 0, .total = 19, .cancelled = true};
    end();
    EXPECT_EQ(page(), "donePage");
    EXPECT_EQ(text("numProcessedImagesLabel"), "12 images processed");
    EXPECT_TRUE(text("completedOnLabel").startsWith("Cancelled on "));
    QSignalSpy fullView(&window, &DaemonWidget::showFullView);
    // The click both asks for the full view and puts away the page of the finished run.
    QTest::mouseClick(window.findChild<FullViewWidget*>(), Qt::LeftButton);
    EXPECT_EQ(page(), "noProcessingPage");
    EXPECT_EQ(fullView.size(), 1);
}

// The main window estimates the time of the run, and the ring must count down with it: a second estimate of its own
// interleaved with that one made the ring jump up and down, and each photo of the run set it to zero.
TEST(DaemonWidget, CountsDownTheTimeItIsGiven)
{
    FakeRun run;
    run.running = true;
    DaemonWidget window(run);
    const auto* ring = window.findChild<CircularProgressWidget*>();
    window.setRemainingSeconds(120);

    // Any estimate from the progress needs time to have passed since the run started.
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return clock.elapsed() >= 20; }));
    // A quarter done after 20 ms would make an estimate of 60 ms, far below the 120 seconds given.
    // The ring has to keep those 120 seconds, through a repeated start as well.
    for (const double progress : {0.25, 0.5}) {
        emit run.processingStarted();
        emit run.optimizingProgressChanged(1, 4, progress, 0);
        EXPECT_EQ(ring->text(), "02:00");
    }

    window.setRemainingSeconds(65);
    EXPECT_EQ(ring->text(), "01:05");
    // The next run does not start with the time that this one had left.
    emit run.resultsReady();
    // A start alone kept the time in the loop above; it is the resultsReady before this one that
    // lets it go.
    emit run.processingStarted();
    EXPECT_EQ(ring->text(), "00:00");
}

TEST(DaemonWidget, OpensBesideTheTrayAndOnTheScreen)
{
    // The corners follow from a window of 240 by 240. With the icon below the area, the window is
    // centred on it, 1700 - 120 = 1580, and sits on the lower edge, 1040 - 240 = 800. At the
    // screen's edge it is pushed back into the area: 1901 - 120 = 1781 becomes 1920 - 240 = 1680.
    // With the icon at the left, the vertical position is centred instead: 711 - 120 = 591.
    // Without an icon, the lower right corner is taken.
    const struct
    {
        const char* what;
        QRect icon;
        QRect area;
        QPoint corner;
    } cases[] = {
        {"bottom", {1689, 1048, 24, 24}, {0, 0, 1920, 1040}, {1580, 800}},
        {"top, at the edge", {1890, 4, 24, 24}, {0, 32, 1920, 1048}, {1680, 32}},
        {"left", {8, 700, 24, 24}, {40, 0, 1880, 1080}, {40, 591}},
        {"right", {1890, 1050, 24, 24}, {0, 0, 1880, 1080}, {1640, 840}},
        {"second screen", {3400, 1048, 24, 24}, {1920, 0, 1920, 1040}, {3291, 800}},
        {"no icon", {}, {0, 0, 1920, 1040}, {1680, 800}},
    };
    const FakeRun run;
    DaemonWidget window(run);
    for (const auto& c : cases) {
        window.moveNearTaskbar(c.icon, c.area);
        EXPECT_EQ(window.pos(), c.corner) << c.what;
    }
}

TEST(DaemonMessageBox, YesLeavesHidingToTheOwner)
{
    const std::unique_ptr<DaemonMessageBox> box(DaemonMessageBox::create("Open?"));
    QSignalSpy accepted(box.get(), &QDialog::accepted);
    box->show();
    clickButton(*box, "rememberChoiceCheckBox");
    // QDialog::accept() would hide the box. This one announces the answer once and stays, so its
    // owner has to hide it and can still read the check box.
    QTest::keyClick(box.get(), Qt::Key_Return);
    EXPECT_EQ(accepted.size(), 1);
    EXPECT_TRUE(box->isVisible() && box->isRememberChoiceChecked());
}

TEST(FramelessMessageBox, OrdersItsButtonsAndTellsWhichWasClicked)
{
    // A file name may look like markup: the label has to take it as plain text, and the tooltip
    // holds it escaped.
    const std::unique_ptr<FramelessMessageBox> box(
        FramelessMessageBox::createWarning(nullptr, "Sorry!", "<b>.nef", {}, {}, {}, {"<b>.nef"}));
    EXPECT_EQ(box->findChild<QLabel*>("lbMainWarningMessage")->textFormat(), Qt::PlainText);
    EXPECT_TRUE(box->findChild<QListWidget*>()->item(0)->toolTip().contains("&lt;b&gt;.nef"));

    EXPECT_FALSE(box->addButton({"X", "x", box.get(), SLOT(accept()), Role::None}));
    // Added first, yet the Default button stands to the right of the Secondary one.
    auto* a = box->addButton({"A", "a", box.get(), SLOT(accept()), Role::Default});
    auto* b = box->addButton({"B", "b", box.get(), SLOT(forceClose()), Role::Secondary});
    onNextModal([&](QWidget&) {
        // Positions are final only once the box is laid out and shown, hence the check in here.
        // QRect::right() is x + width - 1, so one more is taken off to get the gap of 11 pixels.
        EXPECT_EQ(a->x() - b->geometry().right() - 1, 11);
        a->setDisabledState(true);
        // A click in the disabled state must not count as the clicked button.
        a->click();
        EXPECT_FALSE(box->clickedButton());
        b->click();
    });
    // forceClose() ends the box with Accepted too, so the result does not tell the buttons apart;
    // clickedButton() does.
    EXPECT_EQ(box->exec(), QDialog::Accepted);
    EXPECT_EQ(box->clickedButton(), b);
}

TEST(FramelessMessageBox, AWarningShowsItsTextsWholeAndOneTooLongForTheScreenScrolls)
{
    applyApplicationLook();
    const auto names = [](int count) { return "The names of " + QStringList(count, "IMG_0001.NEF").join(", "); };
    // The 400 names need more lines than the box may take, so they scroll. The word of 240 letters
    // has no space to wrap at but must not widen the box beyond the screen.
    const struct
    {
        QString additionalText;
        bool scrolls;
    } cases[] = {{"One line", false},
                 {names(12), false},
                 {names(400), true},
                 {"You have no permission to read " + QString(240, 'x') + ".nef.", false}};
    for (const auto& [additionalText, scrolls] : cases) {
        const std::unique_ptr<FramelessMessageBox> box(FramelessMessageBox::createWarning(
            nullptr, "Sorry!", "1 of 401 image(s) could not be imported.", {}, additionalText, {}, {"a.nef"}));
        onNextModal([&, scrolls = scrolls](QWidget& window) {
            const auto* main = window.findChild<QLabel*>("lbMainWarningMessage");
            const auto* additional = window.findChild<QLabel*>("lbAdditionalWarningMessage");
            EXPECT_LE(window.height(), window.screen()->availableGeometry().height());
            EXPECT_LE(window.width(), window.screen()->availableGeometry().width());
            // Each label has the height that its lines need, below the one before it.
            EXPECT_GE(main->height(), main->heightForWidth(main->width()));
            EXPECT_GE(additional->height(), additional->heightForWidth(additional->width()));
            EXPECT_LE(main->mapTo(&window, main->rect().bottomLeft()).y(), additional->mapTo(&window, QPoint()).y());
            // Looks at the bars of the whole window, so a visible bar at the file list would fail
            // the check too.
            const QList<QScrollBar*> bars = window.findChildren<QScrollBar*>();
            EXPECT_EQ(std::ranges::count_if(bars, [](const QScrollBar* bar) { return bar->isVisible(); }),
                      scrolls ? 1 : 0);
            clickButton(window, "pbClose");
        });
        box->addButton({"OK", "pbClose", box.get(), SLOT(accept()), Role::Default});
        box->exec();
    }
}

// Its long text took ten lines whatever the screen: on one 1000 pixels high at twice the size with a panel, the import
// box of many unreadable files was squeezed below what it held, and its list and OK button lay over the text.
TEST(FramelessMessageBox, AWarningOnAShortScreenGivesUpTheRoomOfItsLongTextBeforeItsListAndButtons)
{
    applyApplicationLook();
    const QStringList files(40, "/card/DCIM/IMG_0001.CR2");
    const std::unique_ptr<FramelessMessageBox> box(FramelessMessageBox::createWarning(
        nullptr, "Sorry!", "40 of 40 image(s) could not be imported.", {},
        "You have no permission to read " + QStringList(40, "IMG_0001.CR2").join(", ") + ".", {}, files));
    box->addButton({"OK", "pbClose", box.get(), SLOT(accept()), Role::Default});
    onNextModal([](QWidget& window) {
        // As the base dialog grants it on a screen 460 points high.
        window.setFixedHeight(int(460 * 0.85));
        // Lets the new height of 391 reach the layout before anything is measured.
        QCoreApplication::processEvents();
        QList<QRect> parts;
        for (const char* name : {"lbMainWarningMessage", "warningItemList", "pbClose"}) {
            const auto* part = window.findChild<QWidget*>(name);
            parts.append(QRect(part->mapTo(&window, QPoint()), part->size()));
        }
        // The label may be taller than the room it is given, as it scrolls, so the widget two
        // levels above it is measured instead.
        const auto* text = window.findChild<QLabel*>("lbAdditionalWarningMessage")->parentWidget()->parentWidget();
        parts.append(QRect(text->mapTo(&window, QPoint()), text->size()));
        for (const QRect& part : parts) {
            EXPECT_TRUE(window.rect().contains(part)) << part.y() << ' ' << part.height();
            // Each rectangle meets itself, so a count of 1 means no overlap with the other three.
            // A part without any size would meet nothing and fail with 0.
            EXPECT_EQ(std::ranges::count_if(parts, [&](const QRect& other) { return other.intersects(part); }), 1)
                << part.y() << ' ' << part.height();
        }
        clickButton(window, "pbClose");
    });
    box->exec();
}

TEST(FramelessMessageBox, StaysAwayOnceTicked)
{
    const auto create = [] {
        return std::unique_ptr<FramelessMessageBox>(
            FramelessMessageBox::createInfoWithDontShowAgain(nullptr, "Done", "Text", {}, {}, "key"));
    };
    const auto box = create();
    clickButton(*box, "dontShowAgainCheckBox");
    // The tick counts at once, without the box being closed: the next call for the same key gives
    // a null pointer until the tick is taken back.
    EXPECT_FALSE(create());
    clickButton(*box, "dontShowAgainCheckBox");
    EXPECT_TRUE(create());
}

TEST(WarningWidget, OnlyDismissingIsRemembered)
{
    QWidget parent;
    auto* banner = WarningWidget::create(WarningWidget::Offer, {}, "Summary", "Description", "key", &parent);
    QSignalSpy enabled(banner, &WarningWidget::enableClicked);
    clickButton(*banner, "enableButton");
    EXPECT_EQ(enabled.size(), 1);
    // Enabling emits its signal but stores no dismissal, so the offer can come again; dismissing
    // is remembered under the key.
    EXPECT_FALSE(WarningWidget::isDismissed("key"));
    clickButton(*banner, "dismissButton");
    EXPECT_TRUE(WarningWidget::isDismissed("key"));
}

TEST(RemovePhotosDialog, CountsThePhotosAndReturnRemoves)
{
    CRemovePhotosDialog dialog(2);
    EXPECT_EQ(dialog.findChild<QLabel*>("headerLabel")->text(), "Remove 2 photos");
    // The key goes to whatever has the focus when the dialog opens, so this fails if the focus
    // starts where Return does not remove.
    onNextModal([](QWidget& window) { QTest::keyClick(window.focusWidget(), Qt::Key_Return); });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
}

TEST(CheckBoxWordWrap, ALeftClickOnTheTextToggles)
{
    CheckBoxWordWrap box;
    box.setText("Text");
    // The right click comes first: if it toggled as well, the two clicks would cancel out and
    // leave the box unticked.
    QTest::mouseClick(box.findChild<QLabel*>(), Qt::RightButton);
    QTest::mouseClick(box.findChild<QLabel*>(), Qt::LeftButton);
    EXPECT_TRUE(box.checkBox()->isChecked());
}

// Two files of one name in different folders are two lines that differ.
TEST(AddingFilesError, CountsAndListsTheRejectedFilesByTheirPaths)
{
    applyApplicationLook();
    const std::unique_ptr<FramelessMessageBox> box(
        showAddingFilesError(nullptr, 5, {QFileInfo("/card/a/x.jpg"), QFileInfo("/card/b/x.jpg")}, false));
    EXPECT_EQ(box->findChild<QLabel*>("lbMainWarningMessage")->text(), "2 of 5 image(s) could not be imported.");
    const auto* list = box->findChild<QListWidget*>();
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), "/card/a/x.jpg");
    EXPECT_EQ(list->item(1)->text(), "/card/b/x.jpg");
    onNextModal([](QWidget& window) {
        saveScreenshot(window, "adding-files-error");
        clickButton(window, "pbClose");
    });
    EXPECT_EQ(box->exec(), QDialog::Accepted);
}

// Nothing to name: the count reads 0 of N with the usual reason, and no list, as no file is unreadable or misnamed.
TEST(AddingFilesError, WithoutRejectedFilesGivesTheUsualReasonAndNoList)
{
    const std::unique_ptr<FramelessMessageBox> box(showAddingFilesError(nullptr, 4, {}, false));
    EXPECT_EQ(box->findChild<QLabel*>("lbMainWarningMessage")->text(), "0 of 4 image(s) could not be imported.");
    EXPECT_EQ(box->findChild<QLabel*>("lbAdditionalWarningMessage")->text(),
              "These images are either not supported or already processed in Arvo Brisa, or the files might be "
              "corrupted");
    EXPECT_EQ(box->findChild<QListWidget*>(), nullptr);
}

TEST(AddingFilesError, TellsTheFilesThatTheUserMayNotReadAndThoseWhoseNamesAreNotUtf8)
{
    // Root may read files whatever their permissions, so the check has to run as another user, and
    // changing to that user needs root.
    if (::geteuid() != 0)
        GTEST_SKIP() << "Needs root, to become a user who may not read a file";
    const FolderForNobody folder("brisa-unreadable");
    const QFileInfo locked(writeFile(folder.filePath("locked.nef"), "raw"));
    const QFileInfo open(writeFile(folder.filePath("open.nef"), "raw"));
    // Never written: a missing file must not be reported as one without permission.
    const QFileInfo gone(folder.filePath("gone.nef"));
    // A folder that may be listed but not entered, and one that may be entered but not listed.
    const QFileInfo shut(writeFile(folder.filePath("shut/inside.nef"), "raw"));
    const QFileInfo card(QFileInfo(writeFile(folder.filePath("card/inside.nef"), "raw")).absolutePath());
    QFile::setPermissions(locked.filePath(), {});
    QFile::setPermissions(open.filePath(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    QFile::setPermissions(shut.absolutePath(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    QFile::setPermissions(card.filePath(), QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
    const QString generic = "These images are either not supported or already processed in Arvo Brisa, or the files "
                            "might be corrupted";
    // Where one reason covers the whole list, the text says "these files". Where reasons differ,
    // the generic line comes first and the others name their files.
    const struct
    {
        QFileInfoList rejected;
        QStringList undecodable;
        QString reasons;
    } cases[] = {
        {{locked}, {}, "You have no permission to read these files."},
        {{open, gone}, {}, generic},
        {{open, locked}, {}, generic + "\nYou have no permission to read locked.nef."},
        {{shut, card}, {}, "You have no permission to read these files."},
        {{}, {"a\\xff.nef", "b\\xfe.nef"}, "The names of these files are not UTF-8: rename them to import them."},
        {{open, locked},
         {"a\\xff.nef"},
         generic
             + "\nYou have no permission to read locked.nef.\nThe names of a\\xff.nef are not UTF-8: rename them "
               "to import them."},
    };
    applyApplicationLook();
    for (const auto& [rejected, undecodable, reasons] : cases) {
        // The saved user id stays 0, which lets the process become root again below. The box has
        // to be made in between, as its reasons depend on what the current user may read.
        ASSERT_EQ(::setresuid(kNobody, kNobody, 0), 0);
        const std::unique_ptr<FramelessMessageBox> box(showAddingFilesError(nullptr, 3, rejected, false, undecodable));
        ASSERT_EQ(::setresuid(0, 0, 0), 0);
        EXPECT_EQ(box->findChild<QLabel*>("lbAdditionalWarningMessage")->text(), reasons);
        // Both kinds are listed and counted: in the last case 2 rejected and 1 undecodable give 3
        // lines and "3 of 3".
        EXPECT_EQ(box->findChild<QListWidget*>()->count(), rejected.size() + undecodable.size());
        EXPECT_EQ(box->findChild<QLabel*>("lbMainWarningMessage")->text(),
                  QString("%1 of 3 image(s) could not be imported.").arg(rejected.size() + undecodable.size()));
    }
}
