/*
 * Reads, fills and serialises a TIFF directory. Each entry keeps its value as little-endian bytes,
 * and encode decides by their length whether they go into the entry or behind the directory. The
 * map is ordered by tag, which gives the ascending order TIFF demands.
 */
#include "engine/correction/write/TiffDirectory.h"

#include "engine/correction/decode/ImageError.h"

#include <cmath>

namespace Arvo::Write {
namespace {

// Tag and type take 2 bytes each, the count 4, and the value or its offset 4.
constexpr std::size_t kEntrySize = 12;
constexpr std::size_t kInlineSize = 4;
constexpr std::uint32_t kDenominator = 1'000'000;

// Fractions are not sized here: setFractions writes their 8 bytes itself.
int sizeOf(TiffDirectory::Type type)
{
    return type == TiffDirectory::Long ? 4 : type == TiffDirectory::Short ? 2 : 1;
}

std::uint32_t readLittleEndian(ByteView bytes, std::size_t offset, std::size_t size)
{
    if (offset + size > bytes.size())
        throw ImageError(ImageStatusCode::WriteFailed, "The EXIF block is cut short");
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < size; ++i)
        value |= std::uint32_t(bytes[offset + i]) << 8 * i;
    return value;
}

} // namespace

TiffDirectory TiffDirectory::adopt(ByteView structure)
{
    TiffDirectory directory;
    // Bytes 4 to 7 of a TIFF header hold the offset of the first directory.
    const std::size_t start = readLittleEndian(structure, 4, 4);
    for (std::size_t i = 0, count = readLittleEndian(structure, start, 2); i < count; ++i) {
        const std::size_t at = start + 2 + i * kEntrySize;
        Entry entry{std::uint16_t(readLittleEndian(structure, at + 2, 2)), readLittleEndian(structure, at + 4, 4), {}};
        // The field is kept raw, be it a value or an offset. Being four bytes long, it goes back
        // into the entry unchanged in encode, so offsets still point into the adopted structure.
        appendLittleEndian(entry.value, readLittleEndian(structure, at + 8, kInlineSize), kInlineSize);
        directory.m_entries[std::uint16_t(readLittleEndian(structure, at, 2))] = entry;
    }
    return directory;
}

void TiffDirectory::setIntegers(std::uint16_t tag, Type type, const std::vector<std::uint32_t>& values)
{
    Entry& entry = m_entries[tag] = {type, std::uint32_t(values.size()), {}};
    for (const std::uint32_t value : values)
        appendLittleEndian(entry.value, value, sizeOf(type));
}

void TiffDirectory::setFractions(std::uint16_t tag, Type type, const std::vector<double>& values)
{
    Entry& entry = m_entries[tag] = {type, std::uint32_t(values.size()), {}};
    for (const double value : values) {
        // A negative value wraps to its two's complement, as SignedRational stores it: -0.5
        // becomes -500000 over 1000000.
        appendLittleEndian(entry.value, std::uint32_t(std::llround(value * kDenominator)), 4);
        appendLittleEndian(entry.value, kDenominator, 4);
    }
}

void TiffDirectory::setText(std::uint16_t tag, std::string_view text)
{
    Bytes terminated(text.begin(), text.end());
    // TIFF counts the closing zero as part of the text, so even an empty text sets a tag.
    terminated.push_back(0);
    setBlock(tag, Ascii, terminated);
}

void TiffDirectory::setBlock(std::uint16_t tag, Type type, ByteView bytes)
{
    if (bytes.empty())
        return;
    // Rounds up: 5 bytes as Long become 2 values in 8 bytes.
    const std::size_t count = (bytes.size() + sizeOf(type) - 1) / sizeOf(type);
    Entry& entry = m_entries[tag] = {type, std::uint32_t(count), Bytes(bytes.begin(), bytes.end())};
    entry.value.resize(count * sizeOf(type));
}

Bytes TiffDirectory::encode(std::uint32_t offset) const
{
    // Values begin after the entry count, the entries and the next-directory offset. With 3
    // entries at offset 1000 that is 1000 + 2 + 36 + 4 = 1042.
    const std::size_t valuesOffset = offset + 2 + m_entries.size() * kEntrySize + 4;
    Bytes bytes;
    Bytes values;
    appendLittleEndian(bytes, std::uint32_t(m_entries.size()), 2);
    for (const auto& [tag, entry] : m_entries) {
        appendLittleEndian(bytes, tag, 2);
        appendLittleEndian(bytes, entry.type, 2);
        appendLittleEndian(bytes, entry.count, 4);
        if (entry.value.size() <= kInlineSize) {
            append(bytes, entry.value);
            bytes.resize(bytes.size() + kInlineSize - entry.value.size());
        } else {
            appendLittleEndian(bytes, std::uint32_t(valuesOffset + values.size()), 4);
            append(values, entry.value);
            // An odd length is padded so that the next value starts at an even offset.
            values.resize(values.size() + values.size() % 2);
        }
    }
    constexpr std::uint32_t kNoNextDirectory = 0;
    appendLittleEndian(bytes, kNoNextDirectory, 4);
    append(bytes, values);
    return bytes;
}

} // namespace Arvo::Write
