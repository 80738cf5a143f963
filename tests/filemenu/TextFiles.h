#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace FileMenuTests {

/// Writes the file, creating its folders.
inline void write(const std::filesystem::path& path, const std::string& content)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << content;
}

/// Empty when the file cannot be read.
inline std::string read(const std::filesystem::path& path)
{
    std::ostringstream content;
    content << std::ifstream(path).rdbuf();
    return content.str();
}

} // namespace FileMenuTests
