#pragma once

#include <QObject>

#include <memory>

class QAbstractButton;
class RecentFavoritesWidget;

namespace ARVO_Brisav4 {
class CBalloonMenu;
}

/// Opens the folder lists in a balloon when the button is clicked, and closes it when a folder is chosen. It belongs
/// to the button, and owns the lists.
class RecentFavoritesPopup : public QObject
{
    Q_OBJECT

public:
    RecentFavoritesPopup(QAbstractButton* button, RecentFavoritesWidget* content);
    ~RecentFavoritesPopup() override;

private:
    void show();
    void onHidden();

    QAbstractButton* m_button;
    std::unique_ptr<ARVO_Brisav4::CBalloonMenu> m_balloon;
};
