#include "engine/correction/decode/LosslessScan.h"

#include "engine/correction/decode/JpegMarkers.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace Arvo::Decode {
namespace {

constexpr int kMaxCodeLength = 16;
constexpr int kMaxCategory = 16;
constexpr int kTables = 4;
constexpr int kMaxSegments = 1024;
/// An encoder pads the last byte of the data with ones, and the marker follows. A byte more may be an odd encoder's;
/// codes that a damaged byte shifted seldom end as near.
constexpr int kMaxBytesLeft = 1;
/// The file's reader counts what is asked of it, and this reads beyond each tile's data by up to a block.
constexpr std::size_t kBlockSize = 1024;
/// Codes up to this long are looked up at once, the longer ones length by length.
constexpr int kFastBits = 9;

using namespace Jpeg;

bool isFrame(int marker)
{
    return marker >= 0xc0 && marker <= 0xcf && marker != kHuffmanTables && marker != 0xc8 && marker != 0xcc;
}

/// The stream's bytes from where it stands, a block at a time.
class Bytes
{
public:
    explicit Bytes(LibRaw_abstract_datastream& stream)
        : m_stream(stream)
        , m_block(kBlockSize)
    {}

    /// -1 at the end of the file.
    int next()
    {
        if (m_at == m_size) {
            m_size = std::size_t(std::max(m_stream.read(m_block.data(), 1, m_block.size()), 0));
            m_at = 0;
            if (m_size == 0)
                return -1;
        }
        return m_block[m_at++];
    }

    /// A number of two bytes, high first; -1 at the end of the file.
    int nextPair()
    {
        const int high = next();
        const int low = next();
        return high < 0 || low < 0 ? -1 : high << 8 | low;
    }

    bool skip(int count)
    {
        for (; count > 0; --count) {
            if (next() < 0)
                return false;
        }
        return true;
    }

private:
    LibRaw_abstract_datastream& m_stream;
    std::vector<std::uint8_t> m_block;
    std::size_t m_size = 0;
    std::size_t m_at = 0;
};

/// A table of canonical codes, as the standard decodes them: a code of a length is valid where it is at most the
/// greatest code of that length.
struct HuffmanTable
{
    std::array<int, kMaxCodeLength + 1> maxCode{};
    std::array<int, kMaxCodeLength + 1> firstValue{}; ///< Minus the first code of the length.
    std::vector<std::uint8_t> values;
    /// By the next kFastBits bits: the length of the code they begin with, shifted by 8, and its value; 0 where the
    /// code is longer.
    std::array<std::uint16_t, 1 << kFastBits> fast{};
};

/// Nothing where the counts give more codes of a length than it has.
std::optional<HuffmanTable> readTable(Bytes& bytes, int& left)
{
    std::array<int, kMaxCodeLength + 1> counts{};
    int total = 0;
    for (int length = 1; length <= kMaxCodeLength; ++length) {
        counts[length] = bytes.next();
        if (counts[length] < 0)
            return std::nullopt;
        total += counts[length];
    }
    left -= kMaxCodeLength + total;
    if (left < 0)
        return std::nullopt;
    HuffmanTable table;
    for (int value = 0; value < total; ++value) {
        const int byte = bytes.next();
        if (byte < 0)
            return std::nullopt;
        table.values.push_back(std::uint8_t(byte));
    }
    int code = 0;
    int index = 0;
    for (int length = 1; length <= kMaxCodeLength; ++length) {
        table.firstValue[length] = index - code;
        code += counts[length];
        index += counts[length];
        table.maxCode[length] = counts[length] > 0 ? code - 1 : -1;
        if (code > 1 << length)
            return std::nullopt;
        code <<= 1;
    }
    for (int length = 1, first = 0; length <= kFastBits; ++length) {
        for (int valid = first; valid <= table.maxCode[std::size_t(length)]; ++valid) {
            const int value = table.values[std::size_t(table.firstValue[std::size_t(length)] + valid)];
            const int shift = kFastBits - length;
            for (int rest = 0; rest < 1 << shift; ++rest)
                table.fast[std::size_t(valid << shift | rest)] = std::uint16_t(length << 8 | value);
        }
        first = (std::max(first, table.maxCode[std::size_t(length)] + 1)) << 1;
    }
    return table;
}

/// The bits of the entropy-coded data, without the zeros stuffed after each byte of 0xff. Stops at a marker.
class Bits
{
public:
    explicit Bits(Bytes& bytes)
        : m_bytes(bytes)
    {}

    void fill()
    {
        while (m_count <= 56 && !m_atMarker && !m_atEnd) {
            const int byte = m_bytes.next();
            if (byte == kMarkerByte) {
                int after = m_bytes.next();
                while (after == kMarkerByte)
                    after = m_bytes.next();
                m_atEnd = after < 0;
                m_atMarker = after > 0;
                if (after != 0)
                    return;
            }
            if (byte < 0) {
                m_atEnd = true;
                return;
            }
            m_buffer |= std::uint64_t(byte) << (56 - m_count);
            m_count += 8;
        }
    }

    int count() const { return m_count; }
    std::uint64_t peek() const { return m_buffer; }
    void take(int bits)
    {
        m_buffer <<= bits;
        m_count -= bits;
    }

    /// What running out of bits says: the data ended before its samples did, unless the file did.
    LosslessScan ranOut() const { return m_atEnd ? LosslessScan::Unknown : LosslessScan::Corrupt; }

