#pragma once

#include <string>

/// The colour profile of the display that shows the main window: one for the process, readable from any thread.
namespace IccProfile {

inline constexpr char kDefaultProfileName[] = "sRGB";

/// Empty when no valid profile is known.
std::string currentPath();

/// Takes the file if it is an RGB profile, and otherwise forgets the current one.
void setCurrentPath(const std::string& path);

/// Takes the profile of the display that shows this window. GUI thread only.
void UpdateCurrentValidIccProfile(unsigned long long windowId);

} // namespace IccProfile
