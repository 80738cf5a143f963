/*
 * Extracts one named entry or a whole archive into a folder through minizip. minizip keeps a
 * current entry inside the handle: the outer functions move it, and doExtractCurrentFile checks
 * that entry's name, opens it, has copyEntry write it and closes it again. Failures are logged and
 * end the extraction, and what was written before them stays on disk.
 */
#include "utils/archive/Zip.h"

#include "utils/core/Log.h"

#include <QDateTime>
#include <QFile>
#include <QScopeGuard>

#include <minizip/unzip.h>

#include <optional>

namespace fs = std::filesystem;

namespace UnZipMod {
namespace {

constexpr unsigned kCopyBufferSize = 8192;
constexpr size_t kLongestName = 255;
constexpr int kIgnoreCase = 2;

/// Where an entry goes, with links followed; nothing when that is outside the folder.
std::optional<fs::path> placeInside(const fs::path& folder, const fs::path& name)
{
    std::error_code error;
    const fs::path root = fs::weakly_canonical(folder, error);
    // Resolving ".." and links first lets the comparison see the real target. For the folder
    // /tmp/out, "a/../../x" becomes /tmp/x, which is "../x" relative to the root and is refused.
    const fs::path place = error ? fs::path() : fs::weakly_canonical(root / name.lexically_normal(), error);
    const fs::path relative = place.lexically_relative(root);
    // What is still a link here points to nothing yet, and writing to it would create its target.
    if (error || name.is_absolute() || relative.empty() || *relative.begin() == ".." || fs::is_symlink(place, error))
        return std::nullopt;
    return place;
}

QDateTime entryTime(const tm_unz& time)
{
    // minizip counts months from 0 but gives the full year, while QDate counts months from 1.
    return {QDate(time.tm_year, time.tm_mon + 1, time.tm_mday), QTime(time.tm_hour, time.tm_min, time.tm_sec)};
}

/// The text of the failure; empty on success.
std::string copyEntry(unzFile zip, const std::string& name, const fs::path& place, const QDateTime& written)
{
    // Zip marks a folder by a slash at the end of its name. For a file the parent folders are
    // created, as an archive need not list them.
    const bool isFolder = name.ends_with('/');
    const fs::path folder = isFolder ? place : place.parent_path();
    std::error_code error;
    fs::create_directories(folder, error);
    if (error)
        return "Cannot create directory: " + folder.string();
    if (isFolder)
        return {};

    QFile file(place);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return "Error opening file: " + name;
    char buffer[kCopyBufferSize];
    // Zero means the end of the entry, a negative number an error.
    while (const int size = unzReadCurrentFile(zip, buffer, kCopyBufferSize)) {
        if (size < 0)
            return "Error with zipfile in unzReadCurrentFile: " + std::to_string(size);
        if (file.write(buffer, size) != size)
            return "Error in writing extracted file: " + name;
    }
    // Set after the last write, which would change the time again. The file is unbuffered, so
    // closing it has nothing left to write.
    file.setFileTime(written, QFileDevice::FileModificationTime);
    return {};
}

bool doExtractCurrentFile(unzFile zip, const fs::path& folder, const std::string& password)
{
    unz_file_info64 info{};
    // minizip adds no terminator when a name fills the 255 bytes it is offered; the extra zero
    // byte then ends the string.
    char name[kLongestName + 1] = {};
    if (const int code = unzGetCurrentFileInfo64(zip, &info, name, kLongestName, nullptr, 0, nullptr, 0)) {
        LOG_ERROR("Error with zipfile in unzGetCurrentFileInfo: ", code);
        return false;
    }
    const auto place = placeInside(folder, name);
    // A longer name arrives cut off, so the length in the archive's record decides and not that of
    // the buffer.
    if (!place || info.size_filename > kLongestName) {
        LOG_ERROR("Entry name is too long or leads outside the destination: ", name);
        return false;
    }
    if (const int code = password.empty() ? unzOpenCurrentFile(zip) : UNZ_PARAMERROR) {
        LOG_ERROR("Error with zipfile in unzOpenCurrentFilePassword: ", code);
        return false;
    }

    const std::string failure = copyEntry(zip, name, *place, entryTime(info.tmu_date));
    if (!failure.empty())
        LOG_ERROR(failure);
    // Closed after a failed copy too, so that the handle is free for another entry. minizip
    // compares the checksum here once the data has been read to its end, so damage may show only
    // after the file is written.
    const int code = unzCloseCurrentFile(zip);
    if (code != UNZ_OK)
        LOG_ERROR("Error with zipfile in unzCloseCurrentFile: ", code);
    return failure.empty() && code == UNZ_OK;
}

bool doExtractOneFile(unzFile zip, const fs::path& folder, const std::string& name, const std::string& password)
{
    if (unzLocateFile(zip, name.c_str(), kIgnoreCase) != UNZ_OK) {
        LOG_ERROR("File not found in the zip archive: ", name);
        return false;
    }
    return doExtractCurrentFile(zip, folder, password);
}

bool doExtractAllFilesInZip(unzFile zip, const fs::path& folder, const std::string& password)
{
    unz_global_info64 info{};
    if (const int code = unzGetGlobalInfo64(zip, &info)) {
        LOG_ERROR("Error with zipfile in unzGetGlobalInfo: ", code);
        return false;
    }
    for (ZPOS64_T entry = 0; entry < info.number_entry; ++entry) {
        // A newly opened archive already stands at its first entry, so the first round does not
        // move. An archive without entries counts as success.
        if (const int code = entry == 0 ? UNZ_OK : unzGoToNextFile(zip)) {
            LOG_ERROR("Error with zipfile in unzGoToNextFile: ", code);
            return false;
        }
        if (!doExtractCurrentFile(zip, folder, password))
            return false;
    }
    return true;
}

} // namespace

bool extractZipArchive(const fs::path& folder, const fs::path& archive, const fs::path& entry,
                       const std::string& password)
{
    const unzFile zip = unzOpen64(archive.c_str());
    if (!zip) {
        LOG_ERROR("Cannot open file: ", archive.string());
        return false;
    }
    // Closes the archive on either path below.
    const QScopeGuard close([zip] { unzClose(zip); });
    return entry.empty() ? doExtractAllFilesInZip(zip, folder, password)
                         : doExtractOneFile(zip, folder, entry, password);
}

} // namespace UnZipMod
