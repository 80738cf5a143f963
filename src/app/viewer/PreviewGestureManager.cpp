/*
 * Turns touches and sideways wheel movement anywhere in the application into pan, pinch, swipe and
 * click signals. Touch events update one track per finger in m_touch, the analysis gathers pan,
 * pinch and swipe there, and a timer sends and clears them. endTouch() then decides between a tap,
 * a flick and a swipe that is given up. Wheel swipes have their own sum and idle timer. reset()
 * wipes both states, so what is still needed must be copied before it.
 */
#include "app/viewer/PreviewGestureManager.h"

#include "utils/core/Log.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QTouchEvent>

#include <cmath>

using namespace std::chrono_literals;

namespace {

// Movement is gathered between ticks, so receivers are called at most about 20 times a second,
// however often the fingers report.
constexpr auto kTickInterval = 50ms;

// A wheel swipe that pauses for this long before it is complete is given up.
constexpr auto kWheelIdleTime = 500ms;
constexpr double kWheelUnitsPerPage = 1000;
constexpr double kWheelSwipeFraction = 0.25;

/// A finger that has travelled no more pixels than this is resting.
constexpr double kRestingTravel = 10;
// A step of this many pixels or more, in either direction, counts as a jump and is not panned.
constexpr double kLongestPanStep = 200;
constexpr double kShortestSwipe = 100;
/// A finger that has paused for this many milliseconds was not flicked.
constexpr quint64 kSwipePause = 100;

double length(QPointF vector)
{
    return std::hypot(vector.x(), vector.y());
}

// Sideways travel must be more than twice the vertical: (30, 10) is horizontal, (30, 20) is not.
bool isHorizontal(QPointF travel)
{
    return std::abs(travel.x()) > 2 * std::abs(travel.y());
}

// Tells whether two fingers move the same way. (50, 3) and (40, -2) do, since both are horizontal
// and agree in x, although y differs. (50, 0) and (-50, 0) do not, which makes them a pinch.
bool areParallel(QPointF first, QPointF second)
{
    const bool sameX = first.x() * second.x() > 0;
    const bool sameY = first.y() * second.y() > 0;
    return (sameX && sameY) || (sameX && isHorizontal(first) && isHorizontal(second))
           || (sameY && isHorizontal(first.transposed()) && isHorizontal(second.transposed()));
}

} // namespace

CPreviewGestureManager::CPreviewGestureManager(QObject* parent)
    : QObject(parent)
{
    m_deltaTimer.setInterval(kTickInterval);
    connect(&m_deltaTimer, &QTimer::timeout, this, &CPreviewGestureManager::onGestureDeltaTimer);
    m_wheelIdleTimer.setSingleShot(true);
    m_wheelIdleTimer.setInterval(kWheelIdleTime);
    connect(&m_wheelIdleTimer, &QTimer::timeout, this, &CPreviewGestureManager::giveUpSwipe);
    QCoreApplication::instance()->installEventFilter(this);
}

void CPreviewGestureManager::addWidget(QWidget* widget)
{
    ASSERT_X_RETURN(widget && !m_widgets.contains(widget));
    // A scroll area receives touches on its viewport, so the attribute has to be set there.
    const auto* scrollArea = qobject_cast<QAbstractScrollArea*>(widget);
    (scrollArea ? scrollArea->viewport() : widget)->setAttribute(Qt::WA_AcceptTouchEvents);
    m_widgets.append(widget);
}

void CPreviewGestureManager::setEnabled(bool enabled)
{
    m_enabled = enabled;
    // Drops a gesture that is under way without sending a signal.
    if (!enabled)
        reset();
}

bool CPreviewGestureManager::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_enabled)
        return false;

    switch (event->type()) {
    case QEvent::MouseMove:
        // Mouse moves are held back during a gesture, so that the same finger does not also act as
        // a mouse.
        return m_touch.isGesture;
    case QEvent::WindowDeactivate:
        if (m_widgets.contains(watched))
            giveUpSwipe();
        return false;
    case QEvent::Wheel:
        return handleWheel(*static_cast<QWheelEvent*>(event));
    case QEvent::TouchBegin:
        beginTouch(*static_cast<QTouchEvent*>(event));
        break;
    case QEvent::TouchUpdate:
        updateTouch(*static_cast<QTouchEvent*>(event));
        break;
    case QEvent::TouchEnd:
        endTouch(*static_cast<QTouchEvent*>(event));
        break;
    case QEvent::TouchCancel:
        giveUpSwipe();
        break;
    default:
        return false;
    }
    // Reached by touch events only. They are consumed while the manager is enabled, also outside
    // the added widgets; accepting the begin makes Qt deliver the rest of the touch.
    event->accept();
    return true;
}

const QWidget* CPreviewGestureManager::widgetUnderCursor() const
{
    for (const QWidget* widget : m_widgets) {
        // An entry can be null, and the first visible widget under the cursor wins.
        if (widget && widget->isVisible() && widget->rect().contains(widget->mapFromGlobal(QCursor::pos())))
            return widget;
    }
    return nullptr;
}

