#pragma once

#include <QList>
#include <QPointF>
#include <QPointer>
#include <QTimer>

#include <optional>

class QTouchEvent;
class QWheelEvent;
class QWidget;

/// Turns fingers on the registered widgets, and the horizontal wheel, into taps, pans, swipes and pinches.
///
/// While enabled it swallows every touch and horizontal-wheel event of the application, so that none also acts as
/// the mouse. GUI thread only.
class CPreviewGestureManager : public QObject
{
    Q_OBJECT

public:
    explicit CPreviewGestureManager(QObject* parent = nullptr);

    void addWidget(QWidget* widget);
    /// Disabling forgets the gesture that is under way.
    void setEnabled(bool enabled);

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    /// Towards the photo on the left, which is the previous one.
    void swipeToLeft();
    void swipeToRight();
    void panBy(int dx, int dy);
    /// How far the pages are dragged, as a fraction of their width; positive to the right. 0 gives the swipe up.
    void potentialSwipe(double dx);
    /// By how many pixels the fingers have moved apart.
    void pinchBy(double factor);
    /// A tap, as the release of the left button.
    void mouseButtonPress(Qt::MouseButtons buttons, bool bPress);

private:
    /// One finger, in global coordinates.
    struct TouchTrack
    {
        QPointF start;
        QPointF previous;
        QPointF current;

        QPointF travel() const { return current - start; }
    };

    struct Touch
    {
        QList<TouchTrack> tracks;
        // Gathered since the last tick.
        QPointF pan;
        double pinch = 0;
        double swipe = 0;
        std::optional<quint64> lastHorizontalMoveTime;
        /// A gesture has been recognised, so the touch is no tap.
        bool isGesture = false;
    };

    const QWidget* widgetUnderCursor() const;
    bool handleWheel(const QWheelEvent& event);
    void beginTouch(const QTouchEvent& event);
    void updateTouch(const QTouchEvent& event);
    void trackFingers(const QTouchEvent& event);
    void analyseOneFinger(quint64 time, int width);
    void analyseTwoFingers();
    void endTouch(const QTouchEvent& event);
    void onGestureDeltaTimer();
    void giveUpSwipe();
    void reset();

    bool m_enabled = false;
    QList<QPointer<QWidget>> m_widgets;
    Touch m_touch;
    QTimer m_deltaTimer;
    double m_wheelSwipe = 0;
    QTimer m_wheelIdleTimer;
};
