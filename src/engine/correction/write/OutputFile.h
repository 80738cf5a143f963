#pragma once

#include "engine/correction/write/Bytes.h"

#include <cstdint>
#include <string>

namespace Arvo::Write {

/// A file being written. Every failure throws ImageError, and a plain file that was not finished is removed.
class OutputFile
{
public:
    explicit OutputFile(std::string path);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    std::uint64_t size() const { return m_size; }

    void append(ByteView bytes);
    void overwrite(std::uint64_t offset, ByteView bytes);
    void finish();

private:
    [[noreturn]] void fail() const;

    std::string m_path;
    int m_descriptor;
    std::uint64_t m_size = 0;
    std::uint64_t m_writtenBack = 0; ///< The end of what the system was asked to write back.
    bool m_isFinished = false;
};

} // namespace Arvo::Write
