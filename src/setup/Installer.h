#pragma once

#include <string_view>

namespace Setup {

enum class Elevation { NotNeeded, AskForPassword };

/// Hands the bytes of a Debian package to the system's package manager, with its output going to the installation
/// log, and waits for it. On success the language becomes the program's first one. Any thread.
bool installPackage(std::string_view package, int languageId, Elevation elevation);

} // namespace Setup
