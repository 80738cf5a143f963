#pragma once

#include <filesystem>
#include <functional>

namespace TestSupport {

/// Gives this process and its children their own HOME, XDG folders and TMPDIR, and removes them at the end.
class Sandbox
{
public:
    Sandbox();
    ~Sandbox();
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

private:
    friend void isolateEachCase(const Sandbox& sandbox);

    std::filesystem::path m_root;
};

/// Gives each test case a new HOME, XDG folders and TMPDIR inside the sandbox, and runs the resets around it, so that
/// a binary run whole finds before each case what a process of the case's own would find. Call once, after
/// GoogleTest has been initialised and before RUN_ALL_TESTS.
void isolateEachCase(const Sandbox& sandbox);

/// For state that the process keeps beyond a case: `start` runs when a case has its new folders, `end` after the
/// case and its fixture, the last added first.
void addCaseReset(std::function<void()> start, std::function<void()> end);

/// Removes the folders of this process's sandbox now, for a process that ends without returning from `main`, such
/// as the new process of a case run on its own.
void removeSandbox();

/// The root of this process's sandbox, for a process that outlives one of its own that it kills.
std::filesystem::path sandboxRoot();

/// A new empty folder inside the sandbox.
std::filesystem::path newScratchFolder();

/// The root of the source tree.
std::filesystem::path sourceFolder();

/// Where the built programs and their data lie.
std::filesystem::path programFolder();

} // namespace TestSupport