    /// Drops the bits that pad the byte, and counts the bytes that are left before the next marker, up to a few more
    /// than kMaxBytesLeft; -1 at the end of the file.
    int bytesBeforeMarker()
    {
        take(m_count % 8);
        int left = m_count / 8;
        m_count = 0;
        m_buffer = 0;
        while (!m_atMarker && left <= kMaxBytesLeft) {
            fill();
            if (m_atEnd)
                return -1;
            left += m_count / 8;
            m_count = 0;
            m_buffer = 0;
        }
        return left;
    }

private:
    Bytes& m_bytes;
    std::uint64_t m_buffer = 0; ///< From its highest bit on.
    int m_count = 0;
    bool m_atMarker = false;
    bool m_atEnd = false;
};

struct Frame
{
    int rows = 0;
    int columns = 0;
    int components = 0;
    std::array<std::optional<HuffmanTable>, kTables> tables;
};

/// Reads the segments up to the scan's data. Nothing where the JPEG is not one that the scan follows.
std::optional<Frame> readHeader(Bytes& bytes)
{
    if (bytes.next() != kMarkerByte || bytes.next() != kStartOfImage)
        return std::nullopt;
    Frame frame;
    bool isLossless = false;
    for (int segment = 0; segment < kMaxSegments; ++segment) {
        int marker = bytes.next();
        if (marker != kMarkerByte)
            return std::nullopt;
        while (marker == kMarkerByte)
            marker = bytes.next();
        if (marker == kEndOfImage || marker < 0)
            return std::nullopt;
        int left = bytes.nextPair() - 2;
        if (left < 0)
            return std::nullopt;
        if (marker == kHuffmanTables) {
            while (left > 0) {
                const int selector = bytes.next();
                --left;
                std::optional<HuffmanTable> table = readTable(bytes, left);
                if (selector < 0 || !table)
                    return std::nullopt;
                // The decoder takes the tables of the first class only, the nth for the nth component.
                if (selector < kTables)
                    frame.tables[std::size_t(selector)] = std::move(table);
            }
        } else if (isFrame(marker)) {
            isLossless = marker == kLosslessFrame;
            if (!isLossless || left < 6)
                return std::nullopt;
            bytes.next();
            frame.rows = bytes.nextPair();
            frame.columns = bytes.nextPair();
            frame.components = bytes.next();
            left -= 6;
            if (frame.components <= 0 || frame.components > kTables || left < 3 * frame.components)
                return std::nullopt;
            for (int component = 0; component < frame.components; ++component) {
                bytes.next();
                // Subsampled components make sRAW, which interleaves its samples otherwise.
                if (bytes.next() != 0x11)
                    return std::nullopt;
                bytes.next();
            }
            left -= 3 * frame.components;
        } else if (marker == kRestartInterval) {
            // Restarts, where the decoder looks for the next marker and may skip data, are not followed.
            if (left < 2 || bytes.nextPair() != 0)
                return std::nullopt;
            left -= 2;
        } else if (marker == kStartOfScan) {
            const int components = bytes.next();
            --left;
            if (!isLossless || components != frame.components || frame.rows <= 0 || frame.columns <= 0
                || !frame.tables[0] || !bytes.skip(left))
                return std::nullopt;
            for (std::size_t table = 1; table < frame.tables.size(); ++table) {
                if (!frame.tables[table])
                    frame.tables[table] = frame.tables[table - 1];
            }
            return frame;
        }
        if (!bytes.skip(left))
            return std::nullopt;
    }
    return std::nullopt;
}

/// What a sample's codes say: nothing while they are sound.
std::optional<LosslessScan> takeSample(Bits& bits, const HuffmanTable& table, bool sixteenTakesBits)
{
    bits.fill();
    const int known = table.fast[std::size_t(bits.peek() >> (64 - kFastBits))];
    int length = known >> 8;
    int category = known & 0xff;
    if (known == 0) {
        int code = 0;
        for (length = kFastBits + 1; length <= kMaxCodeLength; ++length) {
            code = int(bits.peek() >> (64 - length));
            if (code <= table.maxCode[std::size_t(length)])
                break;
        }
        if (length <= kMaxCodeLength)
            category = table.values[std::size_t(table.firstValue[std::size_t(length)] + code)];
    }
    if (length > bits.count())
        return bits.ranOut();
    if (length > kMaxCodeLength)
        return LosslessScan::Corrupt;
    bits.take(length);
    if (category > kMaxCategory)
        return LosslessScan::Corrupt;
    const int extra = category == kMaxCategory && !sixteenTakesBits ? 0 : category;
    bits.fill();
    if (extra > bits.count())
        return bits.ranOut();
    bits.take(extra);
    return std::nullopt;
}

} // namespace

LosslessScan scanLosslessJpeg(LibRaw_abstract_datastream& stream, INT64 start, bool sixteenTakesBits)
{
    if (stream.seek(start, SEEK_SET) != 0)
        return LosslessScan::Unknown;
    Bytes bytes(stream);
    const std::optional<Frame> frame = readHeader(bytes);
    if (!frame)
        return LosslessScan::Unknown;

    Bits bits(bytes);
    const std::int64_t units = std::int64_t(frame->rows) * frame->columns;
    for (std::int64_t unit = 0; unit < units; ++unit) {
        for (int component = 0; component < frame->components; ++component) {
            if (const std::optional<LosslessScan> verdict =
                    takeSample(bits, *frame->tables[std::size_t(component)], sixteenTakesBits))
                return *verdict;
        }
    }
    const int left = bits.bytesBeforeMarker();
    if (left < 0)
        return LosslessScan::Unknown;
    return left > kMaxBytesLeft ? LosslessScan::Corrupt : LosslessScan::Whole;
}

} // namespace Arvo::Decode
