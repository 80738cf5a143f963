#pragma once

#include <filesystem>

namespace Setup {

/// Creates the log's folders. Empty when something that is not a plain folder stands in the place of one.
std::filesystem::path getInstallLogPath();

/// Makes it the language in which the program starts, unless the user has chosen one there before.
void storeFirstLanguage(int languageId);

} // namespace Setup
