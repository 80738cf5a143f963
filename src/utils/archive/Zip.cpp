/*
 * Writes files into a new or existing zip archive. Without a password minizip deflates the data
 * itself; with one, the entry is opened in raw mode and EncryptedEntry supplies bytes that are
 * already deflated and encrypted. addFile handles one entry and returns the text of a failure, at
 * which addToZipFile stops adding but still closes the archive.
 */
#include "utils/archive/Zip.h"

#include "utils/archive/EncryptedEntry.h"
#include "utils/core/Log.h"

#include <QDateTime>
#include <QFile>

#include <minizip/zip.h>

namespace fs = std::filesystem;

namespace ZipMod {
namespace {

constexpr qint64 kCopyBufferSize = 16384;
// The largest number that a 32-bit size field holds; files from this size on get zip64 fields.
constexpr qint64 kZip64Size = 0xFFFFFFFF;
constexpr int kMemoryLevel = 8;
constexpr uLong kEncryptedFlag = 1;
constexpr uLong kUtf8NameFlag = 1 << 11;

zip_fileinfo entryInfo(const QDateTime& written)
{
    zip_fileinfo info{};
    info.tmz_date.tm_sec = written.time().second();
    info.tmz_date.tm_min = written.time().minute();
    info.tmz_date.tm_hour = written.time().hour();
    info.tmz_date.tm_mday = written.date().day();
    // minizip counts months from 0, QDate from 1.
    info.tmz_date.tm_mon = written.date().month() - 1;
    info.tmz_date.tm_year = written.date().year();
    return info;
}

uLong checksum(QFile& file)
{
    uLong crc = 0;
    for (QByteArray piece; !(piece = file.read(kCopyBufferSize)).isEmpty();)
        crc = crc32(crc, reinterpret_cast<const Bytef*>(piece.constData()), uInt(piece.size()));
    // Back to the start, since addFile reads the file a second time for its contents.
    file.seek(0);
    return crc;
}

/// The text of the failure; empty on success.
std::string addFile(zipFile zip, const fs::path& path, std::string name, int level, const std::string& password)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "Error opening for reading: " + path.string();

    // Makes the stored name relative: "/home/a.txt" becomes "home/a.txt".
    name.erase(0, name.find_first_not_of("/\\"));
    const zip_fileinfo info = entryInfo(file.fileTime(QFileDevice::FileModificationTime));
    const bool encrypted = !password.empty();
    if (zipOpenNewFileInZip4_64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, level, encrypted,
                                -MAX_WBITS, kMemoryLevel, Z_DEFAULT_STRATEGY, nullptr, 0, 0,
                                kUtf8NameFlag | (encrypted ? kEncryptedFlag : 0), file.size() >= kZip64Size)
        != ZIP_OK) {
        return "Error opening zipfile: " + name;
    }

    // The cipher's header carries a byte of the checksum, so it must be known before the first
    // byte is written. Without a password minizip computes it along the way.
    const uLong crc = encrypted ? checksum(file) : 0;
    const auto cipher = encrypted ? std::make_unique<EncryptedEntry>(password, crc, level, kMemoryLevel) : nullptr;
    for (bool atEnd = false; !atEnd;) {
        const QByteArray piece = file.read(kCopyBufferSize);
        if (file.error() != QFile::NoError)
            return "Error reading: " + path.string();
        // The empty piece still goes through the loop, because it makes the cipher flush the rest
        // of the deflated data.
        atEnd = piece.isEmpty();
        const QByteArray bytes = cipher ? cipher->encode(piece) : piece;
        if (zipWriteInFileInZip(zip, bytes.constData(), unsigned(bytes.size())) != ZIP_OK)
            return "Error writing zipfile: " + path.string();
    }
    // In raw mode minizip has seen only the processed bytes, so it must be told the plain size and
    // checksum. At the end of the file the position equals that size.
    const int closed = encrypted ? zipCloseFileInZipRaw64(zip, file.pos(), crc) : zipCloseFileInZip(zip);
    return closed == ZIP_OK ? "" : "Error closing zipfile: " + path.string();
}

} // namespace

bool addToZipFile(const fs::path& archive, AddToZipFileOpt option, const fs::path& baseFolder,
                  const std::list<fs::path>& files, int level, const std::string& password)
{
    std::error_code ignored;
    // Appending to an archive that does not exist falls back to creating it.
    const bool append = option == Append && fs::is_regular_file(archive, ignored);
    const zipFile zip = zipOpen64(archive.c_str(), append ? APPEND_STATUS_ADDINZIP : APPEND_STATUS_CREATE);
    if (!zip) {
        LOG_ERROR("Error opening zip file: ", archive.string());
        return false;
    }
    LOG_INFO("Creating zip file: ", archive.string());

    std::string failure;
    for (const fs::path& file : files) {
        const bool bare = baseFolder.empty();
        // With the base folder /data, "docs/a.txt" is read from /data/docs/a.txt and stored as
        // "docs/a.txt". Without one, /home/a.txt is stored as "a.txt". relative_path is needed
        // because joining an absolute path would discard the base folder.
        failure = addFile(zip, bare ? file : baseFolder / file.relative_path(), bare ? file.filename() : file,
                          std::clamp(level, Z_DEFAULT_COMPRESSION, Z_BEST_COMPRESSION), password);
        if (!failure.empty()) {
            LOG_ERROR(failure);
            break;
        }
    }

    // Needed after a failure as well: closing writes the central directory, without which the
    // entries already added could not be found.
    if (zipClose(zip, nullptr) != ZIP_OK) {
        LOG_ERROR("Error in closing: ", archive.string());
        return false;
    }
    return failure.empty();
}

} // namespace ZipMod
