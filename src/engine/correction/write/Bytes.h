/*
 * Small helpers with which the writers build up files in memory.
 */
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace Arvo::Write {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

// The view borrows the text, which must outlive it.
inline ByteView bytesOf(std::string_view text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The added bytes must not be a view into the same vector, which may reallocate while it grows.
inline void append(Bytes& bytes, ByteView more)
{
    bytes.insert(bytes.end(), more.begin(), more.end());
}

// The size is 1 to 4 bytes, and higher bits are dropped: 0x1234 in 2 bytes gives 12 34, and in 1
// byte 34.
inline void appendBigEndian(Bytes& bytes, std::uint32_t value, int size)
{
    for (int i = size - 1; i >= 0; --i)
        bytes.push_back(std::uint8_t(value >> 8 * i));
}

// 0x1234 in 2 bytes gives 34 12.
inline void appendLittleEndian(Bytes& bytes, std::uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes.push_back(std::uint8_t(value >> 8 * i));
}

} // namespace Arvo::Write
