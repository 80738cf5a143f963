#include "engine/correction/metadata/PagedCopy.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <new>

namespace Arvo::Metadata {
namespace {

/// About what the system reads ahead of a small read, so that a parser that walks on does not take a run for each page.
constexpr std::size_t kBlockBytes = 64 << 10;
/// Of the copy, whose pages are looked up at once: a whole number of blocks.
constexpr std::size_t kPartBytes = std::size_t(64) << 20;

/// More than the metadata of any photograph takes, camera files that a parser reads whole included. The copy's
/// memory is the program's own, not the system's cache of the file, and several photos are read at once: a parser
/// that asks for more, as Exiv2 does for each box of an ISO media file however many there are, gets nothing.
constexpr std::size_t kMaxBytes = std::size_t(256) << 20;

std::size_t pageSize()
{
    return std::size_t(::sysconf(_SC_PAGESIZE));
}

std::size_t sizeOf(int descriptor, const std::string& path)
{
    struct stat status = {};
    if (::fstat(descriptor, &status) != 0)
        throw ReadFailure("Cannot open " + path + ": " + std::strerror(errno));
    return std::size_t(std::max<off_t>(status.st_size, 0));
}

} // namespace

PagedCopy::Descriptor::Descriptor(const std::string& path)
    : value(::open(path.c_str(), O_RDONLY | O_CLOEXEC))
{
    if (value < 0)
        throw ReadFailure("Cannot open " + path + ": " + std::strerror(errno));
    // The blocks are what is wanted: ahead of them the system would read more, megabytes where it is set to.
    ::posix_fadvise(value, 0, 0, POSIX_FADV_RANDOM);
}

PagedCopy::Descriptor::~Descriptor()
{
    ::close(value);
}

/// Memory of its own, never the file's, of which the pages that are only ever looked at take no room.
PagedCopy::Memory::Memory(std::size_t fileSize)
    : size(std::max((fileSize + pageSize() - 1) / pageSize(), std::size_t(1)) * pageSize())
    , bytes(static_cast<std::uint8_t*>(
          ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0)))
{
    if (bytes == MAP_FAILED)
        throw std::bad_alloc();
    // A huge page of zeros would count as touched all over.
    ::madvise(bytes, size, MADV_NOHUGEPAGE);
}

PagedCopy::Memory::~Memory()
{
    ::munmap(bytes, size);
}

PagedCopy::PagedCopy(const std::string& path)
    : m_path(path)
    , m_descriptor(path)
    , m_size(sizeOf(m_descriptor.value, path))
    , m_memory(m_size)
    , m_isRead((m_size + kBlockBytes - 1) / kBlockBytes, false)
{
    // Every parser starts there.
    if (!m_isRead.empty()) {
        readRange(0, std::min(kBlockBytes, m_size));
        m_isRead[0] = true;
    }
}

bool PagedCopy::isRead(std::size_t offset) const
{
    return offset < m_size && m_isRead[offset / kBlockBytes];
}

bool PagedCopy::readTouched()
{
    if (std::ranges::all_of(m_isRead, std::identity()))
        return false;
    // A page that has been looked at is present, if only as the system's page of zeros; one never touched is not.
    // A part at a time: a byte for each page of the whole copy would be a gigabyte for a sparse file of 4 TiB.
    const std::size_t page = pageSize();
    std::vector<unsigned char> isPresent(kPartBytes / page);
    std::vector<bool> isWanted(m_isRead.size(), false);
    for (std::size_t part = 0; part < m_memory.size; part += kPartBytes) {
        const std::size_t partSize = std::min(kPartBytes, m_memory.size - part);
        if (::mincore(m_memory.bytes + part, partSize, isPresent.data()) != 0) {
            readAll();
            return true;
        }
        for (std::size_t i = 0; i < partSize / page; ++i) {
            const std::size_t block = (part + i * page) / kBlockBytes;
            if ((isPresent[i] & 1) && block < m_isRead.size() && !m_isRead[block])
                isWanted[block] = true;
        }
    }
    // A parser that walks through the file, as Exiv2 through a JPEG's segments, touches one block more in each run:
    // after what a run touched, as many blocks are read ahead as are read already, so that a long walk takes a few
    // runs, and never the whole file's length in memory for reaching the last of them.
    auto ahead = std::size_t(std::ranges::count(m_isRead, true));
    for (std::size_t block = 1; block < isWanted.size() && ahead > 0; ++block) {
        if (isWanted[block - 1] && !isWanted[block] && !m_isRead[block]) {
            isWanted[block] = true;
            --ahead;
        }
    }
    return readBlocks(isWanted);
}

void PagedCopy::readAll()
{
    std::vector<bool> isWanted = m_isRead;
    isWanted.flip();
    readBlocks(isWanted);
}

bool PagedCopy::readBlocks(const std::vector<bool>& isWanted)
{
    const auto wanted = std::size_t(std::ranges::count(isWanted, true));
    if (m_bytesRead + wanted * kBlockBytes > kMaxBytes)
        throw std::runtime_error("more than " + std::to_string(kMaxBytes >> 20)
                                 + " MiB of it would be read for its tags");
    bool hasRead = false;
    // Neighbours are read together, as the system would read ahead of them.
    for (std::size_t first = 0; first < isWanted.size(); ++first) {
        if (!isWanted[first])
            continue;
        std::size_t end = first + 1;
        while (end < isWanted.size() && isWanted[end])
            ++end;
        readRange(first * kBlockBytes, std::min(end * kBlockBytes, m_size));
        std::fill(m_isRead.begin() + std::ptrdiff_t(first), m_isRead.begin() + std::ptrdiff_t(end), true);
        hasRead = true;
        first = end;
    }
    return hasRead;
}

void PagedCopy::readRange(std::size_t start, std::size_t end)
{
    m_bytesRead += end - start;
    for (std::size_t at = start; at < end;) {
        const ssize_t got = ::pread(m_descriptor.value, m_memory.bytes + at, end - at, off_t(at));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw ReadFailure("Cannot read " + m_path + ": " + std::strerror(errno));
        if (got == 0) {
            throw ReadFailure("Cannot read " + m_path + ": it ends at byte " + std::to_string(at) + " of the "
                              + std::to_string(m_size) + " it had when it was opened");
        }
        at += std::size_t(got);
    }
}

} // namespace Arvo::Metadata
