#pragma once

#include "engine/correction/decode/JpegMarkers.h"
#include "engine/correction/decode/LosslessScan.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

/// The parts of a lossless JPEG, read as LibRaw's decoder reads them: its header, its Huffman tables and its bits.
namespace Arvo::Decode::Lossless {

constexpr int kMaxCodeLength = 16;
constexpr int kMaxCategory = 16;
constexpr int kTables = 4;
/// An encoder pads the last byte of the data with ones, and the marker follows. A byte more may be an odd encoder's;
/// codes that a damaged byte shifted seldom end as near.
constexpr int kMaxBytesLeft = 1;
/// The file's reader counts what is asked of it, and this reads beyond each tile's data by up to a block.
constexpr std::size_t kBlockSize = 1024;
/// Codes up to this long are looked up at once, the longer ones length by length.
constexpr int kFastBits = 9;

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

    /// The next `count` bytes, the first highest, where the block holds them and none is a marker's; else nothing
    /// is taken.
    std::optional<std::uint64_t> nextUnmarked(std::size_t count)
    {
        if (m_size - m_at < count)
            return std::nullopt;
        const std::uint8_t* const bytes = m_block.data() + m_at;
        std::uint64_t word = 0;
        for (std::size_t i = 0; i < count; ++i) {
            if (bytes[i] == Jpeg::kMarkerByte)
                return std::nullopt;
            word = word << 8 | bytes[i];
        }
        m_at += count;
        return word;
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
/// The bits of the entropy-coded data, without the zeros stuffed after each byte of 0xff. Stops at a marker.
class Bits
{
public:
    explicit Bits(Bytes& bytes)
        : m_bytes(bytes)
    {}

    void fill()
    {
        const std::size_t room = std::size_t(64 - m_count) / 8;
        if (room > 0 && !m_atMarker && !m_atEnd) {
            if (const std::optional<std::uint64_t> word = m_bytes.nextUnmarked(room)) {
                m_buffer |= *word << (64 - m_count - 8 * int(room));
                m_count += 8 * int(room);
                return;
            }
        }
        while (m_count <= 56 && !m_atMarker && !m_atEnd) {
            const int byte = m_bytes.next();
            if (byte == Jpeg::kMarkerByte) {
                int after = m_bytes.next();
                while (after == Jpeg::kMarkerByte)
                    after = m_bytes.next();
                m_atEnd = after < 0;
                m_atMarker = after > 0;
                m_marker = after;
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
    /// The code of the marker that the data stopped at.
    int marker() const { return m_marker; }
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

    /// Reads on after the marker that the data stopped at, with no bit left before it.
    void readOn() { m_atMarker = false; }

private:
    Bytes& m_bytes;
    std::uint64_t m_buffer = 0; ///< From its highest bit on.
    int m_count = 0;
    bool m_atMarker = false;
    bool m_atEnd = false;
    int m_marker = 0;
};
struct Frame
{
    int precision = 0; ///< Of the samples that the differences are taken of, after the point transform.
    int rows = 0;
    int columns = 0;
    int components = 0;
    int predictor = 0;
    int restartInterval = 0; ///< In columns; none where 0.
    std::array<std::optional<HuffmanTable>, kTables> tables;
};
/// Reads the segments up to the scan's data. Nothing where the JPEG is not one that the scan follows.
/// `oneComponentTakesAByte`: whether a frame of one component is followed by a byte more, as LibRaw reads any file but
/// a DNG.
std::optional<Frame> readHeader(Bytes& bytes, bool oneComponentTakesAByte);

} // namespace Arvo::Decode::Lossless
