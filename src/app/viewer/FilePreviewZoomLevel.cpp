/*
 * Remembers the zoom as a kind rather than just a number, so that a fitted or 100 percent view is
 * worked out afresh by the controller it is applied to, while a custom zoom is carried over as its
 * value.
 */
#include "app/viewer/FilePreviewZoomLevel.h"

#include "app/viewer/ZoomController.h"

FilePreviewZoomLevel& FilePreviewZoomLevel::instance()
{
    static FilePreviewZoomLevel level;
    return level;
}

void FilePreviewZoomLevel::setProportions(double x, double y)
{
    m_proportionX = x > 0 ? x : 0;
    m_proportionY = y > 0 ? y : 0;
}

void FilePreviewZoomLevel::saveFrom(const CZoomController& controller)
{
    // Fit is tested first, so a fitted picture that happens to be at 100 percent stays fitted on
    // the next photo.
    if (controller.isFitToView()) {
        m_state = State::FitToView;
    } else if (qFuzzyCompare(controller.zoom(), controller.hundredPercentsZoom())) {
        m_state = State::HundredPercents;
    } else {
        m_state = State::Custom;
        m_customZoom = controller.zoom();
    }
}

void FilePreviewZoomLevel::applyTo(CZoomController& controller) const
{
    switch (m_state) {
    case State::FitToView:
        controller.onMin();
        break;
    case State::HundredPercents:
        controller.on100Percents();
        break;
    case State::Custom:
        controller.setZoom(m_customZoom);
        break;
    }
}
