#pragma once

#include <QMenu>
#include <QSystemTrayIcon>

/// The program's icon in the notification area, with its menu. It only reports what the user asks. GUI thread only.
class TrayIcon : public QSystemTrayIcon
{
    Q_OBJECT

public:
    explicit TrayIcon(QObject* parent = nullptr);

signals:
    /// From the menu, or by a click on a balloon.
    void openRequested();
    void quitRequested();
    void leftClicked();

private:
    /// A click on a balloon that shows over the icon is reported as both, and is taken as a click on the icon.
    enum class Click { None, Balloon, Icon };

    void onClicked(Click click);
    void reportClick();

    /// The text has a %1 for the program's name.
    QAction* addTrayAction(const QIcon& icon, const char* context, const char* sourceText);

    QMenu m_menu;
    Click m_pendingClick = Click::None;
};
