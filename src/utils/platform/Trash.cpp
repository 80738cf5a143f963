#include "utils/platform/Trash.h"

#include "utils/platform/FileSystem.h"
#include "utils/platform/Folders.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {
namespace {

constexpr int kNameAttempts = 1000;

std::error_code lastError()
{
    return {errno, std::generic_category()};
}

struct Trash
{
    QByteArray folder;
    /// The whole path in the user's trash; in a volume's, the path below the volume's root.
    QByteArray recordedPath;
};

/// A folder on the volume, made when missing. On a volume that other users share, a link that one of them planted
/// could lead elsewhere, so only the user's own folder is taken for one.
bool isFolderOn(const QByteArray& path, dev_t device, bool ownedAlone)
{
    ::mkdir(path.constData(), S_IRWXU);
    struct stat status = {};
    const int found = ownedAlone ? ::lstat(path.constData(), &status) : ::stat(path.constData(), &status);
    return found == 0 && S_ISDIR(status.st_mode) && status.st_dev == device
           && (!ownedAlone || status.st_uid == ::geteuid());
}

std::optional<Trash> trashOn(dev_t device, const QString& absolutePath)
{
    QDir().mkpath(userDataFolder());
    const QByteArray home = QFile::encodeName(userDataFolder() + "/Trash");
    if (isFolderOn(home, device, false))
        return Trash{home, QFile::encodeName(absolutePath)};

    const QString root = mountRoot(absolutePath);
    const QByteArray top = QFile::encodeName(QDir(root).filePath(".Trash"));
    const QByteArray user = QByteArray::number(::geteuid());
    // A shared trash counts only with the sticky bit, by which no user can take another's folder in it.
    struct stat shared = {};
    const bool hasShared =
        ::lstat(top.constData(), &shared) == 0 && S_ISDIR(shared.st_mode) && (shared.st_mode & S_ISVTX);
    const QByteArray below = QFile::encodeName(QDir(root).relativeFilePath(absolutePath));
    for (const QByteArray& folder : {hasShared ? top + '/' + user : QByteArray(), top + '-' + user}) {
        if (!folder.isEmpty() && isFolderOn(folder, device, true))
            return Trash{folder, below};
    }
    return std::nullopt;
}

std::error_code folderIn(const QByteArray& path)
{
    ::mkdir(path.constData(), S_IRWXU);
    struct stat status = {};
    if (::lstat(path.constData(), &status) != 0)
        return lastError();
    return S_ISDIR(status.st_mode) ? std::error_code() : std::make_error_code(std::errc::not_a_directory);
}

QByteArray numberedName(const QString& name, int number)
{
    if (number == 0)
        return QFile::encodeName(name);
    const QFileInfo file(name);
    const QString tag = '.' + QString::number(number);
    const bool hasSuffix = !file.suffix().isEmpty() && !file.completeBaseName().isEmpty();
    return QFile::encodeName(hasSuffix ? file.completeBaseName() + tag + '.' + file.suffix() : name + tag);
}

/// Fails with EEXIST where the name is taken, and leaves nothing when it fails.
std::error_code writeNewFile(const QByteArray& path, const QByteArray& content)
{
    const int descriptor = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (descriptor < 0)
        return lastError();
    std::error_code error;
    for (qsizetype written = 0; written < content.size();) {
        const ssize_t piece = ::write(descriptor, content.constData() + written, size_t(content.size() - written));
        if (piece < 0) {
            error = lastError();
            break;
        }
        written += piece;
    }
    if (::close(descriptor) != 0 && !error)
        error = lastError();
    if (error)
        ::unlink(path.constData());
    return error;
}

QByteArray record(const QByteArray& recordedPath)
{
    return "[Trash Info]\nPath=" + recordedPath.toPercentEncoding("/")
           + "\nDeletionDate=" + QDateTime::currentDateTime().toString("yyyy-MM-ddThh:mm:ss").toUtf8() + '\n';
}

} // namespace

std::error_code moveToTrash(const QString& path)
{
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QByteArray source = QFile::encodeName(absolute);
    struct stat status = {};
    if (::lstat(source.constData(), &status) != 0)
        return lastError();
    const std::optional<Trash> trash = trashOn(status.st_dev, absolute);
    if (!trash)
        return std::make_error_code(std::errc::cross_device_link);
    const QByteArray files = trash->folder + "/files";
    const QByteArray records = trash->folder + "/info";
    for (const QByteArray& folder : {files, records}) {
        if (const std::error_code error = folderIn(folder))
            return error;
    }

    // The record comes first, so that the desktop never finds an entry in the trash that it cannot put back.
    const QString name = QFileInfo(absolute).fileName();
    for (int number = 0; number < kNameAttempts; ++number) {
        const QByteArray trashedName = numberedName(name, number);
        const QByteArray recordPath = records + '/' + trashedName + ".trashinfo";
        const std::error_code recorded = writeNewFile(recordPath, record(trash->recordedPath));
        if (recorded == std::errc::file_exists)
            continue;
        if (recorded)
            return recorded;
        if (renameWithoutReplacing(source, files + '/' + trashedName))
            return {};
        const std::error_code error = lastError();
        ::unlink(recordPath.constData());
        if (error != std::errc::file_exists)
            return error;
    }
    return std::make_error_code(std::errc::file_exists);
}

} // namespace Platform
