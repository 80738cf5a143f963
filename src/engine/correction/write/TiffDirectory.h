#pragma once

#include "engine/correction/write/Bytes.h"

#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

namespace Arvo::Write {

/// The tags of one image in a little-endian TIFF file. Setting a tag replaces it.
class TiffDirectory
{
public:
    enum Type : std::uint16_t {
        Byte = 1,
        Ascii = 2,
        Short = 3,
        Long = 4,
        Rational = 5,
        Undefined = 7,
        SignedRational = 10
    };

    /// The first directory of a TIFF structure. Its values stay where they are, so the structure must begin the file.
    static TiffDirectory adopt(ByteView structure);

    bool contains(std::uint16_t tag) const { return m_entries.contains(tag); }

    /// Byte, Short or Long.
    void setIntegers(std::uint16_t tag, Type type, const std::vector<std::uint32_t>& values);
    /// Rational or SignedRational.
    void setFractions(std::uint16_t tag, Type type, const std::vector<double>& values);
    void setText(std::uint16_t tag, std::string_view text);
    /// Opaque data, padded to whole values of the type; nothing is set for none.
    void setBlock(std::uint16_t tag, Type type, ByteView bytes);

    /// The directory followed by its values, to be placed at an even offset of the file.
    Bytes encode(std::uint32_t offset) const;

private:
    struct Entry
    {
        std::uint16_t type;
        std::uint32_t count;
        /// Four bytes or fewer go into the entry itself.
        Bytes value;
    };

    std::map<std::uint16_t, Entry> m_entries;
};

} // namespace Arvo::Write
