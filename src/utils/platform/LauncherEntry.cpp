/*
 * Broadcasts the progress as a signal on the session bus, naming the program by its desktop file.
 * Success means only that the message was queued, not that a dock heard it.
 */
#include "utils/platform/LauncherEntry.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QGuiApplication>
#include <QVariantMap>

bool Platform::setLauncherProgress(double fraction, bool visible)
{
    QDBusMessage update = QDBusMessage::createSignal("/com/arvo/Brisa", "com.canonical.Unity.LauncherEntry", "Update");
    update << QStringLiteral("application://%1.desktop").arg(QGuiApplication::desktopFileName())
           << QVariantMap{{"progress", fraction}, {"progress-visible", visible}};
    return QDBusConnection::sessionBus().send(update);
}
