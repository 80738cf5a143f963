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

    /// The next `count` bytes, the first highest, where the block holds them and none is a marker's; else nothing
    /// is taken.
    std::optional<std::uint64_t> nextUnmarked(std::size_t count)
    {
        if (m_size - m_at < count)
            return std::nullopt;
        const std::uint8_t* const bytes = m_block.data() + m_at;
        std::uint64_t word = 0;
        for (std::size_t i = 0; i < count; ++i) {
            if (bytes[i] == kMarkerByte)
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
            if (byte == kMarkerByte) {
                int after = m_bytes.next();
                while (after == kMarkerByte)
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
std::optional<Frame> readHeader(Bytes& bytes, const LosslessRules& rules)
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
            frame.precision = bytes.next();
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
            if (frame.components == 1 && left == 0 && rules.oneComponentTakesAByte)
                ++left;
        } else if (marker == kRestartInterval) {
            if (left < 2)
                return std::nullopt;
            frame.restartInterval = bytes.nextPair();
            left -= 2;
        } else if (marker == kStartOfScan) {
            const int components = bytes.next();
            --left;
            if (!isLossless || components != frame.components || frame.rows <= 0 || frame.columns <= 0
                || !frame.tables[0] || left < 2 * components + 3 || !bytes.skip(2 * components))
                return std::nullopt;
            frame.predictor = bytes.next();
            bytes.next();
            frame.precision -= bytes.next() & 15;
            left -= 2 * components + 3;
            // The decoder restarts at the start of a row only.
            if (frame.precision <= 0 || frame.precision > kMaxCategory || frame.restartInterval % frame.columns != 0
                || !bytes.skip(left))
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

/// The prediction of a sample by the scan's predictor, from those to its left, above it and above that.
template <int Predictor>
int predict(int left, int above, int corner)
{
    if constexpr (Predictor == 1)
        return left;
    else if constexpr (Predictor == 2)
        return above;
    else if constexpr (Predictor == 3)
        return corner;
    else if constexpr (Predictor == 4)
        return left + above - corner;
    else if constexpr (Predictor == 5)
        return left + ((above - corner) >> 1);
    else if constexpr (Predictor == 6)
        return above + ((left - corner) >> 1);
    else if constexpr (Predictor == 7)
        return (left + above) >> 1;
    else
        return 0;
}

/// Reads the samples row by row, each predicted as the standard predicts it: from the left in the first row of the
/// data and of each restart interval, from above in the first column, else by the scan's predictor. Keeps the last
/// two rows, in 16 bits as the decoder does.
class Samples
{
public:
    Samples(Bytes& bytes, const Frame& frame, const LosslessRules& rules)
        : m_bits(bytes)
        , m_frame(frame)
        , m_sixteenTakesBits(rules.sixteenTakesBits)
        , m_row(std::size_t(frame.columns * frame.components))
        , m_above(m_row.size())
    {
        const int limit = std::min(1 << frame.precision, std::max(rules.sampleLimit, 1));
        m_lowest = limit < 1 << 16 ? 0 : 1 << 17;
        m_range = limit < 1 << 16 ? unsigned(limit) : 1u << 19;
        for (std::size_t component = 0; component < std::size_t(frame.components); ++component)
            m_tables[component] = &*frame.tables[component];
    }

    LosslessScan read()
    {
        const int rowsOfInterval = m_frame.restartInterval / m_frame.columns;
        for (int row = 0; row < m_frame.rows; ++row) {
            const bool restarts = rowsOfInterval > 0 && row > 0 && row % rowsOfInterval == 0;
            if (restarts && !endInterval(row / rowsOfInterval - 1))
                return m_verdict;
            if (!readRow(row == 0 || restarts))
                return m_verdict;
        }
        const int left = m_bits.bytesBeforeMarker();
        if (left < 0)
            return LosslessScan::Unknown;
        return left > kMaxBytesLeft ? LosslessScan::Corrupt : LosslessScan::Whole;
    }

private:
    bool fail(LosslessScan verdict)
    {
        m_verdict = verdict;
        return false;
    }

    [[gnu::always_inline]] bool takeDifference(const HuffmanTable& table, int& difference)
    {
        // A code and the bits after it take 32 at most.
        if (m_bits.count() < 2 * kMaxCodeLength)
            m_bits.fill();
        const std::uint64_t next = m_bits.peek();
        const int known = table.fast[std::size_t(next >> (64 - kFastBits))];
        int length = known >> 8;
        int category = known & 0xff;
        if (known == 0) {
            int code = 0;
            for (length = kFastBits + 1; length <= kMaxCodeLength; ++length) {
                code = int(next >> (64 - length));
                if (code <= table.maxCode[std::size_t(length)])
                    break;
            }
            if (length <= kMaxCodeLength)
                category = table.values[std::size_t(table.firstValue[std::size_t(length)] + code)];
        }
        if (length > m_bits.count())
            return fail(m_bits.ranOut());
        if (length > kMaxCodeLength)
            return fail(LosslessScan::Corrupt);
        m_bits.take(length);
        // No difference from a prediction, the first of each interval's included, needs more bits than the samples
        // have.
        if (category > m_frame.precision)
            return fail(LosslessScan::Corrupt);
        if (category == 0 || (category == kMaxCategory && !m_sixteenTakesBits)) {
            difference = category == 0 ? 0 : -(1 << 15);
            return true;
        }
        if (category > m_bits.count())
            return fail(m_bits.ranOut());
        const int bits = int(m_bits.peek() >> (64 - category));
        m_bits.take(category);
        // Bits that start with naught stand for a negative difference.
        const int isNegative = ((bits >> (category - 1)) & 1) ^ 1;
        difference = bits - (isNegative << category) + isNegative;
        return true;
    }

    [[gnu::always_inline]] bool keep(std::size_t index, int sample)
    {
        if (unsigned(sample + m_lowest) >= m_range)
            return fail(LosslessScan::Corrupt);
        m_row[index] = std::uint16_t(sample);
        return true;
    }

    bool readRow(bool atRestart)
    {
        switch (atRestart ? 1 : m_frame.predictor) {
        case 1:
            return readRow<1>(atRestart);
        case 2:
            return readRow<2>(atRestart);
        case 3:
            return readRow<3>(atRestart);
        case 4:
            return readRow<4>(atRestart);
        case 5:
            return readRow<5>(atRestart);
        case 6:
            return readRow<6>(atRestart);
        case 7:
            return readRow<7>(atRestart);
        default:
            return readRow<0>(atRestart);
        }
    }

    template <int Predictor>
    bool readRow(bool atRestart)
    {
        switch (m_frame.components) {
        case 1:
            return readRow<Predictor, 1>(atRestart);
        case 2:
            return readRow<Predictor, 2>(atRestart);
        case 3:
            return readRow<Predictor, 3>(atRestart);
        default:
            return readRow<Predictor, kTables>(atRestart);
        }
    }

    template <int Predictor, std::size_t components>
    bool readRow(bool atRestart)
    {
        m_row.swap(m_above);
        const std::size_t rowSamples = m_row.size();
        int difference = 0;
        for (std::size_t component = 0; component < components; ++component) {
            if (!takeDifference(*m_tables[component], difference))
                return false;
            const int predicted = atRestart ? 1 << (m_frame.precision - 1) : m_above[component];
            if (!keep(component, predicted + difference))
                return false;
        }
        for (std::size_t index = components; index < rowSamples; index += components) {
            for (std::size_t component = 0; component < components; ++component) {
                if (!takeDifference(*m_tables[component], difference))
                    return false;
                const std::size_t at = index + component;
                const int predicted = predict<Predictor>(m_row[at - components], m_above[at], m_above[at - components]);
                if (!keep(at, predicted + difference))
                    return false;
            }
        }
        return true;
    }

    /// Whether the data stops at the end of its interval: at the marker of the next restart, in turn, with no more
    /// than the padding before it.
    bool endInterval(int interval)
    {
        const int left = m_bits.bytesBeforeMarker();
        if (left < 0)
            return fail(LosslessScan::Unknown);
        if (left > kMaxBytesLeft || m_bits.marker() != kFirstRestart + interval % kRestartCodes)
            return fail(LosslessScan::Corrupt);
        m_bits.readOn();
        return true;
    }

    Bits m_bits;
    const Frame& m_frame;
    bool m_sixteenTakesBits;
    /// A sample is out of range where it and this make a number, taken without a sign, of the range or more. Where a
    /// sample may take any value of its 16 bits, a difference wraps around them, and so may the sum with its
    /// prediction.
    int m_lowest = 0;
    unsigned m_range = 0;
    std::array<const HuffmanTable*, kTables> m_tables{};
    std::vector<std::uint16_t> m_row;
    std::vector<std::uint16_t> m_above;
    LosslessScan m_verdict = LosslessScan::Whole;
};

} // namespace

LosslessScan scanLosslessJpeg(LibRaw_abstract_datastream& stream, INT64 start, const LosslessRules& rules)
{
    if (stream.seek(start, SEEK_SET) != 0)
        return LosslessScan::Unknown;
    Bytes bytes(stream);
    const std::optional<Frame> frame = readHeader(bytes, rules);
    if (!frame)
        return LosslessScan::Unknown;
    return Samples(bytes, *frame, rules).read();
}

} // namespace Arvo::Decode
