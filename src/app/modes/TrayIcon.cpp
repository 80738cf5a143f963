#include "app/modes/TrayIcon.h"

#include "utils/core/Constants.h"
#include "utils/core/LanguageManager.h"

#include <QGuiApplication>

#include <algorithm>
#include <utility>

TrayIcon::TrayIcon(QObject* parent)
    : QSystemTrayIcon(QGuiApplication::windowIcon(), parent)
{
    setToolTip(kApplicationName);
    const QAction* open = addTrayAction(QIcon(":/icons/app_icon/logo_64.png"), "ExportToApplication",
                                        QT_TRANSLATE_NOOP("ExportToApplication", "Open %1"));
    const QAction* quit = addTrayAction({}, "CApplication", QT_TRANSLATE_NOOP("CApplication", "Quit %1"));
    // Set once and for good: most desktops draw the menu themselves and report no right click.
    setContextMenu(&m_menu);

    connect(open, &QAction::triggered, this, &TrayIcon::openRequested);
    connect(quit, &QAction::triggered, this, &TrayIcon::quitRequested);
    connect(this, &QSystemTrayIcon::messageClicked, this, [this] { onClicked(Click::Balloon); });
    connect(this, &QSystemTrayIcon::activated, this, [this](ActivationReason reason) {
        if (reason == Trigger)
            onClicked(Click::Icon);
    });
}

// A docked icon emits the signals from inside its own mouse handler, first messageClicked and then activated when a
// balloon shows. What a click leads to may hide the icon, which deletes the widget whose handler is still running, so
// the click is reported once that handler has returned.
void TrayIcon::onClicked(Click click)
{
    if (std::exchange(m_pendingClick, std::max(m_pendingClick, click)) == Click::None)
        QMetaObject::invokeMethod(this, &TrayIcon::reportClick, Qt::QueuedConnection);
}

void TrayIcon::reportClick()
{
    switch (std::exchange(m_pendingClick, Click::None)) {
    case Click::Balloon:
        emit openRequested();
        break;
    case Click::Icon:
        emit leftClicked();
        break;
    case Click::None:
        break;
    }
}

QAction* TrayIcon::addTrayAction(const QIcon& icon, const char* context, const char* sourceText)
{
    const auto text = [=] { return QCoreApplication::translate(context, sourceText).arg(kApplicationName); };
    QAction* action = m_menu.addAction(icon, text());
    connect(&CLanguageManager::instance(), &CLanguageManager::languageChanged, action,
            [=] { action->setText(text()); });
    return action;
}
