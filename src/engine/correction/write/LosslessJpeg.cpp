/*
 * Encodes one tile of 16-bit RGB as a complete lossless JPEG stream. The samples are first turned
 * into differences from their neighbours, then a Huffman code is fitted to the sizes of those
 * differences, and at last the headers and the coded differences are written. Table and scan use
 * the same HuffmanCode object, so a decoder reads back exactly the codes that were used.
 */
#include "engine/correction/write/LosslessJpeg.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <map>
#include <memory>

namespace Arvo::Write {
namespace {

constexpr int kPrecision = 16;
constexpr int kMaxCodeLength = 16;
/// A difference is coded as its number of bits, 0 to 16, followed by those bits.
constexpr int kCategories = 17;

enum Marker : std::uint16_t { kStart = 0xffd8, kFrame = 0xffc3, kHuffmanTable = 0xffc4, kScan = 0xffda, kEnd = 0xffd9 };

// Examples: 0 gives 0, -5 gives 3, 255 gives 8 and -32768 gives 16. The parameter is an int so
// that the absolute value of -32768 fits.
int categoryOf(int difference)
{
    return int(std::bit_width(unsigned(std::abs(difference))));
}

/// Each sample less its left neighbour; in the first column, less the one above. The arithmetic wraps at 16 bits.
std::vector<std::int16_t> differencesOf(const PixelData& rgb, const Imaging::Area& tile)
{
    // All start at zero, and what lies beyond the image stays so. A decoder then repeats the
    // neighbouring sample there, and each such sample costs no more than one code.
    std::vector<std::int16_t> differences(3 * tile.pixelCount());
    // In an image 4000 wide, a tile of 256 that begins at 3840 has 160 real pixels, or 480
    // samples, in a row.
    const int samples = 3 * std::min(tile.width, rgb.Width() - tile.x);
    // JPEG predicts the very first sample as half the range, so a value of 1000 is stored as 1000
    // - 32768 = -31768.
    constexpr std::uint16_t kFirstPrediction[] = {0x8000, 0x8000, 0x8000};
    const std::uint16_t* above = kFirstPrediction;
    for (int y = 0; y < tile.height && tile.y + y < rgb.Height(); ++y) {
        const std::uint16_t* row = rgb.Row<std::uint16_t>(tile.y + y) + 3 * tile.x;
        std::int16_t* out = &differences[3 * std::size_t(y) * tile.width];
        for (int i = 0; i < 3; ++i)
            out[i] = std::int16_t(row[i] - above[i]);
        // The left neighbour of the same channel lies 3 samples back. A step from 0 to 65535 wraps
        // to -1, and the decoder's addition wraps back to 65535.
        for (int i = 3; i < samples; ++i)
            out[i] = std::int16_t(row[i] - row[i - 3]);
        above = row;
    }
    return differences;
}

class HuffmanCode
{
public:
    explicit HuffmanCode(const std::vector<std::int16_t>& differences)
    {
        chooseLengths(differences);
        std::uint32_t next = 0;
        // Codes of one length are consecutive, and doubling moves on to the next length. Lengths
        // 1, 2 and 3 give 0, 10 and 110. A decoder rebuilds the same codes from the counts and the
        // order in the table, so this numbering must not change.
        for (int length = 1; length <= kMaxCodeLength; ++length, next *= 2) {
            for (int category = 0; category < kCategories; ++category) {
                if (m_lengths[category] == length) {
                    m_codes[category] = next++;
                    ++m_table[length];
                    m_table.push_back(std::uint8_t(category));
                }
            }
        }
    }

    std::uint32_t code(int category) const { return m_codes[category]; }
    int length(int category) const { return m_lengths[category]; }

    /// The content of the table's segment.
    const Bytes& table() const { return m_table; }

private:
    void chooseLengths(const std::vector<std::int16_t>& differences)
    {
        // A sample of the differences will do. The floor gives every category a code, and keeps all codes short.
        constexpr std::size_t kSampleStep = 5;
        std::array<std::size_t, kCategories> counts;
        // A full tile of 256 by 256 has 196608 differences, so every category starts at 39321 /
        // 512 + 1 = 77, even if it never occurs in the sample.
        counts.fill(differences.size() / kSampleStep / 512 + 1);
        for (std::size_t i = 0; i < differences.size(); i += kSampleStep)
            ++counts[categoryOf(differences[i])];

        // The first, empty group takes the code of all ones, which JPEG forbids.
        std::multimap<std::size_t, std::vector<int>> groups{{0, {}}};
        for (int category = 0; category < kCategories; ++category)
            groups.insert({counts[category], {category}});
        // Each round joins the two lightest groups, which makes the codes of their members one bit
        // longer. The empty group weighs nothing and is joined first, so its place is among the
        // longest codes. As codes are handed out from zero upwards, the one left over is the last,
        // all ones.
        while (groups.size() > 1) {
            auto merged = groups.extract(groups.begin());
            const auto other = groups.extract(groups.begin());
            merged.key() += other.key();
            merged.mapped().insert(merged.mapped().end(), other.mapped().begin(), other.mapped().end());
            for (const int category : merged.mapped())
                ++m_lengths[category];
            groups.insert(std::move(merged));
        }
    }

