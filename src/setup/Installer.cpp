#include "setup/Installer.h"

#include "setup/UserFiles.h"

#include <cerrno>
#include <fstream>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace Setup {
namespace {

constexpr const char* kPackageName = "arvo-brisa-4_" BRISA_VERSION ".deb";

/// Root will install what lies in it, so no other user may be able to enter. Empty on failure.
fs::path makePrivateFolder()
{
    std::error_code error;
    std::string name = fs::absolute(fs::temp_directory_path(error) / "brisa-setup-XXXXXX");
    return !error && ::mkdtemp(name.data()) ? name : "";
}

bool extractResourceToFile(std::string_view bytes, const fs::path& path)
{
    std::ofstream file(path, std::ios::binary);
    file << bytes;
    file.close();
    return file.good();
}

/// True when the command ran and ended with code 0.
bool run(std::vector<const char*> command, const fs::path& logPath)
{
    const int log = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (log >= 0) {
        ::posix_spawn_file_actions_adddup2(&actions, log, STDOUT_FILENO);
        ::posix_spawn_file_actions_adddup2(&actions, log, STDERR_FILENO);
    }

    command.push_back(nullptr);
    pid_t child = 0;
    int status = -1;
    if (::posix_spawn(&child, command[0], &actions, nullptr, const_cast<char**>(command.data()), environ) == 0) {
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    } else if (log >= 0) {
        ::dprintf(log, "Cannot start %s\n", command[0]);
    }

    ::posix_spawn_file_actions_destroy(&actions);
    if (log >= 0)
        ::close(log);
    return status == 0;
}

} // namespace

bool installPackage(std::string_view package, int languageId, Elevation elevation)
{
    const fs::path folder = makePrivateFolder();
    if (folder.empty())
        return false;

    const fs::path path = folder / kPackageName;
    std::vector<const char*> command{"/usr/bin/apt-get", "install",     "--yes",
                                     "--reinstall",      "--no-remove", path.c_str()};
    if (elevation == Elevation::AskForPassword)
        command.insert(command.begin(), "/usr/bin/pkexec");
    const bool installed = extractResourceToFile(package, path) && run(command, getInstallLogPath());

    std::error_code ignored;
    fs::remove_all(folder, ignored);
    if (installed)
        storeFirstLanguage(languageId);
    return installed;
}

} // namespace Setup
