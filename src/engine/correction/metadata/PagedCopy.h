#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace Arvo::Metadata {

/// A file that cannot be read to the end it had when it was opened: cut short, or on a volume that went away.
class ReadFailure : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/// A file's bytes in memory for a parser that wants them all at hand, of which only the blocks that it touches are
/// read. A mapping of the file would serve as well until the file is cut short or its volume goes away: then a touch
/// ends the process. Here the blocks not read yet are zeros, so the parser runs again while it touches any
/// (`readTouched`), and only its last run, which touched only bytes of the file, counts. All is read from the file
/// as it was opened, whatever is renamed over it meanwhile. Not for several threads at once.
class PagedCopy
{
public:
    /// Throws ReadFailure when the file cannot be opened.
    explicit PagedCopy(const std::string& path);

    /// The file's size when it was opened.
    std::size_t size() const { return m_size; }
    const std::uint8_t* data() const { return m_memory.bytes; }
    /// Whether the byte at `offset` is the file's: those not read yet are zeros.
    bool isRead(std::size_t offset) const;

    /// Reads every block that has been touched and is not read yet; false when there is none. Throws ReadFailure, and
    /// std::runtime_error when the copy would hold more than 256 MiB.
    bool readTouched();
    /// Throws as readTouched.
    void readAll();

private:
    struct Descriptor
    {
        explicit Descriptor(const std::string& path);
        ~Descriptor();
        Descriptor(const Descriptor&) = delete;
        Descriptor& operator=(const Descriptor&) = delete;

        int value;
    };

    struct Memory
    {
        explicit Memory(std::size_t size);
        ~Memory();
        Memory(const Memory&) = delete;
        Memory& operator=(const Memory&) = delete;

        std::size_t size;
        std::uint8_t* bytes;
    };

    bool readBlocks(const std::vector<bool>& isWanted);
    void readRange(std::size_t start, std::size_t end);

    std::string m_path;
    Descriptor m_descriptor;
    std::size_t m_size;
    Memory m_memory;
    std::vector<bool> m_isRead;
    std::size_t m_bytesRead = 0;
};

} // namespace Arvo::Metadata
