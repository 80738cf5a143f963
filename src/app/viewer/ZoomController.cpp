/*
 * Turns zoom requests into bounded values and announces them through zoomChanged. Apart from
 * resetZoom(), every change passes through setZoom(), which clamps the value, notes whether it is
 * the fitted one and remembers the zoom for onPrev(). The fitted zoom is not stored but computed
 * from the picture sizes and the current group's views, so it follows them, and refit() applies it
 * when the picture was fitted.
 */
#include "app/viewer/ZoomController.h"

#include "utils/core/Log.h"

#include <QGuiApplication>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

// Both bounds are multiples of the 100 % zoom.
constexpr double kSmallestZoom = 0.01;
constexpr double kLargestZoom = 16;

// One step out takes 100 to 90.5 and one step in takes 100 to about 110.5. The two are inverse, so
// a step in and a step out cancel unless a bound intervenes.
constexpr double kZoomOutPercent = 90.5;

double devicePixelRatio()
{
    return qGuiApp ? qGuiApp->devicePixelRatio() : 1;
}

} // namespace

// With a device pixel ratio of 2, the 100 % zoom is 50. It is read once, and its member must stay
// declared before the two zooms that are initialised from it.
CZoomController::CZoomController(QObject* parent)
    : QObject(parent)
    , m_hundredPercentsZoom(100 / devicePixelRatio())
    , m_zoom(m_hundredPercentsZoom)
    , m_previousZoom(m_hundredPercentsZoom)
{}

std::set<double> CZoomController::zoomSteps()
{
    return {1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  12,   14,   16,   18,  20,  22,
            25,  28,  30,  35,  40,  45,  50,  55,  60,  70,  80,   90,   100,  120, 140, 160,
            180, 200, 250, 300, 350, 400, 500, 600, 700, 800, 1000, 1200, 1400, 1600};
}

void CZoomController::registerViewGroup(int key, const ViewGroup& group)
{
    m_viewGroups.insert(key, group);
}

void CZoomController::setCurrentViewGroup(int key)
{
    ASSERT(m_viewGroups.contains(key));
    m_currentViewGroup = key;
    refit();
}

// The smallest ratio over all views and both directions, so that the picture fits into every view.
// A picture of 4000 x 2000 in a view of 800 x 600 gives 20 and 30, hence 20. The early return also
// keeps the division from meeting an empty size.
double CZoomController::currentFitToViewZoom() const
{
    if (m_beforeSize.isEmpty())
        return 0;
    const auto group = m_viewGroups.constFind(m_currentViewGroup);
    ASSERT_X_RETURN_VALUE(group != m_viewGroups.cend(), 0);

    const QSizeF picture = calculateMaxPictureSizeForFitToViewZoom(group->fitMode);
    double zoom = maxZoom();
    for (const QWidget* view : group->views)
        zoom = std::min({zoom, view->width() / picture.width() * 100, view->height() / picture.height() * 100});
    return zoom;
}

QSizeF CZoomController::calculateMaxPictureSizeForFitToViewZoom(FitMode mode) const
{
    if (m_afterSize.isEmpty())
        return m_beforeSize;
    switch (mode) {
    case FitToLarger:
        // Width and height are taken separately: 400 x 300 and 300 x 500 give 400 x 500, which is
        // neither picture's size.
        return m_beforeSize.expandedTo(m_afterSize);
    case FitToSmaller:
        return m_beforeSize.boundedTo(m_afterSize);
    case FitToBefore:
        return m_beforeSize;
    case FitToAfter:
        return m_afterSize;
    }
    ASSERT(false);
    return m_beforeSize;
}

// Nobody can zoom out beyond the fitted picture. A small picture may therefore have a minimum
// above 100 %: at ratio 1, 200 x 200 in a view of 800 x 800 cannot go below 400.
double CZoomController::minZoom() const
{
    return std::max(currentFitToViewZoom(), kSmallestZoom * m_hundredPercentsZoom);
}

