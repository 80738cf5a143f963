#pragma once

#include <arvo/Metadata.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace Arvo::Metadata {

/// What a file system changes whenever a file is written, replaced or renamed over.
struct FileStamp
{
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;
    std::int64_t changedNs = 0;
    /// 0 where the file system does not tell it.
    std::int64_t bornNs = 0;

    bool operator==(const FileStamp&) const = default;
};

/// What a few blocks spread over the middle of a file hold, where a camera file keeps its pixels: another photograph
/// differs there, while tags written in place, at the start of the file or added at its end, leave them as they are.
/// The blocks are placed by the size the file had when it was sampled.
struct ContentSample
{
    std::int64_t size = 0;
    std::uint64_t hash = 0;

    bool operator==(const ContentSample&) const = default;
};

/// The files that a read of metadata takes in: the image, and the sidecars it looks for when it reads one.
struct SourceStamp
{
    Sidecar sidecar = Sidecar::Ignore;
    std::optional<FileStamp> image;
    /// Empty for a name that no file has.
    std::array<std::optional<FileStamp>, 4> sidecars;

    bool operator==(const SourceStamp&) const = default;
};

/// The names a sidecar of the image may have, in the order they are looked for.
std::array<std::string, 4> SidecarPaths(const std::string& imagePath);

SourceStamp StampSource(const std::string& imagePath, Sidecar sidecar);

/// The stamp of a file that is open, whatever its path names now.
std::optional<FileStamp> StampOpened(int descriptor);

/// Empty where the file is not a regular one or those blocks cannot all be read, as from a file shorter than `size`.
std::optional<ContentSample> SampleContent(int descriptor, std::int64_t size);
std::optional<ContentSample> SampleContent(const std::string& path, std::int64_t size);

/// Whether the file system keeps a file's device and inode for as long as the file lives. FAT, exFAT and FUSE number
/// a file anew once it has left the system's cache, and may give its old number to another; so may SMB shares.
bool KeepsFileNumbers(const std::string& path);

} // namespace Arvo::Metadata
