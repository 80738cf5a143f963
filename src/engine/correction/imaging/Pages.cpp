/*
 * Shrinks a byte range to its whole pages and gives those up.
 */
#include "engine/correction/imaging/Pages.h"

#include <cstdint>

#include <sys/mman.h>
#include <unistd.h>

namespace Arvo::Imaging {

void releasePages(std::span<const std::byte> bytes)
{
    static const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    // With 4096-byte pages, 5000 to 13000 becomes 8192 to 12288; without a whole page inside,
    // nothing happens.
    const std::uintptr_t first = (std::uintptr_t(bytes.data()) + page - 1) / page * page;
    const std::uintptr_t end = (std::uintptr_t(bytes.data()) + bytes.size()) / page * page;
    if (first < end)
        madvise(reinterpret_cast<void*>(first), end - first, MADV_DONTNEED);
}

} // namespace Arvo::Imaging