double CZoomController::maxZoom() const
{
    return kLargestZoom * m_hundredPercentsZoom;
}

double CZoomController::boundedZoom(double zoom) const
{
    return std::max(minZoom(), std::min(zoom, maxZoom()));
}

bool CZoomController::isFitToViewZoom(double zoom) const
{
    return qFuzzyCompare(zoom, currentFitToViewZoom());
}

bool CZoomController::isAwayFrom100Percents() const
{
    // Compares with the bounded value, because a small picture may be unable to reach 100 % and is
    // then as near to it as it can get.
    return !qFuzzyCompare(m_zoom, boundedZoom(m_hundredPercentsZoom));
}

void CZoomController::setFitToZoomLimited()
{
    setZoom(std::min(currentFitToViewZoom(), m_hundredPercentsZoom));
}

void CZoomController::refit()
{
    if (m_fitToView && m_currentViewGroup != kNoGroup && !m_beforeSize.isEmpty())
        onMin();
}

void CZoomController::resetZoom()
{
    // m_fitToView is kept, so a picture that was fitted is fitted again at the next refit().
    m_zoom = m_previousZoom = m_hundredPercentsZoom;
}

void CZoomController::setZoom(double zoom)
{
    zoom = boundedZoom(zoom);
    m_fitToView = isFitToViewZoom(zoom);
    // Going from 150 to a fitted 20 leaves m_previousZoom alone; going on from 20 to 100 stores
    // 20. Setting the same zoom again does not overwrite it either.
    if (!m_fitToView && !qFuzzyCompare(m_zoom, zoom))
        m_previousZoom = m_zoom;
    m_zoom = zoom;
    emit zoomChanged(zoom);
}

void CZoomController::onZoomPlus()
{
    setZoom(m_zoom * 100 / kZoomOutPercent);
}

void CZoomController::onZoomMinus()
{
    setZoom(m_zoom * kZoomOutPercent / 100);
}

void CZoomController::onMin()
{
    setZoom(currentFitToViewZoom());
}

void CZoomController::on100Percents()
{
    setZoom(m_hundredPercentsZoom);
}

bool CZoomController::onFit()
{
    return growsTo(currentFitToViewZoom());
}

bool CZoomController::onFit(QSize imageSize)
{
    if (!imageSize.isValid())
        return onFit();
    onBeforeSceneRectChanged({QPointF(), imageSize});
    return growsTo(std::min(currentFitToViewZoom(), m_hundredPercentsZoom));
}

bool CZoomController::onPrev()
{
    return growsTo(m_previousZoom);
}

bool CZoomController::growsTo(double zoom)
{
    const double before = m_zoom;
    setZoom(zoom);
    // Compared after clamping, so a request that a bound cancels counts as no growth.
    return m_zoom > before;
}

bool CZoomController::onScrollEvent(int delta)
{
    if (delta == 0)
        return false;

    // The fitted zoom is always a stop. It replaces a step so close to it that the wheel would seem to do nothing.
    const double fit = currentFitToViewZoom();
    // With a fitted zoom of 19.7, the step 20 gives way to 19.7.
    std::set<double> stops = zoomSteps();
    stops.erase(std::round(fit));
    stops.insert(fit);

    // The current zoom joins the stops to find its neighbours: from 33 the wheel goes to 35 or 30.
    // At either end the stop stays, and setZoom() clamps whatever lies outside the bounds.
    auto stop = stops.insert(m_zoom).first;
    if (delta > 0 && std::next(stop) != stops.end())
        ++stop;
    else if (delta < 0 && stop != stops.begin())
        --stop;
    setZoom(*stop);
    return true;
}

void CZoomController::onBeforeSceneRectChanged(const QRectF& rect)
{
    m_beforeSize = rect.size();
    refit();
}

void CZoomController::onAfterSceneRectChanged(const QRectF& rect)
{
    m_afterSize = rect.size();
    refit();
}
