#include "setup/Installer.h"

#include "setup/UserFiles.h"

#include <cerrno>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace Setup {
namespace {

constexpr const char* kPackageName = "arvo-brisa-4_" BRISA_VERSION ".deb";
constexpr std::string_view kFolderPrefix = "brisa-setup-";
constexpr std::string_view kPackagePrefix = "arvo-brisa-4_";
constexpr std::string_view kPackageSuffix = ".deb";

/// A folder that a run of setup holds, locked, for as long as it uses it.
struct HeldFolder
{
    fs::path path;
    int descriptor = -1;
};

/// Root will install what lies in it, so no other user may be able to enter. An empty path on failure.
HeldFolder makePrivateFolder()
{
    // Another run of setup may find the folder before it is locked, take it for a leftover and remove it.
    constexpr int kAttempts = 3;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        std::error_code error;
        std::string name = fs::absolute(fs::temp_directory_path(error) / (std::string(kFolderPrefix) + "XXXXXX"));
        if (error || !::mkdtemp(name.data()))
            return {};
        const int descriptor = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        struct stat status = {};
        if (descriptor >= 0 && ::flock(descriptor, LOCK_EX) == 0 && ::fstat(descriptor, &status) == 0
            && status.st_nlink > 0)
            return {name, descriptor};
        if (descriptor >= 0)
            ::close(descriptor);
    }
    return {};
}

bool isOwnPackageName(std::string_view name)
{
    return name.starts_with(kPackagePrefix) && name.ends_with(kPackageSuffix);
}

/// The names in a folder, which must all be setup's packages. Nothing when anything else is there.
std::optional<std::vector<std::string>> ownPackagesIn(int folder)
{
    DIR* const entries = ::fdopendir(::dup(folder));
    if (!entries)
        return std::nullopt;
    std::vector<std::string> names;
    bool onlyPackages = true;
    while (const dirent* entry = ::readdir(entries)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        struct stat status = {};
        onlyPackages = onlyPackages && isOwnPackageName(name)
                       && ::fstatat(folder, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0
                       && S_ISREG(status.st_mode);
        names.emplace_back(name);
    }
    ::closedir(entries);
    return onlyPackages ? std::optional(names) : std::nullopt;
}

/// Removes the folders that runs of setup left in the temporary folder when they were killed: folders of this user
/// under setup's name that no run holds and that hold nothing but setup's packages. Nothing else is touched.
void removeLeftovers()
{
    std::error_code error;
    const fs::path temporary = fs::temp_directory_path(error);
    for (const fs::directory_entry& entry : fs::directory_iterator(temporary, error)) {
        const fs::path path = entry.path();
        if (!path.filename().string().starts_with(kFolderPrefix))
            continue;
        const int folder = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (folder < 0)
            continue;
        struct stat status = {};
        if (::fstat(folder, &status) == 0 && status.st_uid == ::geteuid() && ::flock(folder, LOCK_EX | LOCK_NB) == 0) {
            if (const auto packages = ownPackagesIn(folder)) {
                for (const std::string& name : *packages)
                    ::unlinkat(folder, name.c_str(), 0);
                ::rmdir(path.c_str());
            }
        }
        ::close(folder);
    }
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
    removeLeftovers();
    const auto [folder, lock] = makePrivateFolder();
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
    ::close(lock);
    if (installed)
        storeFirstLanguage(languageId);
    return installed;
}

} // namespace Setup
