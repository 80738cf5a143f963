#include "engine/correction/metadata/SourceStamp.h"

#include <filesystem>

#include <sys/stat.h>

namespace Arvo::Metadata {
namespace {

constexpr std::int64_t kNsPerSecond = 1'000'000'000;

FileStamp stampOf(const struct stat& status)
{
    return FileStamp{.device = status.st_dev,
                     .inode = status.st_ino,
                     .size = status.st_size,
                     .modifiedNs = status.st_mtim.tv_sec * kNsPerSecond + status.st_mtim.tv_nsec,
                     .changedNs = status.st_ctim.tv_sec * kNsPerSecond + status.st_ctim.tv_nsec};
}

std::optional<FileStamp> stampOf(const std::string& path)
{
    struct stat status = {};
    if (::stat(path.c_str(), &status) != 0)
        return std::nullopt;
    return stampOf(status);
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
    struct stat status = {};
    if (::fstat(descriptor, &status) != 0)
        return std::nullopt;
    return stampOf(status);
}

} // namespace Arvo::Metadata