    std::array<int, kCategories> m_lengths{};
    std::array<std::uint32_t, kCategories> m_codes{};
    /// The table's number, how many codes there are of each length, then the categories in the order of their codes.
    Bytes m_table = Bytes(1 + kMaxCodeLength);
};

void appendSegment(Bytes& bytes, Marker marker, ByteView content)
{
    appendBigEndian(bytes, marker, 2);
    // The length counts its own two bytes but not the marker: a Huffman table of 1 + 16 + 17 = 34
    // bytes is announced as 36.
    appendBigEndian(bytes, std::uint32_t(content.size() + 2), 2);
    append(bytes, content);
}

void appendHeaders(Bytes& bytes, const Imaging::Area& tile, const HuffmanCode& huffman)
{
    constexpr std::uint8_t kComponents[] = {3, 0, 0x11, 0, 1, 0x11, 0, 2, 0x11, 0};
    // This tells the decoder to add the left neighbour, and must match how differencesOf computes
    // its differences.
    constexpr std::uint8_t kLeftPredictor = 1;
    constexpr std::uint8_t kScanHeader[] = {3, 0, 0, 1, 0, 2, 0, kLeftPredictor, 0, 0};
    Bytes frame{kPrecision};
    // The height comes before the width, and both are the full tile's, even where the image ends
    // earlier.
    appendBigEndian(frame, std::uint32_t(tile.height), 2);
    appendBigEndian(frame, std::uint32_t(tile.width), 2);
    append(frame, kComponents);

    appendBigEndian(bytes, kStart, 2);
    appendSegment(bytes, kFrame, frame);
    appendSegment(bytes, kHuffmanTable, huffman.table());
    appendSegment(bytes, kScan, kScanHeader);
}

void appendScan(Bytes& bytes, const std::vector<std::int16_t>& differences, const HuffmanCode& huffman)
{
    // A code has at most 16 bits and its value at most 15, together less than 4 bytes. Zeros after
    // each 0xff can double that. The extra sample's worth of space takes the final padding and the
    // spare zero that flush writes ahead.
    constexpr std::size_t kMaxBytesPerSample = 8;
    const auto buffer = std::make_unique_for_overwrite<std::uint8_t[]>((differences.size() + 1) * kMaxBytesPerSample);
    std::uint8_t* out = buffer.get();
    std::uint64_t bits = 0;
    int pending = 0;
    const auto flush = [&] {
        for (; pending >= 8; pending -= 8) {
            // A zero follows each 0xff, so that it is not taken for a marker.
            const auto byte = std::uint8_t(bits >> (pending - 8));
            // The zero is written every time, and the next byte overwrites it unless this one was
            // 0xff.
            out[0] = byte;
            out[1] = 0;
            out += byte == 0xff ? 2 : 1;
        }
    };

    for (const int difference : differences) {
        const int category = categoryOf(difference);
        // Category 16 stands for -32768 alone and has no value bits. The remainder makes it 0 and
        // leaves the other categories as they are.
        const int valueBits = category % kPrecision;
        // A negative difference is stored less one, in its low bits: 5 becomes 101 and -5 becomes
        // 010. The leading bit thus tells the sign.
        const std::uint32_t value = std::uint32_t(difference - (difference < 0)) & ((1u << valueBits) - 1);
        bits = (bits << huffman.length(category) | huffman.code(category)) << valueBits | value;
        pending += huffman.length(category) + valueBits;
        // Up to 31 bits may wait here and the next sample adds at most 31, so the 64-bit store
        // never loses bits that are not yet written.
        if (pending >= 32)
            flush();
    }
    // Seven ones fill up the last byte, and those left over are dropped: 3 waiting bits become 10,
    // of which 8 are written. With none waiting, nothing is added.
    bits = bits << 7 | 0x7f;
    pending += 7;
    flush();
    append(bytes, {buffer.get(), out});
}

} // namespace

// The tile must begin within the image and may reach beyond its right and bottom edges.
Bytes encodeLosslessJpeg(const PixelData& rgb, const Imaging::Area& tile)
{
    const std::vector<std::int16_t> differences = differencesOf(rgb, tile);
    const HuffmanCode huffman(differences);
    Bytes bytes;
    appendHeaders(bytes, tile, huffman);
    appendScan(bytes, differences, huffman);
    appendBigEndian(bytes, kEnd, 2);
    return bytes;
}

} // namespace Arvo::Write
