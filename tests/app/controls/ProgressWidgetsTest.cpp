#include "app/controls/ElidedWidgets.h"
#include "app/controls/ImageSaveErrorPopup.h"
#include "app/controls/ProgressLine.h"
#include "app/controls/ProgressWidgetProcessDialog.h"
#include "app/controls/ProgressWidgetProcessStandalone.h"
#include "support/Look.h"
#include "support/Modal.h"
#include "utils/widgets/WidgetUtils.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace TestSupport;
using enum ImageSaveResult;

namespace {

QString textOf(const QWidget& window, const QString& label)
{
    return window.findChild<QLabel*>(label)->text();
}

bool isShown(const QWidget& window, const QString& child)
{
    return window.findChild<QWidget*>(child)->isVisible();
}

struct ProgressWidget : testing::Test
{
    ProgressWidget()
    {
        widget.setOperationTexts("Processing", "Processed");
        widget.show();
        widget.start(600);
        widget.setState(ProgressState::Running);
    }

    QString status() const { return textOf(widget, "lbProgressLabel"); }
    bool barReaches(double percent) const
    {
        return QTest::qWaitFor([&] { return widget.findChild<ProgressLine*>()->progress() == percent; }, 60000);
    }

    ProgressWidgetProcessStandalone widget;
    QSignalSpy remaining{&widget, &ProgressWidgetProcessBase::remainingTimeChanged};
};

} // namespace

TEST_F(ProgressWidget, FollowsARun)
{
    widget.setValues(3, 10, 0);
    EXPECT_EQ(status(), "Processing 3 of 10");
    widget.setValues(3, 10, 35);
    EXPECT_EQ(status(), "Processing 4 of 10");
    EXPECT_TRUE(barReaches(35));
    widget.reset();
    EXPECT_EQ(widget.total(), 10);

    widget.setState(ProgressState::Paused);
    EXPECT_EQ(status(), "Processing paused");
    EXPECT_TRUE(isShown(widget, "pbResumeButton") && !isShown(widget, "pbPauseButton"));

    widget.setState(ProgressState::Running);
    widget.setValues(9, 10, 80);
    widget.finish();
    widget.setState(ProgressState::Finished);
    EXPECT_EQ(status(), "Processed 9 of 10");
    EXPECT_TRUE(barReaches(100));
    EXPECT_TRUE(isShown(widget, "lbDoneIcon"));
}

TEST_F(ProgressWidget, CountsDownFromTheEstimateAcrossAPauseAndStopsAtTheEnd)
{
    ASSERT_TRUE(remaining.wait(60000));
    EXPECT_NEAR(remaining.last()[0].toInt(), 570, 30);

    widget.setState(ProgressState::Paused);
    EXPECT_FALSE(isShown(widget, "lbRemainingTime"));
    widget.setValues(5, 10, 50);
    ASSERT_TRUE(barReaches(50));
    EXPECT_FALSE(remaining.wait(700));
    widget.setState(ProgressState::Running);
    EXPECT_TRUE(isShown(widget, "lbRemainingTime"));
    ASSERT_TRUE(remaining.wait(60000));
    EXPECT_NEAR(remaining.last()[0].toInt(), 540, 60);

    widget.finish();
    widget.setState(ProgressState::Finished);
    EXPECT_FALSE(remaining.wait(700));
}

TEST_F(ProgressWidget, AnEstimateThatRunsOutGivesWayToTheMeasurement)
{
    widget.start(1);
    widget.setState(ProgressState::Running);
    const auto shown = [&] { return textOf(widget, "lbRemainingTime"); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown().isEmpty(); }, 60000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown().isEmpty(); }, 60000)) << "still " << shown().toStdString();

    // A tenth done in more than a second leaves about ten seconds and more.
    widget.setValues(1, 10, 10);
    ASSERT_TRUE(barReaches(10));
    remaining.clear();
    ASSERT_TRUE(remaining.wait(60000));
    EXPECT_GE(remaining.last()[0].toInt(), 9);
}

TEST_F(ProgressWidget, ListsErrorsByCauseAndAsTheyArrive)
{
    applyApplicationLook();
    widget.move(0, 500);
    widget.onImageError("a", eGeneralProcessingError);
    widget.onImageError("<b>&.nef", eNoFreeSpaceError);
    widget.onImageError("c", eGeneralProcessingError);
    widget.onImageError("ignored", eNoError);
    EXPECT_TRUE(textOf(widget, "lbErrorLabel").contains("Show 3 errors"));

    onNextModal([&](QWidget& popup) {
        const QRect before = popup.geometry();
        widget.onImageError("d", eInputImageAccessError);
        EXPECT_TRUE(QTest::qWaitFor([&] { return popup.height() > before.height(); }));
        EXPECT_EQ(popup.geometry().bottom(), before.bottom());
        EXPECT_TRUE(ARVO_Brisav4::widgetScreenGeometry(&popup).contains(popup.geometry()));
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return popup.findChild<QScrollArea*>()->verticalScrollBar()->maximum() == 0; }));

        QStringList files;
        for (const auto* row : popup.findChildren<ElidedTextWidget*>())
            files << row->text();
        EXPECT_EQ(files, (QStringList{"<b>&.nef", "c", "a", "d"}));
        EXPECT_EQ(popup.findChildren<QLabel*>("errorTitle").value(1)->text(),
                  "2 images couldn't be saved as a processing error occurred.");
        clickButton(popup, "closeButton");
    });
    QSignalSpy closed(&widget, &ProgressWidgetProcessBase::errorPopupIsShown);
    emit widget.findChild<QLabel*>("lbErrorLabel")->linkActivated({});
    EXPECT_TRUE(closed.wait(60000));

    widget.setState(ProgressState::Finished);
    EXPECT_TRUE(isShown(widget, "lbErrorIcon"));
}

TEST(ErrorPopup, ClosesWithItsCollection)
{
    QWidget anchor;
    auto errors = std::make_unique<ErrorCollection>();
    errors->addError(eNoFreeSpaceError, "a");
    onNextModal([&](QWidget&) {
        EXPECT_FALSE(showImageSaveErrorPopup(&anchor, errors.get()));
        errors.reset();
    });
    EXPECT_TRUE(showImageSaveErrorPopup(&anchor, errors.get()));
}

TEST(ProgressDialogWidget, NamesTheDestinationLiterallyAndOffersToCloseAfterErrors)
{
    ProgressWidgetProcessDialog widget;
    widget.resize(800, 160);
    widget.setOutputDirs({"/R&D/<img>"});
    widget.show();
    EXPECT_TRUE(textOf(widget, "lbSavingTo").contains("/R&amp;D/&lt;img&gt;"));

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
    const auto elide = [&](const QString& path) { return ProgressWidgetProcessDialog::elidePath(path, 250, metrics); };
    const QString longName(100, 'x');
    EXPECT_EQ(elide("/home/me/Out"), "/home/me/Out");
    EXPECT_EQ(elide("/home/me/a/" + longName + "/Out"), "/home/me/…/Out");
    EXPECT_EQ(elide("/home/" + longName + "/Out"), "/home/…/Out");
    EXPECT_LE(metrics.horizontalAdvance(elide("/home/me/" + longName)), 250);
}
