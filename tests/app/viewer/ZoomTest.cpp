/*
 * Drives a zoom controller through wheel, fit and resize calls, and a zoom combo box through
 * simulated mouse input. The fixture ties the controller to one view and one picture, so a test
 * picks its fitted zoom by sizing the view.
 */
#include "app/viewer/ZoomComboBox.h"
#include "app/viewer/ZoomController.h"

#include <QAbstractItemView>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

/// A picture 1000 pixels square, so a view's side is ten times the fitted zoom.
class Zoom : public testing::Test
{
protected:
    Zoom()
    {
        zoom.registerViewGroup(0, {{&view}, CZoomController::FitToLarger});
        zoom.setCurrentViewGroup(0);
        zoom.onBeforeSceneRectChanged({0, 0, 1000, 1000});
    }

    // The height of 20000 would allow 2000 percent, so the width decides: 37.2 gives 372 pixels,
    // and 372 / 1000 is 37.2 percent.
    void fitAt(double percent) { view.resize(qRound(percent * 10), 20000); }

    QWidget view;
    CZoomController zoom;
};

TEST_F(Zoom, TheWheelClimbsTheLadderAndStopsAtTheFittedZoom)
{
    // A delta of -1 still moves a whole step, from 100 to 90. Going down from 55 ends at the
    // fitted 49.8, and a further step down stays there.
    const struct
    {
        double fit, from;
        int delta;
        double to;
    } cases[] = {
        {37.2, 100, 120, 120},    {37.2, 100, -1, 90},     {37.2, 40, -120, 37.2},
        {37.2, 37.2, 120, 40},    {49.8, 55, -120, 49.8},  {49.8, 49.8, 120, 55},
        {49.8, 49.8, -120, 49.8}, {37.2, 1600, 120, 1600}, {37.2, 110.5, -120, 100},
    };
    for (const auto& c : cases) {
        fitAt(c.fit);
        zoom.setZoom(c.from);
        EXPECT_TRUE(zoom.onScrollEvent(c.delta));
        EXPECT_NEAR(zoom.zoom(), c.to, 1e-9) << c.from << " by " << c.delta;
        EXPECT_EQ(zoom.isFitToView(), c.to == c.fit);
    }
    EXPECT_FALSE(zoom.onScrollEvent(0));
}

TEST_F(Zoom, OnlyAFittedPictureFollowsItsSize)
{
    fitAt(40);
    zoom.onFit();
    // The wider side now limits the fit: 400 / 2000 is 20 percent.
    zoom.onAfterSceneRectChanged({0, 0, 2000, 500});
    EXPECT_DOUBLE_EQ(zoom.zoom(), 20);

    zoom.setZoom(100);
    zoom.onAfterSceneRectChanged({0, 0, 4000, 500});
    EXPECT_DOUBLE_EQ(zoom.zoom(), 100);
}

TEST_F(Zoom, FittingKeepsThePreviousZoom)
{
    fitAt(40);
    zoom.setZoom(100);
    zoom.setZoom(200);
    EXPECT_FALSE(zoom.onFit());
    EXPECT_TRUE(zoom.onPrev());
    EXPECT_DOUBLE_EQ(zoom.zoom(), 100);
}

TEST(ZoomComboBox, ItsTextAppliesTheFactorAndItsArrowOpensTheListUpwards)
{
    ZoomComboBox box;
    box.addItems({"4:1", "2:1"});
    box.setGeometry(200, 300, 60, 30);
    box.show();
    const QSignalSpy activated(&box, &QComboBox::activated);

    // Disabled comes first because the spy keeps counting across both rounds.
    for (const bool enabled : {false, true}) {
        box.setEnabledState(enabled);
        QTest::mouseClick(&box, Qt::LeftButton, {}, {10, 10});
        EXPECT_EQ(activated.size(), enabled ? 1 : 0);
        EXPECT_FALSE(box.view()->isVisible());
    }

    QTest::mousePress(&box, Qt::LeftButton, {}, {55, 10});
    ASSERT_TRUE(box.view()->isVisible());
    // QRect::bottom() is top + height - 1, so adding 1 gives the first row below the list, which
    // must be the box's top edge.
    EXPECT_EQ(box.view()->window()->geometry().bottom() + 1, box.mapToGlobal(QPoint()).y());
}

} // namespace
