#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

/// The envelope of catalogues and modules: eight bytes that name the format and its revision, the CRC-32 of the rest,
/// then little-endian 32-bit numbers and floats, and texts and lists that begin with their length.
namespace Arvo::Optics {

/// The bytes are not what their format says, or cannot be read.
class FormatError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

std::uint32_t checksum(std::string_view bytes);

/// The content of a regular file of a plausible size. Throws FormatError.
std::string readDataFile(const std::filesystem::path& path);

class ContainerWriter
{
public:
    void number(std::uint32_t value);
    void real(float value);
    void text(std::string_view value);

    template <typename T, typename WriteItem>
    void list(const std::vector<T>& items, WriteItem writeItem)
    {
        number(static_cast<std::uint32_t>(items.size()));
        for (const T& item : items)
            writeItem(item);
    }

    std::string finish(std::string_view signature) const;

private:
    std::string m_payload;
};

/// Reads untrusted bytes, which must outlive it. Every member throws FormatError rather than read past the end.
class ContainerReader
{
public:
    ContainerReader(std::string_view bytes, std::string_view signature);

    std::uint32_t number();
    /// Always finite.
    float real();
    /// Within what a focal length, an f-number, a distance or a crop factor can be.
    float positive();
    std::string text();

    template <typename ReadItem>
    auto list(ReadItem readItem)
    {
        // Nothing is reserved: a false count runs into the end of the bytes before it can claim much memory.
        std::vector<decltype(readItem())> items;
        for (std::uint32_t remaining = number(); remaining > 0; --remaining)
            items.push_back(readItem());
        return items;
    }

    void expectEnd() const;

private:
    std::string_view take(std::size_t size);

    std::string_view m_rest;
};

} // namespace Arvo::Optics
