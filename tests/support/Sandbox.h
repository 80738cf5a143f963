#pragma once

#include <filesystem>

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
    std::filesystem::path m_root;
};

/// A new empty folder inside the sandbox.
std::filesystem::path newScratchFolder();

/// The root of the source tree.
std::filesystem::path sourceFolder();

/// Where the built programs and their data lie.
std::filesystem::path programFolder();

} // namespace TestSupport
