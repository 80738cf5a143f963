/*
 * Turns the mouse, wheel and key events of the picture viewport and the two split panes into
 * panning, zooming and signals. setUpInput() installs this widget as their event filter,
 * eventFilter() sorts what arrives while the page is active, and filterMouseEvent() lets the pan
 * handling take its share before clicks are reported. A left press on a zoomed picture sets m_pan
 * and the release clears it; updateCursor() derives the cursor from m_pan and the zoom.
 */
#include "app/viewer/FilePreviewWidget.h"

#include "app/viewer/SinglePicture.h"
#include "app/viewer/SplittedPicture.h"

#include <QGraphicsView>
#include <QMouseEvent>

using namespace std::chrono_literals;

namespace {

/// Long enough to see the magnifier.
constexpr auto kDoubleClickZoomDelay = 100ms;

QCursor pictureCursor(const char* name)
{
    return QCursor(QPixmap(QString(":/icons/cursors/%1.png").arg(name)));
}

} // namespace

void CFilePreviewWidget::setUpInput()
{
    for (QWidget* widget : watchedWidgets())
        widget->installEventFilter(this);

    const auto onSplitterHandle = [this](bool pressed) {
        // This also stops the smoothing timer, so a timeout left over from an earlier zoom cannot
        // bring smooth rendering back just after the press.
        setDefaultGraphicsSceneOptions(!pressed);
        emit splitterHandleMousePress(pressed);
    };
    connect(m_splittedPicture, &CSplittedPicture::splitterHandleMousePress, this, [=] { onSplitterHandle(true); });
    connect(m_splittedPicture, &CSplittedPicture::splitterHandleMouseRelease, this, [=] { onSplitterHandle(false); });
}

std::array<QWidget*, 3> CFilePreviewWidget::watchedWidgets() const
{
    return {m_singlePicture->graphicsView()->viewport(), m_splittedPicture->beforePane(),
            m_splittedPicture->afterPane()};
}

QPointF CFilePreviewWidget::mapToView(const QWidget* source, QPointF position) const
{
    // The position goes by way of this widget's coordinates, so the source must be this widget or
    // lie inside it.
    return visibleView()->mapFrom(this, source->mapTo(this, position));
}

bool CFilePreviewWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (!isActive())
        return false;
    const auto* source = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return filterMouseEvent(source, *static_cast<QMouseEvent*>(event));
    case QEvent::Wheel: {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        zoomAt(wheel->angleDelta().y(), wheel->position(), source);
        event->accept();
        return true;
    }
    case QEvent::KeyPress:
        // Returning true keeps the view from scrolling on the key, and ignoring the event makes Qt
        // offer it to the parent widget instead.
        event->ignore();
        return true;
    default:
        return false;
    }
}

bool CFilePreviewWidget::filterMouseEvent(const QWidget* source, const QMouseEvent& event)
{
    const QEvent::Type type = event.type();
    if (type != QEvent::MouseMove) {
        // Qt sends press, release, double click, release. The button is remembered for one press
        // or release only, so the second release is swallowed and not reported as another click.
        const Qt::MouseButton doubleClicked =
            std::exchange(m_lastDoubleClickButton, type == QEvent::MouseButtonDblClick ? event.button() : Qt::NoButton);
        if (type == QEvent::MouseButtonRelease && event.button() == doubleClicked)
            return true;
    }
    if (handleGraphicViewPanMode(event))
        return true;

    // A tap is reported by the gesture manager.
    if (event.source() == Qt::MouseEventNotSynthesized) {
        // A press reports all the buttons that are down, a release only the one let go, which
        // buttons() no longer contains.
        if (type == QEvent::MouseButtonPress)
            emit mouseButtonPress(event.buttons(), true);
        else if (type == QEvent::MouseButtonRelease)
            emit mouseButtonPress(event.button(), false);
        else if (type == QEvent::MouseButtonDblClick)
            emit mouseButtonDblClick(event.button());
    }
    if (type == QEvent::MouseButtonDblClick && event.button() == Qt::LeftButton
        && (isLoading() || isFullPreviewShown()))
        toggleZoomFromFitToOriginal(mapToView(source, event.position()));
    return true;
}

/// Answers whether the event belonged to a drag.
bool CFilePreviewWidget::handleGraphicViewPanMode(const QMouseEvent& event)
{
    const QPoint position = event.pos();
    const bool isLeft = event.button() == Qt::LeftButton;

    if (event.type() == QEvent::MouseButtonPress && isLeft && !m_zoom.isFitToView()) {
        // The press still returns false, because it may turn out to be a click and has to be
        // reported.
        m_pan = {position, position};
        updateCursor();
    } else if (event.type() == QEvent::MouseMove && m_pan && event.buttons().testFlag(Qt::LeftButton)) {
        // The step is the old position minus the new one: from x = 100 to x = 90 it is 10, the
        // bar's value grows by 10 and the picture follows the pointer to the left.
        const QPoint step = std::exchange(m_pan->last, position) - position;
        scrollPreview(step.x(), step.y());
        return true;
    } else if (event.type() == QEvent::MouseButtonRelease && isLeft && m_pan) {
        const bool moved = m_pan->last != m_pan->start;
        m_pan.reset();
        updateCursor();
        saveZoomLevel();
        return moved;
    }
    return false;
}

void CFilePreviewWidget::toggleZoomFromFitToOriginal(QPointF viewPosition)
{
    // When the fitted picture is already at 100 percent, the two modes look the same and there is
    // nothing to toggle.
    if (m_zoom.isFitToView() && !m_zoom.isAwayFrom100Percents())
        return;
    setPictureCursor(pictureCursor(m_zoom.isFitToView() ? "zoom-in" : "zoom-out"));
    QTimer::singleShot(kDoubleClickZoomDelay, this,
                       [this, viewPosition] { toggleZoomModeByDoubleClick(viewPosition); });
}

void CFilePreviewWidget::updateCursor()
{
    if (m_zoom.isFitToView())
        setPictureCursor(Qt::ArrowCursor);
    else
        setPictureCursor(pictureCursor(m_pan ? "draging" : "hand"));
}

void CFilePreviewWidget::setPictureCursor(const QCursor& cursor)
{
    for (QWidget* widget : watchedWidgets())
        widget->setCursor(cursor);
}
