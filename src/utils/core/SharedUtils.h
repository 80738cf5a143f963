#pragma once

#include <QString>
#include <QStringList>

// What both programs need at start-up.

namespace ARVO_Brisav4 {

/// True until the main program has once ended normally.
bool isFirstLaunch();
void setNotFirstLaunch();

bool isLoggerEnabled();
/// Never empty. Its first letter chooses the level.
QString getLogLevel();
bool isCrashWatcherEnabled();
bool isSentryDebugLoggingEnabled();

/// A UUID without braces, made on first use and shared by all the maker's programs, in test mode too.
QString getUserID();
QString getResellerID();

/// The text of a style sheet. Empty, and logged, when it cannot be read.
QString readQss(const QString& fileName);

/// False when the resources hold no icon. GUI thread only.
bool setupApplicationIcon();

void decreaseCurrentProcessPriority();

QStringList argsToStringList(int argc, const char* const* argv);

} // namespace ARVO_Brisav4
