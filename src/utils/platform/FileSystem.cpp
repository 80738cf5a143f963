#include "utils/platform/FileSystem.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStorageInfo>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <optional>

#include <fcntl.h>
#include <mntent.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {
namespace {

constexpr mode_t kOwnerOnly = S_IRUSR | S_IWUSR;
constexpr qsizetype kCommonLongestName = 255;

std::error_code lastError()
{
    return {errno, std::generic_category()};
}

std::optional<struct stat> entryStatus(const QString& path)
{
    struct stat status = {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return status;
}

int openFlags(QIODevice::OpenMode mode)
{
    // Without O_NONBLOCK, a pipe planted under the name would hold the call for ever.
    int flags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    if (!(mode & QIODevice::WriteOnly))
        return flags | O_RDONLY;
    flags |= mode & QIODevice::ReadOnly ? O_RDWR : O_WRONLY;
    flags |= mode & QIODevice::ExistingOnly ? 0 : O_CREAT;
    flags |= mode & QIODevice::NewOnly ? O_EXCL : 0;
    flags |= mode & QIODevice::Append ? O_APPEND : 0;
    return flags;
}

bool isOwnRegularFile(int descriptor)
{
    struct stat status = {};
    return ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == ::geteuid()
           && status.st_nlink == 1;
}

bool isSameInode(const struct stat& first, const struct stat& second)
{
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

bool isSameOpenFile(int first, int second)
{
    struct stat a = {};
    struct stat b = {};
    return ::fstat(first, &a) == 0 && ::fstat(second, &b) == 0 && isSameInode(a, b);
}

/// For two existing absolute paths that differ in letter case at most. Where a name differs, the folder lists one
/// entry of that name in any case when the volume takes both for it, and two when they are two entries.
bool spellOneEntry(const QString& first, const QString& second)
{
    const QStringList firstNames = first.split('/');
    const QStringList secondNames = second.split('/');
    QDir folder("/");
    for (qsizetype index = 0; index < firstNames.size(); ++index) {
        const QString& name = firstNames[index];
        if (name.isEmpty())
            continue;
        if (name != secondNames.value(index)) {
            const QStringList listed =
                folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            const auto sameName = [&](const QString& entry) { return entry.compare(name, Qt::CaseInsensitive) == 0; };
            if (std::ranges::count_if(listed, sameName) != 1)
                return false;
        }
        folder.setPath(folder.filePath(name));
    }
    return true;
}

bool prepareForWriting(int descriptor, QIODevice::OpenMode mode)
{
    const bool truncate = (mode & QIODevice::Truncate) || !(mode & (QIODevice::ReadOnly | QIODevice::Append));
    return ::fchmod(descriptor, kOwnerOnly) == 0 && (!truncate || ::ftruncate(descriptor, 0) == 0);
}

} // namespace

bool openPrivateFile(QFile& file, QIODevice::OpenMode mode)
{
    if (mode & (QIODevice::Append | QIODevice::NewOnly))
        mode |= QIODevice::WriteOnly;
    const int descriptor = ::open(QFile::encodeName(file.fileName()).constData(), openFlags(mode), kOwnerOnly);
    if (descriptor < 0)
        return false;
    const auto closing = qScopeGuard([descriptor] { ::close(descriptor); });
    const bool writing = mode & QIODevice::WriteOnly;
    if (!isOwnRegularFile(descriptor) || (writing && !prepareForWriting(descriptor, mode)))
        return false;

    // A QFile that is given a descriptor forgets its name. So open it again, in a way that can change nothing, and
    // make sure that it is still the file that was checked.
    const auto harmless =
        (mode | QIODevice::ReadOnly | QIODevice::ExistingOnly) & ~(QIODevice::Truncate | QIODevice::NewOnly);
    if (file.open(harmless) && !isSameOpenFile(file.handle(), descriptor))
        file.close();
    return file.isOpen();
}

int openPrivateFileForReading(const char* path)
{
    const int descriptor = ::open(path, openFlags(QIODevice::ReadOnly));
    if (descriptor >= 0 && !isOwnRegularFile(descriptor)) {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

bool openRegularFile(QFile& file, QIODevice::OpenMode mode, QString* why)
{
    const auto fail = [why](const QString& reason) {
        if (why)
            *why = reason;
        return false;
    };
    const int descriptor = ::open(QFile::encodeName(file.fileName()).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return fail(qt_error_string(errno));
    auto closing = qScopeGuard([descriptor] { ::close(descriptor); });
    struct stat status = {};
    if (::fstat(descriptor, &status) != 0)
        return fail(qt_error_string(errno));
    if (!S_ISREG(status.st_mode))
        return fail(S_ISDIR(status.st_mode) ? QStringLiteral("it is a folder")
                                            : QStringLiteral("it is not a regular file"));
    // The flag means nothing to a regular file, which a read then treats as any other.
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    if (!file.open(descriptor, (mode | QIODevice::ReadOnly) & ~QIODevice::WriteOnly, QFileDevice::AutoCloseHandle))
        return fail(file.errorString());
    closing.dismiss();
    return true;
}

bool lockWhileNamed(QFile& file)
{
    struct stat open = {};
    const std::optional<struct stat> named =
        file.isOpen() && ::flock(file.handle(), LOCK_EX) == 0 ? entryStatus(file.fileName()) : std::nullopt;
    return named && ::fstat(file.handle(), &open) == 0 && isSameInode(open, *named);
}

bool renameWithoutReplacing(const QByteArray& from, const QByteArray& to)
{
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    struct stat status = {};
    if (::lstat(to.constData(), &status) == 0) {
        errno = EEXIST;
        return false;
    }
    return std::rename(from.constData(), to.constData()) == 0;
}

std::error_code createNewFile(const QString& path)
{
    const int descriptor =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kOwnerOnly);
    if (descriptor < 0)
        return lastError();
    ::close(descriptor);
    return {};
}

qsizetype longestFileName(const QString& existingFolder)
{
    const long longest = ::pathconf(QFile::encodeName(existingFolder).constData(), _PC_NAME_MAX);
    return longest > 0 ? qsizetype(longest) : kCommonLongestName;
}

bool mayCreateFilesIn(const QString& folder)
{
    return QFileInfo(folder).isDir() && ::eaccess(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0;
}

std::error_code setPermissionBits(const QString& path, int bits)
{
    return ::chmod(QFile::encodeName(path).constData(), mode_t(bits) & ACCESSPERMS) == 0 ? std::error_code()
                                                                                         : lastError();
}

bool clearReadOnly(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat status = {};
    return ::stat(name.constData(), &status) == 0
           && ((status.st_mode & S_IWUSR) || ::chmod(name.constData(), (status.st_mode & ALLPERMS) | S_IWUSR) == 0);
}

bool hideFromFileManagers(const QString& path)
{
    // File managers leave out the names listed, one a line, in a folder's ".hidden".
    const QFileInfo entry(QDir::cleanPath(path));
    const QByteArray name = QFile::encodeName(entry.fileName());
    if (!entry.exists() || name.contains('\n'))
        return false;
    // Not through a link, which would add the line to whatever file it leads to.
    const int descriptor = ::open(QFile::encodeName(entry.dir().filePath(".hidden")).constData(),
                                  O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    QFile list;
    if (descriptor < 0 || !list.open(descriptor, QIODevice::ReadWrite, QFile::AutoCloseHandle)) {
        if (descriptor >= 0)
            ::close(descriptor);
        return false;
    }

    const QByteArray listed = list.readAll();
    if (listed.split('\n').contains(name))
        return true;
    const QByteArray line = (listed.isEmpty() || listed.endsWith('\n') ? "" : "\n") + name + '\n';
    return list.write(line) == line.size() && list.flush();
}

bool isHidden(const QString& path)
{
    return !path.isEmpty() && QFileInfo(QDir(path).absolutePath()).fileName().startsWith('.');
}

bool isSameFile(const QString& first, const QString& second)
{
    const auto a = entryStatus(first);
    const auto b = entryStatus(second);
    if (!a || !b || a->st_dev != b->st_dev)
        return false;
    if (a->st_ino == b->st_ino)
        return true;
    // A volume served in user space numbers each spelling that it is asked for on its own, also where it takes two
    // spellings for one name, as FAT and exFAT do.
    const QString firstPath = QDir::cleanPath(QFileInfo(first).absoluteFilePath());
    const QString secondPath = QDir::cleanPath(QFileInfo(second).absoluteFilePath());
    return firstPath.compare(secondPath, Qt::CaseInsensitive) == 0 && spellOneEntry(firstPath, secondPath);
}

QString mountRoot(const QString& path)
{
    QFileInfo existing(QDir(path).absolutePath());
    while (!existing.exists() && !existing.isRoot())
        existing.setFile(existing.path());
    const QString root = QStorageInfo(existing.filePath()).rootPath();
    return root.isEmpty() ? QDir::rootPath() : root;
}

namespace {

/// The mount points of a table in the format of fstab, which the system's table of mounts has too.
QStringList mountPointsIn(const QString& table)
{
    QStringList points;
    FILE* file = ::setmntent(QFile::encodeName(table).constData(), "r");
    if (!file)
        return points;
    const auto close = qScopeGuard([file] { ::endmntent(file); });
    struct mntent entry = {};
    std::array<char, 4096> buffer = {};
    while (::getmntent_r(file, &entry, buffer.data(), static_cast<int>(buffer.size()))) {
        const QString point = QDir::cleanPath(QFile::decodeName(entry.mnt_dir));
        // Swap has "none" or "swap" in its place.
        if (QDir::isAbsolutePath(point))
            points.append(point);
    }
    return points;
}

} // namespace

bool isOnVolumeThatIsNotMounted(const QString& path, const QString& fileSystemTable, const QString& mountTable)
{
    // Behind the links of the part that exists, as the tables name real folders.
    QFileInfo existing(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    QString rest;
    while (!existing.exists() && !existing.isRoot()) {
        rest.prepend('/' + existing.fileName());
        existing.setFile(existing.path());
    }
    const QString clean = QDir::cleanPath(existing.canonicalFilePath() + rest);
    const auto holds = [&clean](const QString& point) {
        return point != QDir::rootPath() && (clean == point || clean.startsWith(point + '/'));
    };
    QStringList expected = mountPointsIn(fileSystemTable);
    expected.removeIf([&holds](const QString& point) { return !holds(point); });
    if (expected.isEmpty())
        return false;
    // A table may still name a drive that is gone, whose mount point has become a folder of its own: that one holds
    // something, where the mount point of a drive that is only away is empty, or missing.
    const QStringList mounted = mountPointsIn(mountTable);
    return std::any_of(expected.cbegin(), expected.cend(), [&mounted](const QString& point) {
        return !mounted.contains(point)
               && QDir(point).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    });
}

QString volumeLabel(const QString& root)
{
    const QStorageInfo volume(root);
    return volume.rootPath() == QFileInfo(root).canonicalFilePath() ? volume.name() : QString();
}

} // namespace Platform
