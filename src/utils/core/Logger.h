#pragma once

#include <string>

// Starts the logger behind Log.h. Main thread, early at start-up.

namespace ARVO_Brisav4 {

enum LoggerType : int { FileLogger = 0, ConsoleLogger = 1 };

/// Turns Qt's debug categories on when the settings ask for it. Needs no application object.
void initQtLogger();

/// Installs the logger, writes the start banner and then the lines logged so far. The file logger moves the last
/// run's file aside and also takes Qt's own messages. CStorageLocation must be initialised.
void initLogger(const std::string& baseName, LoggerType type);

/// Empty unless the file logger runs.
std::string getLoggerFileBaseName();

} // namespace ARVO_Brisav4
