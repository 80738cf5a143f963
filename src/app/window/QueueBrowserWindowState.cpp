#include "app/window/QueueBrowserWindowState.h"

#include "utils/core/Constants.h"
#include "utils/core/Log.h"
#include "utils/core/Settings.h"
#include "utils/widgets/WidgetUtils.h"

#include <QGuiApplication>
#include <QLayout>
#include <QMainWindow>
#include <QScreen>
#include <QWindow>

#include <functional>
#include <utility>

using namespace ARVO_Brisav4;

namespace {

constexpr char kGeometryKey[] = "app_savedGeom";
constexpr char kStateKey[] = "app_savedGeomState";

QMargins frameMargins(const QWidget& window)
{
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

bool hasFrame(const QWidget& window)
{
    return !frameMargins(window).isNull();
}

/// Runs a call once, when the window is first exposed, and then goes.
class ExposureWatch : public QObject
{
public:
    ExposureWatch(QWindow* window, std::function<void()> call)
        : QObject(window)
        , m_call(std::move(call))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed() && m_call) {
            std::exchange(m_call, {})();
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_call;
};

} // namespace

void CQueueBrowserWindowState::save() const
{
    CSettings settings;
    settings.beginGroup(kMainWindowSettingsGroup);
    settings.setValue(kGeometryKey, m_window.saveGeometry());
    settings.setValue(kStateKey, m_window.saveState());
    settings.setValue(kAppScreenNumberKey, QGuiApplication::screens().indexOf(m_window.screen()));
}

void CQueueBrowserWindowState::restoreAndShow()
{
    LOG_DEBUG("Restoring the window");
    CSettings settings;
    settings.beginGroup(kMainWindowSettingsGroup);
    m_window.restoreGeometry(settings.value(kGeometryKey).toByteArray());
    m_window.restoreState(settings.value(kStateKey).toByteArray());
    const int screenNumber = settings.value(kAppScreenNumberKey, 0).toInt();
    const QScreen* screen = QGuiApplication::screens().value(screenNumber, QGuiApplication::primaryScreen());
    if (!m_window.isMaximized()) {
        moveWindowToProvidedScreenCenter(&m_window, screen->availableGeometry());
        const QRect area = m_window.geometry();
        LOG_DEBUG("app geometry after centering = top left (", area.left(), ", ", area.top(), "); bottom right (",
                  area.right(), ", ", area.bottom(), ")");
    }

    m_window.show();
    // An X11 window manager frames the window only once it is shown, so its title bar is known when it is exposed.
    if (hasFrame(m_window))
        placeFrame(screen->availableGeometry());
    else
        new ExposureWatch(m_window.windowHandle(), [this, area = screen->availableGeometry()] { placeFrame(area); });
    save();
}

void CQueueBrowserWindowState::placeFrame(const QRect& area)
{
    // The window's least size may not put its edges, with the menus and the process buttons, beyond a smaller
    // screen, maximised or not: there it gives way, down to what the window's contents need.
    const QSize room = area.size().shrunkBy(frameMargins(m_window));
    if (const QLayout* layout = m_window.layout())
        m_window.setMinimumSize(m_window.minimumSize().boundedTo(room).expandedTo(layout->minimumSize()));
    if (m_window.isMaximized())
        return;
    calibrateWindowPosition();

    // A screen lower than the window with its frame would put the title bar, the one handle for moving the window,
    // out of reach.
    if (m_window.width() > room.width() || m_window.height() > room.height())
        m_window.resize(m_window.size().boundedTo(room).expandedTo(m_window.minimumSize()));
    // A window that is wider than the screen at its smallest stays centred across it.
    QRect placed = movedInside(m_window.frameGeometry(), area);
    if (placed.width() > area.width())
        placed.moveLeft(area.center().x() - placed.width() / 2);
    m_window.move(placed.topLeft());
    save();
}

// Centring goes by the client area, which leaves the title bar above it out of account.
void CQueueBrowserWindowState::calibrateWindowPosition()
{
    if (const int shift = getWindowTabBarHeight() / 2; shift != 0 && !m_window.isMaximized())
        m_window.move(m_window.pos() + QPoint(0, shift));
}

int CQueueBrowserWindowState::getWindowTabBarHeight() const
{
    return m_window.geometry().top() - m_window.frameGeometry().top();
}
