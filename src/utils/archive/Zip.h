#pragma once

#include <filesystem>
#include <list>
#include <string>

class QDir;
class QFileInfo;

// Zip archives. Any thread; every failure is a log line and a false result.

namespace ZipMod {

/// `Create` and `Overwrite` both replace an existing archive; `Append` creates a missing one.
enum AddToZipFileOpt { Create, Overwrite, Append };

/// With a base folder the files are relative to it and keep that path; without one they keep only their names.
/// A negative level is zlib's default and an empty password means none. Stops at the first file that fails.
bool addToZipFile(const std::filesystem::path& archive, AddToZipFileOpt option, const std::filesystem::path& baseFolder,
                  const std::list<std::filesystem::path>& files, int level, const std::string& password);

} // namespace ZipMod

namespace UnZipMod {

/// Extracts one entry, found without regard to case, or all when `entry` is empty. Writes nothing outside `folder`.
/// It cannot decrypt: with a password every entry fails.
bool extractZipArchive(const std::filesystem::path& folder, const std::filesystem::path& archive,
                       const std::filesystem::path& entry, const std::string& password);

} // namespace UnZipMod

namespace ARVO_Brisav4 {

/// Packs every regular file below the folder that is not hidden, also one that a link there leads to. False also when
/// there is none.
bool CompressDir(const QDir& folder, const QFileInfo& archive);
/// Also deletes the files, if all of them were packed. Their folders stay.
bool CompressDirAndClearContent(const QDir& folder, const QFileInfo& archive);
bool DecompressFiles(const QFileInfo& archive, const QDir& folder);

} // namespace ARVO_Brisav4
