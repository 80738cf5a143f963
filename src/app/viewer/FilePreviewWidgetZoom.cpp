/*
 * Keeps the single view and both split views at one zoom and one scroll position, and shares these
 * with the other pages through FilePreviewZoomLevel. Requests go to m_zoom, whose zoomChanged
 * signal leads to handleZoomChanges(), which scales the views; after that the scroll position is
 * set as a proportion of each bar's range. The order matters, since the ranges depend on the
 * scale. Only an active page writes to the shared level, while the others just apply it. Wheel
 * zooming and panning render without smoothing until a short pause.
 */
#include "app/viewer/FilePreviewWidget.h"

#include "app/viewer/FilePreviewZoomLevel.h"
#include "app/viewer/GraphicScene.h"
#include "app/viewer/SinglePicture.h"
#include "app/viewer/SplittedPicture.h"
#include "utils/core/Log.h"
#include "utils/widgets/WidgetUtils.h"

#include <QGraphicsView>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStackedWidget>

#include <algorithm>

using namespace std::chrono_literals;

namespace {

constexpr auto kSmoothingDelay = 100ms;

void scrollToProportion(QScrollBar* bar, double proportion)
{
    // A proportion that was read from a bar must lead back to the same value.
    constexpr double kRoundingError = 1e-6;
    // The cast cuts off decimals. With a range of 49 and a value of 1, 1.0 / 49 * 49 comes out
    // just below 1 and would scroll to 0 without the small addition.
    bar->setValue(static_cast<int>((bar->maximum() - bar->minimum()) * proportion + kRoundingError));
}

/// The proportion at which a bar has the value, as far as it can.
double proportionOf(const QScrollBar* bar, double value)
{
    // A value of 250 with a maximum of 1000 gives 0.25, and one of -30 gives 0. A bar with nothing
    // to scroll gives 0.5, the centre, which then holds once the picture outgrows the view.
    return bar->maximum() > 0 ? std::clamp(std::round(value) / bar->maximum(), 0.0, 1.0) : 0.5;
}

} // namespace

void CFilePreviewWidget::setUpZoom()
{
    // The groups are registered under their page's index in m_pageImage, so that the current index
    // also selects the group.
    m_zoom.registerViewGroup(m_pageImage->indexOf(m_singlePicture), {{m_singlePicture}, CZoomController::FitToAfter});
    m_zoom.registerViewGroup(m_pageImage->indexOf(m_splittedPicture),
                             {{m_splittedPicture}, CZoomController::FitToLarger});
    m_zoom.setCurrentViewGroup(m_pageImage->currentIndex());

    connect(m_beforeScene, &QGraphicsScene::sceneRectChanged, &m_zoom, &CZoomController::onBeforeSceneRectChanged);
    connect(m_afterScene, &QGraphicsScene::sceneRectChanged, &m_zoom, &CZoomController::onAfterSceneRectChanged);
    connect(&m_zoom, &CZoomController::zoomChanged, this, &CFilePreviewWidget::handleZoomChanges);
    connect(m_singlePicture, &SinglePicture::resized, this, &CFilePreviewWidget::updateMinimumZoom);
    connect(m_splittedPicture, &CSplittedPicture::resized, this, &CFilePreviewWidget::updateMinimumZoom);

    m_smoothingTimer.setSingleShot(true);
    m_smoothingTimer.setInterval(kSmoothingDelay);
    connect(&m_smoothingTimer, &QTimer::timeout, this, [this] { setDefaultGraphicsSceneOptions(true); });
    setDefaultGraphicsSceneOptions(true);
}

std::array<QGraphicsView*, 3> CFilePreviewWidget::views() const
{
    return {m_singlePicture->graphicsView(), m_splittedPicture->beforeGraphicsView(),
            m_splittedPicture->afterGraphicsView()};
}

QGraphicsView* CFilePreviewWidget::visibleView() const
{
    return isSplittedMode() ? m_splittedPicture->afterGraphicsView() : m_singlePicture->graphicsView();
}

void CFilePreviewWidget::fitToView()
{
    zoomTo(m_zoom.currentFitToViewZoom());
}

void CFilePreviewWidget::set100PercentZoom()
{
    zoomTo(m_zoom.hundredPercentsZoom());
}

void CFilePreviewWidget::setZoomInPhysicalPercent(double percent)
{
    // The percentage is relative to the controller's own 100 percent: if that is a zoom of 50,
    // then 200 percent gives 50 * 200 / 100 = 100.
    zoomTo(m_zoom.hundredPercentsZoom() * percent / 100);
}

void CFilePreviewWidget::onZoomPlus()
{
    m_zoom.onZoomPlus();
    applySavedProportions();
    saveZoomLevel();
}

void CFilePreviewWidget::onZoomMinus()
{
    m_zoom.onZoomMinus();
    applySavedProportions();
    saveZoomLevel();
}

void CFilePreviewWidget::zoomTo(double zoom)
{
    m_zoom.setZoom(zoom);
    // The proportions are applied after the zoom, when the bars have their new ranges, and saving
    // comes last because it reads the bars.
    applySavedProportions();
    saveZoomLevel();
}

void CFilePreviewWidget::zoomAt(double delta, QPointF position, const QWidget* source)
{
    renderFastForAMoment();
    const QPointF viewPosition = mapToView(source ? source : this, position);
    // The image point under the pointer has to be taken before the zoom changes the transform.
    // Afterwards it is scrolled back under the pointer.
    const QPointF imagePoint = imagePointAt(viewPosition);
    if (m_zoom.onScrollEvent(qRound(delta)))
        scrollImagePointTo(imagePoint, viewPosition);
}

