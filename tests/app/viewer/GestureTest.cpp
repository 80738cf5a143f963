/*
 * Feeds wheel and touch events to a widget that the gesture manager watches and writes each signal
 * it sends as a word into one list. The order in that list is what the tests compare, so a signal
 * too many fails as surely as a missing one.
 */
#include "Input.h"

#include "app/viewer/PreviewGestureManager.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

class Gestures : public testing::Test
{
protected:
    Gestures()
    {
        area.resize(500, 400);
        area.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&area));
        QCursor::setPos(area.mapToGlobal(area.rect().center()));
        gestures.addWidget(&area);
        gestures.setEnabled(true);

        using G = CPreviewGestureManager;
        QObject::connect(&gestures, &G::swipeToLeft, [this] { heard << "previous"; });
        QObject::connect(&gestures, &G::swipeToRight, [this] { heard << "next"; });
        QObject::connect(&gestures, &G::mouseButtonPress, [this] { heard << "tap"; });
        QObject::connect(&gestures, &G::potentialSwipe, [this](double dx) { heard << QString::number(dx); });
        QObject::connect(&gestures, &G::pinchBy, [this](double by) { heard << QString("pinch %1").arg(by); });
        QObject::connect(&gestures, &G::panBy, [this](int x, int y) { heard << QString("pan %1 %2").arg(x).arg(y); });
    }

    // The sequence sends its event when it is destroyed, at the end of the statement. Points
    // chained in one statement therefore move in the same event.
    QTest::QTouchEventWidgetSequence touch() { return QTest::touchEvent(&area, screen.get()); }
    bool hears(const QString& text)
    {
        return eventually([&] { return heard.contains(text); });
    }

    QWidget area;
    CPreviewGestureManager gestures;
    const std::unique_ptr<QPointingDevice> screen{QTest::createTouchDevice()};
    QStringList heard;
};

TEST_F(Gestures, ThreeNotchesOfTheHorizontalWheelSwipeAndTwoAreGivenUp)
{
    // A vertical notch first, which must leave no trace in the list.
    turnWheel(area, {9, 9}, {0, 120});
    // Each notch adds 0.12, and the third completes the swipe. The sum then starts afresh, so the
    // next notch gives -0.12 and not 0.24.
    for (int notch = 0; notch < 3; ++notch)
        turnWheel(area, {9, 9}, {120, 0});
    for (int notch = 0; notch < 2; ++notch)
        turnWheel(area, {9, 9}, {-120, 0});
    // Two notches are too few. After a while without more, a 0 takes the offset back.
    ASSERT_TRUE(hears("0"));
    EXPECT_THAT(heard, ElementsAre("0.12", "0.24", "0.36", "previous", "-0.12", "-0.24", "0"));
}

TEST_F(Gestures, ATremblingFingerStillTaps)
{
    touch().press(0, {200, 200});
    // A move of 3 and 1 pixels is too small for a drag, so neither a pan nor an offset is heard.
    touch().move(0, {203, 201});
    touch().release(0, {203, 201});
    EXPECT_THAT(heard, ElementsAre("tap", "0"));
}

TEST_F(Gestures, FingersPinchWhenTheyPartButNotWhenTheyMoveTogether)
{
    touch().press(0, {200, 200}).press(1, {300, 200});
    // Both fingers go right, by 30 and 50, which is no pinch although their distance grows from
    // 100 to 120.
    touch().move(0, {230, 200}).move(1, {350, 200});
    // Now they are 20 to the left and 40 to the right of where they were put down, and so have
    // parted. The distance goes from 120 to 160, hence 40.
    touch().move(0, {180, 200}).move(1, {340, 200});
    ASSERT_TRUE(hears("pinch 40"));
    touch().release(0, {180, 200}).release(1, {340, 200});
    EXPECT_THAT(heard, ElementsAre("pinch 40", "0"));
}

TEST_F(Gestures, OneFingerDragsThePicture)
{
    touch().press(0, {300, 200});
    // The pan is the start less the present position, 300 - 250 and 200 - 205. The offset is the
    // way as a share of the width: -50 / 500 = -0.1.
    touch().move(0, {250, 205});
    ASSERT_TRUE(hears("-0.1"));
    touch().release(0, {250, 205});
    EXPECT_THAT(heard, ElementsAre("pan 50 -5", "-0.1", "0"));
}

} // namespace
