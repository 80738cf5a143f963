/*
 * Keeps one QIcon with a file for each mode and checked state, and tells a subclass which of them
 * to paint. changeIcons() fills the icon, the enter and leave events keep the hover flag, and
 * iconMode() turns that flag and the button's state into an icon mode.
 */
#include "utils/widgets/BaseButton.h"

#include <array>

namespace ARVO_Brisav4 {
namespace {

// The order matches the normal, hover, disabled and pressed paths that changeIcons() passes; the
// two are paired by index.
constexpr std::array kModes{QIcon::Normal, QIcon::Active, QIcon::Disabled, QIcon::Selected};

using Paths = std::array<QString, kModes.size()>;

void addFiles(QIcon& icon, QIcon::State state, const Paths& paths)
{
    for (size_t i = 0; i < kModes.size(); ++i)
        icon.addFile(paths[i].isEmpty() ? paths.front() : paths[i], {}, kModes[i], state);
}

} // namespace

CBaseButton::CBaseButton(QWidget* parent)
    : QPushButton(parent)
{}

void CBaseButton::changeIcons(const QString& normal, const QString& hover, const QString& disabled,
                              const QString& pressed, const QString& checkedNormal, const QString& checkedHover,
                              const QString& checkedDisabled, const QString& checkedPressed)
{
    QIcon icon;
    if (!normal.isEmpty()) {
        const Paths unchecked{normal, hover, disabled, pressed};
        const Paths checked{checkedNormal, checkedHover, checkedDisabled, checkedPressed};
        addFiles(icon, QIcon::Off, unchecked);
        // The choice rests on checkedNormal alone: without it, the other three checked paths are
        // ignored.
        addFiles(icon, QIcon::On, checkedNormal.isEmpty() ? unchecked : checked);
    }
    setIcon(icon);
}

void CBaseButton::clearHoverState()
{
    m_hovered = false;
    update();
}

QIcon::Mode CBaseButton::iconMode() const
{
    // Disabled beats pressed, and pressed beats hover.
    if (!isEnabled())
        return QIcon::Disabled;
    if (isDown())
        return QIcon::Selected;
    return m_hovered ? QIcon::Active : QIcon::Normal;
}

void CBaseButton::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    update();
    QPushButton::enterEvent(event);
}

void CBaseButton::leaveEvent(QEvent* event)
{
    clearHoverState();
    QPushButton::leaveEvent(event);
}

} // namespace ARVO_Brisav4
