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

    bool operator==(const FileStamp&) const = default;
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

} // namespace Arvo::Metadata
