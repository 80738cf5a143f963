/*
 * Takes two kinds of fingerprint of a photograph: stamps of what the file system records about the
 * image and its sidecars, and a hash over a few blocks of the content. Both ways of stamping, by
 * path and by open descriptor, meet in one statx call, so their results compare field by field.
 * Sampling by path opens the file and hands over to sampling by descriptor, which leaves the file
 * position alone because it reads with pread. Failures come back as empty optionals, without a
 * reason.
 */
#include "engine/correction/metadata/SourceStamp.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace Arvo::Metadata {
namespace {

constexpr std::int64_t kNsPerSecond = 1'000'000'000;
constexpr unsigned kStampFields = STATX_BASIC_STATS | STATX_BTIME;

constexpr int kSampleBlocks = 4;
constexpr std::int64_t kSampleBlockBytes = 4096;

/// As `statfs` gives them; <linux/magic.h> lacks some in older releases.
constexpr std::array<long, 6> kRenumberingFileSystems = {
    0x4d44,     // FAT
    0x2011bab0, // exFAT
    0x65735546, // FUSE
    0xff534d42, // CIFS
    0xfe534d42, // SMB2
    0x517b,     // SMB
};

std::int64_t nanoseconds(const struct statx_timestamp& time)
{
    return time.tv_sec * kNsPerSecond + time.tv_nsec;
}

std::optional<FileStamp> stampAt(int folder, const char* path, int flags)
{
    struct statx status = {};
    // Any failure gives an empty stamp, a folder that may not be searched as much as a missing
    // file. With flags 0 a symbolic link is followed, so the stamp is of its target.
    if (::statx(folder, path, flags, kStampFields, &status) != 0)
        return std::nullopt;
    return FileStamp{.device = ::makedev(status.stx_dev_major, status.stx_dev_minor),
                     .inode = status.stx_ino,
                     .size = static_cast<std::int64_t>(status.stx_size),
                     .modifiedNs = nanoseconds(status.stx_mtime),
                     .changedNs = nanoseconds(status.stx_ctime),
                     .bornNs = (status.stx_mask & STATX_BTIME) != 0 ? nanoseconds(status.stx_btime) : 0};
}

std::optional<FileStamp> stampOf(const std::string& path)
{
    return stampAt(AT_FDCWD, path.c_str(), 0);
}

bool readWhole(int descriptor, unsigned char* bytes, std::int64_t count, std::int64_t offset)
{
    while (count > 0) {
        const ssize_t read = ::pread(descriptor, bytes, static_cast<std::size_t>(count), offset);
        if (read < 0 && errno == EINTR)
            continue;
        // Zero is the end of the file, reached before `count` bytes were there.
        if (read <= 0)
            return false;
        bytes += read;
        count -= read;
        offset += read;
    }
    return true;
}

} // namespace

std::array<std::string, 4> SidecarPaths(const std::string& imagePath)
{
    // "name.ext.xmp" comes first: it cannot belong to another image of the same name.
    const std::string plain = std::filesystem::path(imagePath).replace_extension().string();
    return {imagePath + ".xmp", imagePath + ".XMP", plain + ".xmp", plain + ".XMP"};
}

SourceStamp StampSource(const std::string& imagePath, Sidecar sidecar)
{
    // The mode takes part in the comparison, so a stamp made with Ignore never equals one made
    // with Read, even where no sidecar exists.
    SourceStamp stamp{.sidecar = sidecar, .image = stampOf(imagePath), .sidecars = {}};
    if (sidecar == Sidecar::Read) {
        const std::array<std::string, 4> paths = SidecarPaths(imagePath);
        for (std::size_t index = 0; index < paths.size(); ++index)
            stamp.sidecars[index] = stampOf(paths[index]);
    }
    return stamp;
}

std::optional<FileStamp> StampOpened(int descriptor)
{
    // The empty path together with AT_EMPTY_PATH makes statx describe the descriptor itself.
    return stampAt(descriptor, "", AT_EMPTY_PATH);
}

std::optional<ContentSample> SampleContent(int descriptor, std::int64_t size)
{
    struct stat status = {};
    if (size < 0 || ::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    // A file shorter than a block is hashed whole, four times over; for an empty one only the size
    // enters the hash.
    const std::int64_t blockBytes = std::min(size, kSampleBlockBytes);
    std::array<unsigned char, kSampleBlockBytes> block = {};
    // FNV-1a, over the size and then the blocks.
    std::uint64_t hash = 14695981039346656037ULL;
    const auto add = [&hash](unsigned char byte) { hash = (hash ^ byte) * 1099511628211ULL; };
    // Shifting takes the lowest byte first, whatever the machine's byte order.
    for (int shift = 0; shift < 64; shift += 8)
        add(static_cast<unsigned char>(static_cast<std::uint64_t>(size) >> shift));
    for (int index = 1; index <= kSampleBlocks; ++index) {
        const std::int64_t middle = size / (kSampleBlocks + 1) * index;
        // For 1,000,000 bytes the middles are 200,000 to 800,000 and the first block starts at
        // 197,952. For 5,000 bytes the clamp matters: the starts would be -1048, -48, 952 and
        // 1952, and become 0, 0, 904 and 904.
        const std::int64_t offset = std::clamp(middle - blockBytes / 2, std::int64_t{0}, size - blockBytes);
        if (!readWhole(descriptor, block.data(), blockBytes, offset))
            return std::nullopt;
        std::for_each(block.begin(), block.begin() + blockBytes, add);
    }
    return ContentSample{.size = size, .hash = hash};
}

std::optional<ContentSample> SampleContent(const std::string& path, std::int64_t size)
{
    // Opening does not wait: a pipe under the photograph's name would hold the thread for ever.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0)
        return std::nullopt;
    std::optional<ContentSample> sample = SampleContent(descriptor, size);
    ::close(descriptor);
    return sample;
}

bool KeepsFileNumbers(const std::string& path)
{
    struct statfs volume = {};
    // A volume that cannot be asked counts as one that renumbers.
    if (::statfs(path.c_str(), &volume) != 0)
        return false;
    return std::ranges::find(kRenumberingFileSystems, static_cast<long>(volume.f_type))
           == kRenumberingFileSystems.end();
}

} // namespace Arvo::Metadata
