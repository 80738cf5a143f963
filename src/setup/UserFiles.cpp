/*
 * Finds the per-user places for the installation log and the program's settings, from the XDG
 * variables or else from HOME. The log path is worked out before the package manager starts, while
 * the language is stored after it has succeeded.
 */
#include "setup/UserFiles.h"

#include "setup/Languages.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

namespace fs = std::filesystem;

namespace Setup {
namespace {

// A relative or empty value of the variable is ignored; without HOME the current folder serves.
fs::path userFolder(const char* variable, const char* belowHome)
{
    if (const char* const folder = std::getenv(variable); folder && *folder == '/')
        return folder;
    const char* const home = std::getenv("HOME");
    return home ? fs::path(home) / belowHome : ".";
}

/// True when the folder is absent, or is there and now open to its owner.
bool ensureDirectory(const fs::path& folder)
{
    std::error_code error;
    // The status is that of a link itself, so a link to a folder is refused like a plain file.
    const fs::file_status status = fs::symlink_status(folder, error);
    if (!fs::is_directory(status))
        return !fs::exists(status);
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, error);
    return !error;
}

} // namespace

fs::path getInstallLogPath()
{
    fs::path folder = userFolder("XDG_DATA_HOME", ".local/share");
    // Goes from parent to child, since a folder must be open to its owner before what lies in it
    // can be examined.
    for (const char* name : {"Arvo_Labs", kProductName, "Installer Logs"}) {
        if (!ensureDirectory(folder /= name))
            return {};
    }
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        std::cout << error.message() << '\n';
        return {};
    }
    return folder / "Brisa" BRISA_VERSION "_install_log.txt";
}

void storeFirstLanguage(int languageId)
{
    const fs::path path = userFolder("XDG_CONFIG_HOME", ".config") / "Arvo" / (std::string(kProductName) + ".conf");
    // The leading line break makes the key match only at the start of a line. For 1031 the file
    // gains "[General]" and "ArvoAppLanguage=1031".
    const std::string key = "\nArvoAppLanguage=";
    std::ostringstream settings;
    settings << std::ifstream(path).rdbuf();
    if (settings.view().find(key) != std::string_view::npos)
        return;

    // A group may be opened again, so appending leaves every other setting untouched.
    std::error_code ignored;
    fs::create_directories(path.parent_path(), ignored);
    std::ofstream(path, std::ios::app) << "\n[General]" << key << languageId << '\n';
}

} // namespace Setup
