#pragma once

namespace Platform {

/// Tells docks and task bars to show a bar, filled from 0 to 1, on the program's button, or to remove it.
/// False when the desktop has no message bus. GUI thread only.
bool setLauncherProgress(double fraction, bool visible);

} // namespace Platform
