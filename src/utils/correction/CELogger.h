#pragma once

namespace CeLog {

/// Sends the engine's messages to the log, from the level in the setting "Arvo_FileLogLevel" up, until
/// Arvo::ResetToDefaultLogger is called. Main thread only, before the engine starts.
void setup();

} // namespace CeLog
