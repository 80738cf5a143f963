#pragma once

#include <QString>
#include <QStringList>

/// Requests to the user's desktop.
namespace Platform {

/// Opens the file manager on a folder with these files of it selected; with a file manager that cannot select,
/// only the folder. Does not wait. GUI thread only.
void showInFileManager(const QString& folder, const QStringList& files);

/// Connects to the session bus, which the desktop's accessibility, the file manager and the task bar's progress use,
/// while the system grants the connection its thread: Qt makes that thread at the first use of the bus, and then waits
/// for ever for one that the system refused. False when the system refused it, or the connection did not come. Main
/// thread, once, at start-up, before any text is shown.
bool connectToSessionBus();

/// Starts an executable, or the application of a ".desktop" file, with absolute paths to open. Any thread.
bool launchApplication(const QString& application, const QStringList& files);

/// The name that a ".desktop" file gives its application. Empty for any other file.
QString applicationDisplayName(const QString& application);

/// A file-dialog pattern that lets through whatever launchApplication takes.
QString applicationFilePattern();

/// A file that holds the colour profile of the monitor showing a window. Empty when the desktop has set none.
/// For an unknown window, and on other threads than the GUI thread, the monitor is the primary one.
QString displayProfilePath(quint64 windowId);

} // namespace Platform
