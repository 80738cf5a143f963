#pragma once

#include <QIcon>
#include <QPointer>
#include <QWidgetAction>

#include <memory>

class QAbstractButton;
class RecentFavoritesWidget;

namespace ARVO_Brisav4 {
class CBalloonMenu;
}

/// Puts the folder lists into the balloon.
class RecentFavoritesAction : public QWidgetAction
{
    Q_OBJECT

public:
    using QWidgetAction::QWidgetAction;
};

/// Opens the folder lists in a balloon when the button is clicked, and closes it when a folder is chosen. Its owner
/// deletes it; it is never shown itself.
class RecentFavoritesPopup : public QWidget
{
    Q_OBJECT

public:
    RecentFavoritesPopup(QAbstractButton* button, QWidget* owner, RecentFavoritesWidget* content);
    ~RecentFavoritesPopup() override;

signals:
    void aboutToBeShown();
    void aboutToBeHide();

protected slots:
    void show();
    /// Runs once the balloon has closed.
    void hide();

private:
    QPointer<QAbstractButton> m_button;
    QPointer<QWidget> m_owner;
    QPointer<ARVO_Brisav4::CBalloonMenu> m_balloon;
    const QIcon m_shownIcon;
    const QIcon m_hiddenIcon;
    std::unique_ptr<RecentFavoritesAction> m_action;
};
