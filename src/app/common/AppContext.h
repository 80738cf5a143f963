#pragma once

#include <QCoreApplication>

// What code below the application classes may know about the running application.

/// Why this process was started. Each kind has one application class.
enum class ApplicationKind { Standalone, LightroomPreview, LightroomPlugin, Preset };

/// The mode numbers of the usage statistics, which count both Lightroom kinds as one.
enum class ApplicationMode { Standalone = 0, Lightroom = 1, Preset = 2 };

/// Standalone until the application object says otherwise. Any thread.
ApplicationKind applicationKind();
void setApplicationKind(ApplicationKind kind);

ApplicationMode currentApplicationMode();

/// True in the kinds that have the main window, false in the batch modes.
bool isMainWindowApplication();

/// Whether this run offers the commands that crash it on purpose.
bool isCrashTestEnabled();
void setCrashTestEnabled(bool enabled);

/// The application object's child of the given type, such as the usage-statistics handler; null when there is none.
/// GUI thread only.
template <typename Service>
Service* applicationService()
{
    const QCoreApplication* application = QCoreApplication::instance();
    return application ? application->findChild<Service*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}
