#pragma once

#include "filemenu/Shell.h"

namespace FileMenu {

/// Judges by the name alone.
bool isSupportedRawExtension(const std::filesystem::path& path);

/// The list of raw files for the main program, one path a line, in the temporary folder.
/// It is deleted with this object unless it was handed over; the main program then deletes it after reading.
class BatchFile
{
public:
    /// Null when the selection holds no raw file or the list cannot be written.
    static std::unique_ptr<BatchFile> write(const Shell::Selection& selection);

    explicit BatchFile(std::filesystem::path path);
    ~BatchFile();
    BatchFile(const BatchFile&) = delete;
    BatchFile& operator=(const BatchFile&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    void handOver() { m_handedOver = true; }

private:
    std::filesystem::path m_path;
    bool m_handedOver = false;
};

} // namespace FileMenu
