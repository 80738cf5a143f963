/*
 * Picks one of three image files from the pixel count and physical size of the screen that holds
 * the label's window. Both setting the paths and showing the label lead to the same selection
 * step, which reloads the pixmap only when the chosen path differs from the last one. The choice
 * is an index into the stored paths, so their order must match that of the enumerators.
 */
#include "app/welcome/MultiresPixmapLabel.h"

#include <QScreen>
#include <QWindow>

#include <cmath>

namespace {

constexpr qint64 kMostLowPixels = 1280 * 720;
constexpr qint64 kMostMediumPixels = 2560 * 1440;
constexpr double kLargestLaptopDiagonalMm = 406.4;

} // namespace

MultiresPixmapLabel::MultiresPixmapLabel(QWidget* parent)
    : QLabel(parent)
{}

void MultiresPixmapLabel::setPixmapPaths(const QString& low, const QString& medium, const QString& high)
{
    m_paths = {low, medium, high};
    selectPixmapForScreen();
}

MultiresPixmapLabel::Resolution MultiresPixmapLabel::resolutionOf(const QSize& logicalSize, qreal pixelRatio,
                                                                  const QSizeF& millimetres)
{
    // Device pixels decide: a logical 1280 x 720 is Low at ratio 1, with exactly 921600 pixels,
    // but Medium at ratio 1.5, as 1920 x 1080.
    const QSize physical = logicalSize * pixelRatio;
    const qint64 pixels = qint64{physical.width()} * physical.height();
    if (pixels <= kMostLowPixels)
        return Resolution::Low;
    if (pixels <= kMostMediumPixels)
        return Resolution::Medium;
    if (std::hypot(millimetres.width(), millimetres.height()) > kLargestLaptopDiagonalMm)
        return Resolution::High;
    const double unroundedPixels = pixelRatio * pixelRatio * logicalSize.width() * logicalSize.height();
    return unroundedPixels >= kMostMediumPixels ? Resolution::Medium : Resolution::High;
}

void MultiresPixmapLabel::selectPixmapForScreen()
{
    // There is no window handle until the native window exists, so an early call settles for
    // Medium and the one in showEvent corrects it.
    const QWindow* handle = window()->windowHandle();
    const QScreen* screen = handle ? handle->screen() : nullptr;
    const Resolution resolution =
        screen ? resolutionOf(screen->size(), screen->devicePixelRatio(), screen->physicalSize()) : Resolution::Medium;

    // Without paths this yields an empty string, which equals the initial m_shownPath, so no
    // pixmap is set.
    const QString path = m_paths.value(static_cast<int>(resolution));
    if (path != m_shownPath) {
        m_shownPath = path;
        setPixmap(QPixmap(path));
    }
}

void MultiresPixmapLabel::showEvent(QShowEvent* event)
{
    selectPixmapForScreen();
    QLabel::showEvent(event);
}
