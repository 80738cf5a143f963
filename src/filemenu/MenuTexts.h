#pragma once

#include <string>

namespace FileMenu {

// In the desktop's language if that is one of the program's six, else in English.
std::string groupText(const std::string& group);
std::string standaloneSettingsText();
std::string presetText(const std::string& title);

} // namespace FileMenu