void CFilePreviewWidget::toggleZoomModeByDoubleClick(QPointF ptCenterTo)
{
    if (m_zoom.isFitToView()) {
        const QPointF imagePoint = imagePointAt(ptCenterTo);
        m_zoom.on100Percents();
        // The point that was double-clicked moves to the middle of the view, unlike with the
        // wheel, where it stays in place.
        scrollImagePointTo(imagePoint, QRectF(visibleView()->rect()).center());
    } else {
        fitToView();
    }
    // This replaces the magnifier cursor even when the zoom did not change and handleZoomChanges()
    // therefore left the cursor alone.
    updateCursor();
}

QPointF CFilePreviewWidget::imagePointAt(QPointF viewPosition) const
{
    return visibleView()->viewportTransform().inverted().map(viewPosition);
}

void CFilePreviewWidget::scrollImagePointTo(QPointF imagePoint, QPointF viewPosition)
{
    const QGraphicsView* view = visibleView();
    // transform() scales without scrolling, so the difference is the scroll value needed. Image
    // point 400 at scale 2 lies at 800; to show it at view position 200, the bar must be at 600,
    // which is a proportion of 0.6 if its maximum is 1000.
    const QPointF scroll = view->transform().map(imagePoint) - viewPosition;
    changeProportion(proportionOf(view->horizontalScrollBar(), scroll.x()),
                     proportionOf(view->verticalScrollBar(), scroll.y()));
    saveZoomLevel();
}

void CFilePreviewWidget::scrollPreview(int dx, int dy)
{
    renderFastForAMoment();
    const QGraphicsView* view = visibleView();
    const QScrollBar* horizontal = view->horizontalScrollBar();
    const QScrollBar* vertical = view->verticalScrollBar();
    changeProportion(proportionOf(horizontal, horizontal->value() + dx),
                     proportionOf(vertical, vertical->value() + dy));
}

void CFilePreviewWidget::changeProportion(double x, double y)
{
    ASSERT(x >= 0 && x <= 1);
    ASSERT(y >= 0 && y <= 1);
    // The hidden views are scrolled too, so switching between the single and the split picture
    // keeps the place. Proportions rather than pixels are passed on because the ranges of the
    // views can differ.
    for (QGraphicsView* view : views()) {
        scrollToProportion(view->horizontalScrollBar(), x);
        scrollToProportion(view->verticalScrollBar(), y);
    }
    m_splittedPicture->update();
    if (isActive())
        FilePreviewZoomLevel::instance().setProportions(x, y);
}

QPointF CFilePreviewWidget::currentScrollCenter() const
{
    return {ARVO_Brisav4::getScrollBarCenterValue(visibleView()->horizontalScrollBar()),
            ARVO_Brisav4::getScrollBarCenterValue(visibleView()->verticalScrollBar())};
}

void CFilePreviewWidget::updateMinimumZoom()
{
    if (!hasAfterImage())
        return;
    // handleZoomChanges() passes this flag on in zoomChanged, so a zoom that merely follows a
    // resize is announced with false. The old value returns at the end of the scope.
    const QScopedValueRollback unasked(m_showInZoomPainter, false);
    m_zoom.refit();
    // The two halves of the split must not drift apart.
    applySavedProportions();
}

void CFilePreviewWidget::setDefaultZoom()
{
    const QScopedValueRollback unasked(m_showInZoomPainter, false);
    FilePreviewZoomLevel::instance().applyTo(m_zoom);
    applySavedProportions();
    updateCursor();
}

void CFilePreviewWidget::applySavedProportions()
{
    const FilePreviewZoomLevel& level = FilePreviewZoomLevel::instance();
    changeProportion(level.proportionX(), level.proportionY());
}

void CFilePreviewWidget::saveZoomLevel()
{
    if (!isActive())
        return;
    const QPointF centre = currentScrollCenter();
    FilePreviewZoomLevel::instance().saveFrom(m_zoom);
    FilePreviewZoomLevel::instance().setProportions(centre.x(), centre.y());
}

void CFilePreviewWidget::handleZoomChanges(double fZoomVal)
{
    bool changed = false;
    // The |= calls the function for every view; a short-circuiting || would stop scaling after the
    // first one that changed.
    for (QGraphicsView* view : views())
        changed |= applyZoomToView(view, fZoomVal / 100);
    if (!changed)
        return;
    m_splittedPicture->update();
    updateCursor();
    emit zoomChanged(m_showInZoomPainter);
}

bool CFilePreviewWidget::applyZoomToView(QGraphicsView* view, double scale)
{
    if (qFuzzyCompare(view->transform().m11(), scale))
        return false;
    // With static contents Qt repaints only the newly exposed parts after a resize. That does not
    // work for a fitted picture, which changes its size along with the view.
    view->viewport()->setAttribute(Qt::WA_StaticContents, !m_zoom.isFitToView());
    view->setTransform(QTransform::fromScale(scale, scale));
    return true;
}

void CFilePreviewWidget::setDefaultGraphicsSceneOptions(bool bSet)
{
    m_smoothingTimer.stop();
    for (CGraphicScene* scene : {m_beforeScene, m_afterScene})
        scene->setOptions(bSet ? CGraphicScene::SmoothPicture : CGraphicScene::Options());
    for (QGraphicsView* view : views())
        view->setRenderHint(QPainter::SmoothPixmapTransform, bSet);
}

void CFilePreviewWidget::renderFastForAMoment()
{
    // This call stops the timer, so the start has to come after it, or smoothing would not return.
    // Each call begins the wait anew: after wheel events at 0, 60 and 120 ms, the picture becomes
    // smooth at 220 ms.
    setDefaultGraphicsSceneOptions(false);
    m_smoothingTimer.start();
}
