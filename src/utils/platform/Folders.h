#pragma once

#include <QString>

/// The well-known folders of the system and the desktop, without a trailing separator. Any thread.
namespace Platform {

QString userDataFolder();
QString userConfigFolder();

/// Data that the programs of a maker share. It is the user's too, so that users can add to it.
QString sharedDataFolder();

/// Where the desktop lists the installed applications. Empty when there is no such folder.
QString applicationsFolder();

QString picturesFolder();

/// A folder that only this user can enter, for sockets and lock files. Empty when none can be had.
QString runtimeFolder();

/// The path to give to QLocalServer, QLocalSocket or QLockFile for a fixed name.
/// Empty, which all of them refuse, when there is no runtime folder.
QString runtimeFilePath(const QString& name);

} // namespace Platform