bool CPreviewGestureManager::handleWheel(const QWheelEvent& event)
{
    // Purely vertical scrolling goes on to the widget.
    if (event.angleDelta().x() == 0)
        return false;

    // Three steps of 120 give 0.12, 0.24 and 0.36, and the third passes the limit of 0.25. Steps
    // in opposite directions cancel out.
    const double swipe = m_wheelSwipe + event.angleDelta().x() / kWheelUnitsPerPage;
    const bool complete = std::abs(swipe) >= kWheelSwipeFraction;
    // Receivers may run an event loop, so the state is settled first.
    m_wheelSwipe = complete ? 0 : swipe;
    if (complete)
        m_wheelIdleTimer.stop();
    else
        m_wheelIdleTimer.start();

    emit potentialSwipe(swipe);
    if (complete)
        emit swipe > 0 ? swipeToLeft() : swipeToRight();
    return true;
}

void CPreviewGestureManager::beginTouch(const QTouchEvent& event)
{
    m_touch = {};
    if (widgetUnderCursor())
        trackFingers(event);
}

void CPreviewGestureManager::updateTouch(const QTouchEvent& event)
{
    const QWidget* widget = widgetUnderCursor();
    // Once a finger is lifted, the others no longer match their tracks.
    if (!widget || event.pointCount() < m_touch.tracks.size())
        return;
    trackFingers(event);
    if (m_touch.tracks.size() == 1)
        analyseOneFinger(event.timestamp(), widget->width());
    else if (m_touch.tracks.size() == 2)
        analyseTwoFingers();
}

void CPreviewGestureManager::trackFingers(const QTouchEvent& event)
{
    for (qsizetype i = 0; i < event.pointCount(); ++i) {
        const QEventPoint& finger = event.points()[i];
        // A new finger has its press position as the current one. The exchange below turns that
        // into the previous position, so the first step counts from the press.
        if (i == m_touch.tracks.size())
            m_touch.tracks.append({finger.globalPressPosition(), {}, finger.globalPressPosition()});
        TouchTrack& track = m_touch.tracks[i];
        track.previous = std::exchange(track.current, finger.globalPosition());
    }
    if (!m_deltaTimer.isActive())
        m_deltaTimer.start();
}

void CPreviewGestureManager::analyseOneFinger(quint64 time, int width)
{
    const TouchTrack& track = m_touch.tracks.first();
    // The resting limit only guards the start. After that, a finger may come back to where it
    // began and still pan.
    if (!m_touch.isGesture && length(track.travel()) <= kRestingTravel)
        return;
    m_touch.isGesture = true;

    if (isHorizontal(track.travel())) {
        // The swipe is the whole travel as a share of the width, 200 of 800 being 0.25, so it is
        // set and not added up. The pan below is a sum of steps.
        m_touch.swipe = track.travel().x() / width;
        m_touch.lastHorizontalMoveTime = time;
    }
    const QPointF step = track.current - track.previous;
    // The pan runs against the finger: a step of 5 to the right adds -5.
    if (std::abs(step.x()) < kLongestPanStep && std::abs(step.y()) < kLongestPanStep)
        m_touch.pan -= step;
    else
        LOG_DEBUG("very big jump - remove it ", step.x(), ", ", step.y());
}

void CPreviewGestureManager::analyseTwoFingers()
{
    const TouchTrack& first = m_touch.tracks[0];
    const TouchTrack& second = m_touch.tracks[1];
    // Both fingers must have moved, and not the same way, before the touch counts as a pinch.
    if (length(first.travel()) <= kRestingTravel || length(second.travel()) <= kRestingTravel
        || areParallel(first.travel(), second.travel()))
        return;
    m_touch.isGesture = true;
    // Adds the change in distance: from 100 to 130 pixels apart is 30, and closing fingers give a
    // negative value.
    m_touch.pinch += length(first.current - second.current) - length(first.previous - second.previous);
}

void CPreviewGestureManager::endTouch(const QTouchEvent& event)
{
    // The copy serves the decisions below, while the reset stops the timer before any receiver
    // runs.
    const Touch touch = m_touch;
    reset();

    // A touch in which no finger went far enough to become a gesture is a click.
    if (!touch.isGesture && widgetUnderCursor())
        emit mouseButtonPress(Qt::LeftButton, false);

    // Tracks are not removed when a finger lifts, so a touch that ever had two has no travel here
    // and cannot be a flick.
    const QPointF travel = touch.tracks.size() == 1 ? touch.tracks.first().travel() : QPointF();
    // A last horizontal move at 5000 and an end at 5060 are 60 ms apart, which is a flick. Without
    // any horizontal move there is none.
    const bool flicked =
        touch.lastHorizontalMoveTime && event.timestamp() - *touch.lastHorizontalMoveTime < kSwipePause;
    if (flicked && isHorizontal(travel) && std::abs(travel.x()) > kShortestSwipe)
        emit travel.x() > 0 ? swipeToLeft() : swipeToRight();
    else
        emit potentialSwipe(0);
}

void CPreviewGestureManager::onGestureDeltaTimer()
{
    // Each value is cleared before its signal, so movement that arrives while a receiver runs is
    // kept for the next tick.
    if (const QPoint pan = std::exchange(m_touch.pan, {}).toPoint(); !pan.isNull())
        emit panBy(pan.x(), pan.y());
    if (const double pinch = std::exchange(m_touch.pinch, 0); pinch != 0)
        emit pinchBy(pinch);
    if (const double swipe = std::exchange(m_touch.swipe, 0); swipe != 0)
        emit potentialSwipe(swipe);
}

void CPreviewGestureManager::giveUpSwipe()
{
    // The state is cleared first, so a receiver of the zero finds no gesture under way.
    reset();
    emit potentialSwipe(0);
}

void CPreviewGestureManager::reset()
{
    m_deltaTimer.stop();
    m_touch = {};
    m_wheelSwipe = 0;
}
