#include "engine/correction/decode/LosslessScan.h"

#include "engine/correction/decode/LosslessCodes.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace Arvo::Decode {
namespace {

using namespace Jpeg;
using namespace Lossless;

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
        if (m_frame.predictor != 1 && rowsOfInterval > 0 && rowsOfInterval < m_frame.rows)
            return LosslessScan::Unsupported;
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
    const std::optional<Frame> frame = readHeader(bytes, rules.oneComponentTakesAByte);
    if (!frame)
        return LosslessScan::Unknown;
    return Samples(bytes, *frame, rules).read();
}

} // namespace Arvo::Decode
