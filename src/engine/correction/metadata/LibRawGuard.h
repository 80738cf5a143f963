#pragma once

#include <libraw.h>

#include <cstdint>
#include <string>

namespace Arvo::Metadata {

/// CFAPattern, as LibRaw hands it to its handler of tags, and the entries of a 6 x 6 one.
constexpr int kPatternTag = 0x828e;
constexpr int kSixBySixEntries = 36;

/// Whether LibRaw is about to read a filter pattern of 36 entries that comes without the tag that announces 6 x 6.
/// Such a pattern made LibRaw 0.20 overwrite its own memory without end; LibRaw 0.21 and 0.22 take it for X-Trans all
/// the same, against what the file states. `tag` is as LibRaw hands it to its handler of tags.
inline bool isStrayPattern(const LibRaw& raw, int tag, int count)
{
    constexpr int kKodakPatternTag = 0xfd09;
    constexpr unsigned kSixBySix = 9;
    const int number = tag & 0xffff;
    const bool isAnnounced = raw.imgdata.idata.filters == kSixBySix;
    return count == kSixBySixEntries && (number == kKodakPatternTag || (number == kPatternTag && !isAnnounced));
}

/// Call before opening a file: opening a file with a stray pattern then fails.
inline void guardAgainstStrayPattern(LibRaw& raw)
{
    const auto inspectTag = [](void* context, int tag, int, int count, unsigned, void*, INT64) {
        if (isStrayPattern(*static_cast<LibRaw*>(context), tag, count))
            throw LIBRAW_EXCEPTION_IO_CORRUPT;
    };
    raw.set_exifparser_handler(inspectTag, &raw);
}

/// A file for LibRaw that cannot be read over and over. A box that does not move on, as a CR3 box whose size is
/// naught, kept LibRaw 0.21 reading the same bytes without end; 0.22 refuses that box itself, but not every parser
/// of so many formats need be as careful. No file needs more than a few passes, so reading far more than the file
/// holds makes the open or unpacking step fail instead.
class GuardedStream : public LibRaw_bigfile_datastream
{
public:
    explicit GuardedStream(const std::string& path);

    int read(void* buffer, std::size_t size, std::size_t count) override;
    int get_char() override;

private:
    void spend(std::size_t bytes);

    std::uint64_t m_left;
};

} // namespace Arvo::Metadata
