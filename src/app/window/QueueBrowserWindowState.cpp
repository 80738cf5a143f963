#include "app/window/QueueBrowserWindowState.h"

#include "utils/core/Constants.h"
#include "utils/core/Log.h"
#include "utils/core/Settings.h"
#include "utils/widgets/WidgetUtils.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>

using namespace ARVO_Brisav4;

namespace {

constexpr char kGeometryKey[] = "app_savedGeom";
constexpr char kStateKey[] = "app_savedGeomState";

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
    if (!m_window.isMaximized()) {
        const int screenNumber = settings.value(kAppScreenNumberKey, 0).toInt();
        centreOn(QGuiApplication::screens().value(screenNumber, QGuiApplication::primaryScreen()));
    }

    m_window.show();
    calibrateWindowPosition();
    save();
}

void CQueueBrowserWindowState::centreOn(const QScreen* screen)
{
    moveWindowToProvidedScreenCenter(&m_window, screen->availableGeometry());
    const QRect area = m_window.geometry();
    LOG_DEBUG("app geometry after centering = top left (", area.left(), ", ", area.top(), "); bottom right (",
              area.right(), ", ", area.bottom(), ")");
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
