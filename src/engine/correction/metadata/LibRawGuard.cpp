#include "engine/correction/metadata/LibRawGuard.h"

#include <omp.h>

#include <algorithm>

namespace Arvo::Metadata {
namespace {

constexpr std::uint64_t kPasses = 16;
constexpr std::uint64_t kSmallFileAllowance = 1 << 20;

} // namespace

GuardedStream::GuardedStream(const std::string& path)
    : LibRaw_bigfile_datastream(path.c_str())
    , m_left(kPasses * std::uint64_t(std::max<INT64>(_fsize, 0)) + kSmallFileAllowance)
{}

int GuardedStream::read(void* buffer, std::size_t size, std::size_t count)
{
    spend(size * count);
    return LibRaw_bigfile_datastream::read(buffer, size, count);
}

int GuardedStream::get_char()
{
    spend(1);
    return LibRaw_bigfile_datastream::get_char();
}

void GuardedStream::spend(std::size_t bytes)
{
    // An exception that leaves a parallel region would end the process, so reads inside one are not counted.
    if (omp_in_parallel())
        return;
    if (bytes > m_left)
        throw LIBRAW_EXCEPTION_IO_CORRUPT;
    m_left -= bytes;
}

} // namespace Arvo::Metadata
