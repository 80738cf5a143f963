/*
 * Scrolls a single row of thumbnails by wheel and by a timer, and turns left clicks into a signal.
 * The event handlers only update the pointer position and two flags, then call armAutoScroll(),
 * which alone decides whether the timer runs. Each tick looks up the speed again, so it follows
 * the pointer from zone to zone.
 */
#include "app/viewer/FilmStripView.h"

#include "app/viewer/FilmStripViewDelegate.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>
#include <array>

using namespace std::chrono_literals;

namespace {

constexpr auto kAutoScrollInterval = 50ms;

struct SpeedZone
{
    double from;
    double to;
    /// Pixels per tick.
    int speed;

    bool contains(double position) const { return from <= position && position <= to; }
};

constexpr SpeedZone kDeadZone{0.1, 0.9, 0};

/// The first zone that holds a position counts.
constexpr std::array<SpeedZone, 7> kSpeedZones{{
    kDeadZone,
    {0.00, 0.02, -50},
    {0.02, 0.06, -20},
    {0.06, 0.10, -10},
    {0.90, 0.94, 10},
    {0.94, 0.98, 20},
    {0.98, 1.00, 50},
}};

int speedAt(double position)
{
    // Zones share their borders, so order decides: 0.1 hits the dead zone and gives 0, and 0.02
    // gives -50. At 0.95 the strip moves 20 pixels per tick, and a position outside 0 to 1, like
    // the initial -1, gives 0.
    const auto zone = std::ranges::find_if(kSpeedZones, [=](const SpeedZone& z) { return z.contains(position); });
    return zone == kSpeedZones.end() ? 0 : zone->speed;
}

} // namespace

CFilmStripView::CFilmStripView(QWidget* parent)
    : CThumbnailsView(parent)
{
    setUniformItemSizes(true);
    setWrapping(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollMode(ScrollPerPixel);
    setSelectionMode(NoSelection);
    setItemDelegate(new CFilmStripViewDelegate(this));

    m_autoScrollTimer.setInterval(kAutoScrollInterval);
    connect(&m_autoScrollTimer, &QTimer::timeout, this, &CFilmStripView::doAdvancedScrolling);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, &CFilmStripView::onAppStateChanged);
}

void CFilmStripView::wheelEvent(QWheelEvent* event)
{
    CThumbnailsView::wheelEvent(event);
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() - event->angleDelta().y());
    m_wheelUsed = true;
    armAutoScroll();
}

void CFilmStripView::enterEvent(QEnterEvent*)
{
    m_pointerInside = true;
    armAutoScroll();
}

void CFilmStripView::leaveEvent(QEvent*)
{
    m_pointerInside = false;
    m_wheelUsed = false;
    armAutoScroll();
}

void CFilmStripView::mousePressEvent(QMouseEvent* event)
{
    event->ignore();
}

void CFilmStripView::mouseMoveEvent(QMouseEvent* event)
{
    m_pointerPosition = static_cast<double>(event->pos().x()) / width();
    if (kDeadZone.contains(m_pointerPosition))
        m_wheelUsed = false;
    armAutoScroll();
    event->ignore();
    // The delegate chooses the hover mark by where the pointer is within the cell, so moves inside
    // one cell need a repaint too.
    viewport()->update();
}

void CFilmStripView::mouseReleaseEvent(QMouseEvent* event)
{
    event->setAccepted(event->button() == Qt::LeftButton);
    const QModelIndex index = indexAt(event->pos());
    // A click beside the cells yields an invalid index, which has no flags, and so ends here as
    // well.
    if (!event->isAccepted() || !index.flags().testFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable))
        return;

    const bool selectionHit = CFilmStripViewDelegate::selectionSquare(visualRect(index)).contains(event->pos());
    // The current index moves before the signal, so receivers already find the new one.
    if (!selectionHit)
        setCurrentIndex(index);
    emit clicked(index, selectionHit);
}

void CFilmStripView::keyPressEvent(QKeyEvent* event)
{
    event->ignore();
}

void CFilmStripView::onAppStateChanged(Qt::ApplicationState state)
{
    if (state != Qt::ApplicationActive)
        m_pointerInside = false;
    armAutoScroll();
}

void CFilmStripView::armAutoScroll()
{
    if (m_wheelUsed || !m_pointerInside || speedAt(m_pointerPosition) == 0)
        m_autoScrollTimer.stop();
    else if (!m_autoScrollTimer.isActive())
        m_autoScrollTimer.start();
}

void CFilmStripView::doAdvancedScrolling()
{
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + speedAt(m_pointerPosition));
}
