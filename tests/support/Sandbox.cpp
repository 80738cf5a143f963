/*
 * Points the environment at private folders, first for the process and then anew for each case.
 * The constructor makes the root and records it in liveRoot(), where the free functions find it.
 * CaseIsolation, a GoogleTest listener, gives each case a numbered folder below that root, runs
 * the registered resets around it and puts the environment back. Removal empties liveRoot(), so an
 * early removeSandbox() and the destructor can both run.
 */
#include "support/Sandbox.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace TestSupport {
namespace {

fs::path makeUniqueFolder(const fs::path& prefix)
{
    // mkdtemp() writes its own letters over the six X in place and creates the folder.
    std::string name = prefix.string() + "XXXXXX";
    if (!::mkdtemp(name.data()))
        throw std::system_error(errno, std::generic_category(), name);
    return name;
}

/// Makes the folders below the root and points the variables at them.
void useFolders(const fs::path& root)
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
        const fs::path folder = root / name;
        fs::create_directories(folder);
        // Sets the mode whatever the umask is.
        fs::permissions(folder, fs::perms::owner_all);
        ::setenv(variable, folder.c_str(), 1);
    }
}

using Environment = std::map<std::string, std::string>;

Environment currentEnvironment()
{
    Environment variables;
    for (char** entry = environ; *entry; ++entry) {
        const std::string_view text(*entry);
        const size_t equals = text.find('=');
        if (equals != std::string_view::npos)
            variables.emplace(text.substr(0, equals), text.substr(equals + 1));
    }
    return variables;
}

void restoreEnvironment(const Environment& saved)
{
    // Walks a copy, since unsetenv() changes environ itself.
    for (const auto& [name, value] : currentEnvironment()) {
        if (!saved.contains(name))
            ::unsetenv(name.c_str());
    }
    for (const auto& [name, value] : saved)
        ::setenv(name.c_str(), value.c_str(), 1);
}

struct CaseReset
{
    std::function<void()> start;
    std::function<void()> end;
};

std::vector<CaseReset>& caseResets()
{
    // Made on first use, so a static initialiser elsewhere may already add a reset.
    static std::vector<CaseReset> resets;
    return resets;
}

/// The folders of a case stay until the sandbox goes: a child process or a store opened once for the whole process
/// may still be writing there.
class CaseIsolation : public testing::EmptyTestEventListener
{
public:
    explicit CaseIsolation(fs::path root)
        : m_root(std::move(root))
    {}

    void OnTestStart(const testing::TestInfo&) override
    {
        // Numbered rather than named after the case, so a repeated case gets a new folder too.
        useFolders(m_root / "cases" / std::to_string(++m_cases));
        // Taken before the resets start, so that variables they set are undone as well.
        m_environment = currentEnvironment();
        for (const CaseReset& reset : caseResets()) {
            if (reset.start)
                reset.start();
        }
    }

    void OnTestEnd(const testing::TestInfo&) override
    {
        for (auto reset = caseResets().rbegin(); reset != caseResets().rend(); ++reset) {
            if (reset->end)
                reset->end();
        }
        // Comes last, so that the end resets still see the case's variables.
        restoreEnvironment(m_environment);
    }

private:
    const fs::path m_root;
    Environment m_environment;
    int m_cases = 0;
};

/// The root of the process's sandbox while it lives.
fs::path& liveRoot()
{
    static fs::path root;
    return root;
}

} // namespace

// Directly below /tmp, because the path of a local socket holds only 107 bytes.
Sandbox::Sandbox()
    : m_root(makeUniqueFolder("/tmp/brisa-"))
{
    liveRoot() = m_root;
    useFolders(m_root);
    ::setenv("LC_ALL", "C.UTF-8", 1);
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    // Left in place, these could route requests through the user's proxy or change the language of
    // messages.
    for (const char* variable : {"LANGUAGE", "http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY"})
        ::unsetenv(variable);
}

Sandbox::~Sandbox()
{
    removeSandbox();
}

fs::path sandboxRoot()
{
    return liveRoot();
}

void removeSandbox()
{
    // With an error_code, a folder that cannot be removed does not throw out of the destructor.
    std::error_code ignored;
    if (!liveRoot().empty())
        fs::remove_all(std::exchange(liveRoot(), {}), ignored);
}

void isolateEachCase(const Sandbox& sandbox)
{
    // GoogleTest takes ownership of the listener.
    testing::UnitTest::GetInstance()->listeners().Append(new CaseIsolation(sandbox.m_root));
}

void addCaseReset(std::function<void()> start, std::function<void()> end)
{
    caseResets().push_back({std::move(start), std::move(end)});
}

fs::path newScratchFolder()
{
    // TMPDIR is read at each call, so within a case the folder lies in that case's tmp.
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
