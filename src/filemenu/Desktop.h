#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace FileMenu {

/// Empty when the variable is not set.
std::string environment(const char* name);

std::filesystem::path userDataFolder();
std::filesystem::path userConfigFolder();

/// Where this library really lies, and with it the main program. Empty when that cannot be told.
std::filesystem::path libraryFolder();

/// Starts a program that outlives the caller and inherits none of its open files. False when it could not be started.
bool startDetached(const std::filesystem::path& program, const std::vector<std::string>& arguments);

} // namespace FileMenu
