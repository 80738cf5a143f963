#include "utils/archive/Zip.h"

#include "utils/core/Log.h"

#include <QDir>
#include <QFileInfo>

namespace fs = std::filesystem;

namespace ARVO_Brisav4 {
namespace {

using PathList = std::list<fs::path>;

constexpr int kBestCompression = 9;

// Links to folders are not entered: they may loop, and what lies behind them is not ours to delete. A link to anything
// but a regular file is left out too: one to a pipe would hold the packing until something wrote to it, and one to a
// device such as /dev/zero would fill the disk.
void collectFiles(const QDir& folder, const fs::path& prefix, PathList& files)
{
    for (const QFileInfo& entry :
         folder.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        const fs::path path = prefix / entry.fileName().toStdString();
        if (entry.isFile())
            files.push_back(path);
        else if (entry.isDir() && !entry.isSymLink())
            collectFiles(entry.filePath(), path, files);
    }
}

/// The files that were packed; none after a failure.
PathList doCompressDir(const QDir& folder, const QFileInfo& archive)
{
    LOG_DEBUG("Try to compress all files in folder: ", folder.absolutePath());
    const fs::path base = folder.filesystemAbsolutePath();
    const fs::path archivePath = archive.filesystemAbsoluteFilePath();
    PathList files;
    collectFiles(folder, {}, files);
    files.remove(archivePath.lexically_relative(base));
    ASSERT_X_RETURN_VALUE(!files.empty(), {}, "No files to compress");

    return ZipMod::addToZipFile(archivePath, ZipMod::Create, base, files, kBestCompression, {}) ? files : PathList();
}

void removePathItems(const fs::path& base, const PathList& items)
{
    for (const fs::path& item : items) {
        std::error_code error;
        if (!fs::remove(base / item, error))
            LOG_WARNING("Cannot remove item: ", (base / item).string());
    }
}

} // namespace

bool CompressDir(const QDir& folder, const QFileInfo& archive)
{
    return !doCompressDir(folder, archive).empty();
}

bool CompressDirAndClearContent(const QDir& folder, const QFileInfo& archive)
{
    const PathList packed = doCompressDir(folder, archive);
    LOG_DEBUG("delete all compressed files in folder: ", folder.absolutePath());
    removePathItems(folder.filesystemAbsolutePath(), packed);
    return !packed.empty();
}

bool DecompressFiles(const QFileInfo& archive, const QDir& folder)
{
    return UnZipMod::extractZipArchive(folder.filesystemAbsolutePath(), archive.filesystemAbsoluteFilePath(), {}, {});
}

} // namespace ARVO_Brisav4
