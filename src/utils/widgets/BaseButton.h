#pragma once

#include <QIcon>
#include <QPushButton>

namespace ARVO_Brisav4 {

/// A push button with an icon for each of its states; a subclass paints it. GUI thread only.
class CBaseButton : public QPushButton
{
    Q_OBJECT

public:
    explicit CBaseButton(QWidget* parent = nullptr);

    /// An empty path falls back on the normal icon of its four; without checked icons the unchecked ones serve.
    /// An empty first path removes the icon.
    void changeIcons(const QString& normal, const QString& hover = {}, const QString& disabled = {},
                     const QString& pressed = {}, const QString& checkedNormal = {}, const QString& checkedHover = {},
                     const QString& checkedDisabled = {}, const QString& checkedPressed = {});

    /// For a button that is hidden or moved under the pointer, and so misses its leave event.
    void clearHoverState();

protected:
    QIcon::Mode iconMode() const;
    QIcon::State iconState() const { return isChecked() ? QIcon::On : QIcon::Off; }

    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool m_hovered = false;
};

} // namespace ARVO_Brisav4
