/*
 * Locates the user's folders through environment variables and this library through the dynamic
 * linker, and starts programs by way of a short-lived child.
 */
#include "filemenu/Desktop.h"

#include <cerrno>
#include <cstdlib>

#include <dlfcn.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace FileMenu {
namespace {

fs::path xdgFolder(const char* variable, const char* belowHome)
{
    const fs::path folder = environment(variable);
    // The XDG rules ignore a relative path, so it falls back to the home folder just as an unset
    // variable does.
    return folder.is_absolute() ? folder : fs::path(environment("HOME")) / belowHome;
}

} // namespace

std::string environment(const char* name)
{
    const char* const value = std::getenv(name);
    return value ? value : "";
}

fs::path userDataFolder()
{
    return xdgFolder("XDG_DATA_HOME", ".local/share");
}

fs::path userConfigFolder()
{
    return xdgFolder("XDG_CONFIG_HOME", ".config");
}

fs::path libraryFolder()
{
    // Static, so that its address lies in this library's image; a local would be on the stack,
    // where dladdr finds no library.
    static const char anchor = 0;
    Dl_info library{};
    std::error_code error;
    return ::dladdr(&anchor, &library) ? fs::canonical(library.dli_fname, error).parent_path() : fs::path();
}

bool startDetached(const fs::path& program, const std::vector<std::string>& arguments)
{
    // Built before the fork: in the child of a multithreaded process, the heap may stay locked by
    // a thread that was not copied.
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    // The child in between ends at once, so the file manager is left with no process to reap.
    const pid_t child = ::fork();
    if (child == 0) {
        ::setsid();
        ::closefrom(STDERR_FILENO + 1);
        ::_exit(::posix_spawn(nullptr, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0);
    }
    int status = 0;
    while (child > 0 && ::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // The child exits with 1 when the spawn failed, which makes the status nonzero.
    return child > 0 && status == 0;
}

} // namespace FileMenu
