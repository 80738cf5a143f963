#pragma once

#include "utils/core/Singleton.h"

#include <QObject>

class QDir;
class QWidget;

/// Copies the two plug-ins into the user's Lightroom modules folder, and offers that once for each version of the
/// program. It looks for Lightroom and for the plug-ins when it is first used, and again when asked. GUI thread only.
class LightroomPluginInstaller : public QObject, public Singleton<LightroomPluginInstaller>
{
    Q_OBJECT

public:
    static bool isLightroomInstallerEnabled();
    static void showLightroomPluginInstallerNotificationIfNeeded(QWidget* parent);

    bool isLightroomInstalled() const { return m_lightroomInstalled; }
    bool isPluginInstalled() const { return m_pluginInstalled; }
    bool canInstallPlugin() const { return m_lightroomInstalled && !m_pluginInstalled; }
    /// Looks for Lightroom and for the plug-ins again.
    void detect();

    /// Replaces what is there file by file, and goes on after a failure.
    bool installPlugin();
    /// Installs, and tells the user how that went.
    void showInstallationResult(QWidget* parent);

    /// Copies each file over its older copy, which stays where a file cannot be copied. A file that already is its
    /// source (the plug-in folder is a link to the program's own, say) is left as it is.
    static bool copyFiles(const QDir& source, const QDir& destination, const QStringList& files);

signals:
    void lightroomPluginInstalled();

private:
    friend class Singleton<LightroomPluginInstaller>;
    LightroomPluginInstaller();

    static bool detectIfLightroomInstalled();
    static bool checkIfFilesExistsInDir(const QDir& folder, const QStringList& files);

    bool m_lightroomInstalled = false;
    bool m_pluginInstalled = false;
};
