/*
 * Reads a lossless JPEG's header up to the first byte of its entropy-coded data and builds the
 * Huffman tables for the scan. readHeader gathers tables, frame and restart interval in a Frame,
 * segment by segment, and returns it at the start of the scan. An empty result stands for a file
 * that ended as well as for a header that does not fit.
 */
#include "engine/correction/decode/LosslessCodes.h"

namespace Arvo::Decode::Lossless {
namespace {

// Bounds the walk through the segments, however many small ones a stream holds.
constexpr int kMaxSegments = 1024;

using namespace Jpeg;

bool isFrame(int marker)
{
    return marker >= 0xc0 && marker <= 0xcf && marker != kHuffmanTables && marker != 0xc8 && marker != 0xcc;
}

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
    // The table takes 16 bytes of counts and one for each value, so 12 codes use up 28 bytes of
    // the segment.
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
        // Codes of a length are consecutive, so adding this offset to a code gives the index of
        // its value. With two codes of length 2 and one of length 3, the latter is 4 (100 in
        // binary), its offset is 2 - 4 = -2, and its value is at index 2.
        table.firstValue[length] = index - code;
        code += counts[length];
        index += counts[length];
        // Where a length has no codes, -1 lets no code pass the comparison with the greatest.
        table.maxCode[length] = counts[length] > 0 ? code - 1 : -1;
        // `code` is one past the last code here, so it may equal the number of codes that the
        // length has room for, but not exceed it.
        if (code > 1 << length)
            return std::nullopt;
        code <<= 1;
    }
    // Enters each short code under every pattern of 9 bits that begins with it: a code of length 2
    // leaves 7 bits open and fills 128 entries. As the length is at least 1, an entry that is
    // filled is never 0.
    for (int length = 1, first = 0; length <= kFastBits; ++length) {
        for (int valid = first; valid <= table.maxCode[std::size_t(length)]; ++valid) {
            const int value = table.values[std::size_t(table.firstValue[std::size_t(length)] + valid)];
            const int shift = kFastBits - length;
            for (int rest = 0; rest < 1 << shift; ++rest)
                table.fast[std::size_t(valid << shift | rest)] = std::uint16_t(length << 8 | value);
        }
        // The next length starts at twice the code after the last one. A length without codes has
        // -1 as its greatest, so the maximum keeps `first` and only the doubling applies.
        first = (std::max(first, table.maxCode[std::size_t(length)] + 1)) << 1;
    }
    return table;
}
} // namespace

std::optional<Frame> readHeader(Bytes& bytes, bool oneComponentTakesAByte)
{
    if (bytes.next() != kMarkerByte || bytes.next() != kStartOfImage)
        return std::nullopt;
    Frame frame;
    bool isLossless = false;
    for (int segment = 0; segment < kMaxSegments; ++segment) {
        int marker = bytes.next();
        if (marker != kMarkerByte)
            return std::nullopt;
        // A marker may be preceded by any number of fill bytes of 0xff.
        while (marker == kMarkerByte)
            marker = bytes.next();
        if (marker == kEndOfImage || marker < 0)
            return std::nullopt;
        // The length of a segment includes its own two bytes. At the end of the file nextPair
        // gives -1, which ends up below zero too.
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
            // The byte more lies beyond the segment's stated length; counting it as left makes the
            // skip below step over it.
            if (frame.components == 1 && left == 0 && oneComponentTakesAByte)
                ++left;
        } else if (marker == kRestartInterval) {
            if (left < 2)
                return std::nullopt;
            frame.restartInterval = bytes.nextPair();
            left -= 2;
        } else if (marker == kStartOfScan) {
            const int components = bytes.next();
            --left;
            // The first table is required, because the gaps among the later ones are filled from
            // it.
            if (!isLossless || components != frame.components || frame.rows <= 0 || frame.columns <= 0
                || !frame.tables[0] || left < 2 * components + 3 || !bytes.skip(2 * components))
                return std::nullopt;
            frame.predictor = bytes.next();
            bytes.next();
            // The low four bits are the point transform: samples of 14 bits with a transform of 2
            // are coded as 12.
            frame.precision -= bytes.next() & 15;
            left -= 2 * components + 3;
            // The decoder restarts at the start of a row only.
            if (frame.precision <= 0 || frame.precision > kMaxCategory || frame.restartInterval % frame.columns != 0
                || !bytes.skip(left))
                return std::nullopt;
            // A missing table repeats the one before it: where only 0 and 2 are given, 1 takes
            // that of 0 and 3 that of 2. The scan can therefore use a table for each component
            // without checking.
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

} // namespace Arvo::Decode::Lossless
