#include "support/Sandbox.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace TestSupport {
namespace {

fs::path makeUniqueFolder(const fs::path& prefix)
{
    std::string name = prefix.string() + "XXXXXX";
    if (!::mkdtemp(name.data()))
        throw std::system_error(errno, std::generic_category(), name);
    return name;
}

} // namespace

// Directly below /tmp, because the path of a local socket holds only 107 bytes.
Sandbox::Sandbox()
    : m_root(makeUniqueFolder("/tmp/brisa-"))
{
    constexpr std::pair<const char*, const char*> folders[] = {
        {"HOME", "home"},
        {"XDG_CONFIG_HOME", "home/.config"},
        {"XDG_DATA_HOME", "home/.local/share"},
        {"XDG_CACHE_HOME", "home/.cache"},
        {"XDG_RUNTIME_DIR", "run"},
        {"TMPDIR", "tmp"},
    };
    for (const auto& [variable, name] : folders) {
        const fs::path folder = m_root / name;
        fs::create_directories(folder);
        fs::permissions(folder, fs::perms::owner_all);
        ::setenv(variable, folder.c_str(), 1);
    }
    ::setenv("LC_ALL", "C.UTF-8", 1);
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    for (const char* variable : {"LANGUAGE", "http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY"})
        ::unsetenv(variable);
}

Sandbox::~Sandbox()
{
    std::error_code ignored;
    fs::remove_all(m_root, ignored);
}

fs::path newScratchFolder()
{
    return makeUniqueFolder(fs::temp_directory_path() / "scratch-");
}

fs::path sourceFolder()
{
    return BRISA_SOURCE_DIR;
}

fs::path programFolder()
{
    return fs::read_symlink("/proc/self/exe").parent_path();
}

} // namespace TestSupport
