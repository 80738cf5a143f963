#pragma once

#include <arvo/Engine.h>

#include <set>
#include <string>

namespace CeUtils {

/// Starts the engine with the toggles of its file and these `features` switched on. Call it once, on the main thread,
/// after the storage locations are set and before any other use of the engine.
Arvo::Engine::InitializationStatus initializeArvoEngine(const std::set<std::string>& features = {});

/// Call it when all engine work has ended. Never throws, and is harmless when the engine did not start.
void releaseArvoEngine();

} // namespace CeUtils
