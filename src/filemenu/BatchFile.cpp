#include "filemenu/BatchFile.h"

#include "filemenu/Text.h"

#include <algorithm>
#include <cstdio>
#include <random>

#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace FileMenu {
namespace {

constexpr const char* kRawExtensions[] = {".raf", ".nef", ".cr2", ".cr3", ".crw",  ".mrw", ".arw",
                                          ".tif", ".pef", ".orf", ".ori", ".rw2",  ".nrw", ".srw",
                                          ".rwl", ".3fr", ".iiq", ".dng", ".arvo", ".4rw"};

std::string makeBatchFileName()
{
    std::random_device random;
    std::string guid = "xxxxxxxx-xxxx-4xxx-8xxx-xxxxxxxxxxxx";
    for (char& digit : guid) {
        if (digit == 'x')
            digit = "0123456789ABCDEF"[random() % 16];
    }
    return "Args_" + guid + ".tmp";
}

} // namespace

bool isSupportedRawExtension(const fs::path& path)
{
    const fs::path extension = path.extension();
    return std::ranges::any_of(kRawExtensions,
                               [&](const char* raw) { return equalsIgnoringAsciiCase(raw, extension.native()); });
}

std::unique_ptr<BatchFile> BatchFile::write(const Shell::Selection& selection)
{
    std::string lines;
    for (const fs::path& path : selection) {
        // A line break in a name would put paths on the list that were never selected. A carriage return is carried:
        // the main program takes one off a line's end only, where a raw file's name has its extension.
        if (isSupportedRawExtension(path) && path.native().find('\n') == std::string::npos)
            lines += path.native() + "\r\n";
    }
    std::error_code error;
    const fs::path path = fs::temp_directory_path(error) / makeBatchFileName();
    if (lines.empty() || error)
        return nullptr;

    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (descriptor < 0)
        return nullptr;
    auto file = std::make_unique<BatchFile>(path);
    const bool written = ::write(descriptor, lines.data(), lines.size()) == ssize_t(lines.size());
    return ::close(descriptor) == 0 && written ? std::move(file) : nullptr;
}

BatchFile::BatchFile(fs::path path)
    : m_path(std::move(path))
{}

BatchFile::~BatchFile()
{
    std::error_code ignored;
    if (!m_handedOver)
        fs::remove(m_path, ignored);
}

} // namespace FileMenu
