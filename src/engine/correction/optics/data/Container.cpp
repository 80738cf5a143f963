/*
 * Builds and takes apart the envelope that catalogues and modules share. The writer gathers a
 * payload and puts signature and checksum in front of it at the end; the reader checks both in its
 * constructor, before any content is read. From then on all reading goes through take(), the one
 * place that compares a length with the bytes that are left.
 */
#include "engine/correction/optics/data/Container.h"

#include <zlib.h>

#include <bit>
#include <cmath>
#include <fstream>

namespace Arvo::Optics {

namespace {

// 16 MiB. The size is compared before memory is set aside for the content.
constexpr std::uintmax_t kLargestFile = 16 << 20;
constexpr float kSmallestQuantity = 1e-3F;
constexpr float kLargestQuantity = 1e5F;

// The lowest byte goes first on every platform: 0x01020304 becomes 04 03 02 01.
void appendNumber(std::string& bytes, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes += static_cast<char>(value >> shift);
}

} // namespace

std::uint32_t checksum(std::string_view bytes)
{
    return static_cast<std::uint32_t>(crc32_z(0, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
}

std::string readDataFile(const std::filesystem::path& path)
{
    // With an error code file_size() does not throw its own exception, so callers have only
    // FormatError to handle.
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error)
        throw FormatError(error.message());
    if (size > kLargestFile)
        throw FormatError("the file is too large");

    std::string bytes(size, '\0');
    // A read that gets fewer bytes than asked for also fails the stream, so a file that has shrunk
    // since its size was taken is reported too.
    if (!std::ifstream(path, std::ios::binary).read(bytes.data(), static_cast<std::streamsize>(size)))
        throw FormatError("the file cannot be read");
    return bytes;
}

void ContainerWriter::number(std::uint32_t value)
{
    appendNumber(m_payload, value);
}

void ContainerWriter::real(float value)
{
    number(std::bit_cast<std::uint32_t>(value));
}

void ContainerWriter::text(std::string_view value)
{
    number(static_cast<std::uint32_t>(value.size()));
    m_payload += value;
}

// The checksum covers the payload but not the signature.
std::string ContainerWriter::finish(std::string_view signature) const
{
    std::string bytes(signature);
    appendNumber(bytes, checksum(m_payload));
    return bytes + m_payload;
}

ContainerReader::ContainerReader(std::string_view bytes, std::string_view signature)
    : m_rest(bytes)
{
    if (take(signature.size()) != signature)
        throw FormatError("the format is unknown");
    // number() also removes the checksum from m_rest, which leaves exactly the payload to compute
    // it over.
    const std::uint32_t expected = number();
    if (checksum(m_rest) != expected)
        throw FormatError("the checksum is wrong");
}

std::uint32_t ContainerReader::number()
{
    std::uint32_t value = 0;
    int shift = 0;
    for (const char byte : take(sizeof value)) {
        // Without the step through unsigned char, a byte from 0x80 up could be extended with ones
        // and spoil the higher bits.
        value |= std::uint32_t{static_cast<unsigned char>(byte)} << shift;
        shift += 8;
    }
    return value;
}

float ContainerReader::real()
{
    const auto value = std::bit_cast<float>(number());
    if (!std::isfinite(value))
        throw FormatError("a number is not finite");
    return value;
}

float ContainerReader::positive()
{
    // real() has already refused NaN, which would pass both comparisons below.
    const float value = real();
    if (value < kSmallestQuantity || value > kLargestQuantity)
        throw FormatError("a number is out of range");
    return value;
}

std::string ContainerReader::text()
{
    return std::string(take(number()));
}

void ContainerReader::expectEnd() const
{
    if (!m_rest.empty())
        throw FormatError("data follows the end");
}

// The size is compared with what is left before anything moves, so a huge length in the data
// throws instead of being allocated. The result points into the caller's bytes.
std::string_view ContainerReader::take(std::size_t size)
{
    if (size > m_rest.size())
        throw FormatError("the data ends too early");
    const std::string_view taken = m_rest.substr(0, size);
    m_rest.remove_prefix(size);
    return taken;
}

} // namespace Arvo::Optics
