/*
 * Writes files under no name or a hidden one, and moves them to their final name when complete. A
 * StagedFile goes through create(), writing, flush() and publish(), in that order; publish() does
 * not flush the content itself. Ownership shows in an flock() on the open descriptor, which the
 * kernel drops when the holder dies. The cleaning functions take that same lock before they remove
 * a name, and whoever locks a named file then checks that the name still leads to it.
 */
#include "utils/platform/StagedFile.h"

#include "utils/platform/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace Platform {
namespace {

constexpr int kNameAttempts = 16;

// Reads errno, so it must come straight after the call that failed, before another can change it.
std::error_code errorUnless(bool succeeded)
{
    return {succeeded ? 0 : errno, std::generic_category()};
}

QByteArray randomHiddenName()
{
    return QFile::encodeName(newStagedFileName());
}

// This link leads to the open file even when it has no name, which is how linkat() can give it
// one.
QByteArray descriptorPath(int descriptor)
{
    return "/proc/self/fd/" + QByteArray::number(descriptor);
}

// Inode numbers are unique only within one device, so both must agree.
bool isSameInode(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

/// Whether `path` still names the file open as `descriptor`: a cleaner may have taken the name in between.
bool namesDescriptor(const QByteArray& path, int descriptor)
{
    struct stat byName = {};
    struct stat byDescriptor = {};
    return ::lstat(path.constData(), &byName) == 0 && ::fstat(descriptor, &byDescriptor) == 0
           && isSameInode(byName, byDescriptor);
}

// 2 s and 5 ns give 2000000005.
qint64 nanosecondsOf(const struct statx_timestamp& time)
{
    return qint64(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

// With an empty path and AT_EMPTY_PATH it describes the descriptor `folder` itself. A link at the
// path is not followed, and so fails the test for a regular file.
std::optional<FileIdentity> identityAt(int folder, const char* path, int flags)
{
    struct statx status = {};
    if (::statx(folder, path, flags | AT_SYMLINK_NOFOLLOW,
                STATX_TYPE | STATX_INO | STATX_SIZE | STATX_MTIME | STATX_BTIME, &status)
            != 0
        || !S_ISREG(status.stx_mode))
        return std::nullopt;
    // The mask tells whether the volume supplied a birth time; 0 stands for none.
    return FileIdentity{.device = makedev(status.stx_dev_major, status.stx_dev_minor),
                        .inode = status.stx_ino,
                        .size = qint64(status.stx_size),
                        .modifiedNs = nanosecondsOf(status.stx_mtime),
                        .bornNs = (status.stx_mask & STATX_BTIME) != 0 ? nanosecondsOf(status.stx_btime) : 0};
}

/// Asks the volume to keep a rename. For a dying process the rename alone is enough; this is for a power cut.
void syncFolder(const QByteArray& folder)
{
    const int descriptor = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    ::fsync(descriptor);
    ::close(descriptor);
}

/// Removes one leftover, and only while nobody holds it: the lock dies with its holder.
bool removeIfAbandoned(const QByteArray& path, bool onlyEmpty)
{
    // O_NONBLOCK keeps the open from waiting for a writer if the name is a FIFO's, and O_NOFOLLOW
    // refuses a link.
    const int descriptor = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    struct stat status = {};
    // The order matters: the name is compared only once the lock is held, since before that it may
    // have passed to a new file, which unlink() would then remove. LOCK_NB makes a file in use
    // fail at once instead of waiting for its holder.
    const bool removed = ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)
                         && (!onlyEmpty || status.st_size == 0) && ::flock(descriptor, LOCK_EX | LOCK_NB) == 0
                         && namesDescriptor(path, descriptor) && ::unlink(path.constData()) == 0;
    ::close(descriptor);
    return removed;
}

} // namespace

std::optional<FileIdentity> identityOf(const QString& path)
{
    return identityAt(AT_FDCWD, QFile::encodeName(path).constData(), 0);
}

bool removeIfAbandoned(const QString& path, bool onlyEmpty)
{
    return removeIfAbandoned(QFile::encodeName(path), onlyEmpty);
}

HeldFile::HeldFile(const QString& path)
    : m_path(QFile::encodeName(path))
{
    // A cleaner may take the name between its creation and its lock; then it is made again.
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        // A name already in use ends the attempts with EEXIST: it is the caller's choice, so there
        // is no other to try.
        const int descriptor = ::open(m_path.constData(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (descriptor < 0) {
            m_error = errorUnless(false);
            return;
        }
        // On a volume without locks the file stays unlocked: a cleaner's lock fails there too, so it removes nothing.
        if (::flock(descriptor, LOCK_EX) != 0 || namesDescriptor(m_path, descriptor)) {
            m_descriptor = descriptor;
            m_error = {};
            return;
        }
        ::close(descriptor);
        m_error = std::make_error_code(std::errc::file_exists);
    }
}

HeldFile::~HeldFile()
{
    // Without a descriptor nothing was created, and a file that already had the name is not ours
    // to remove.
    if (m_descriptor < 0)
        return;
    // Unlinks while the lock is still held, and only if the name has not passed to another file.
    if (namesDescriptor(m_path, m_descriptor))
        ::unlink(m_path.constData());
    ::close(m_descriptor);
}

StagedFile::StagedFile(const QString& targetPath)
    : m_target(QFile::encodeName(targetPath))
    , m_folder(QFile::encodeName(QFileInfo(targetPath).path()))
{}

StagedFile::~StagedFile()
{
    // The hidden path is set only while the file has a hidden name. A nameless file needs no
    // unlink: it vanishes when its last descriptor closes.
    if (!m_hiddenPath.isEmpty())
        ::unlink(m_hiddenPath.constData());
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

std::error_code StagedFile::create()
{
    // The umask reduces the mode as for any new file: 0666 with a umask of 022 gives 0644. When no
    // nameless file can be had, whatever the reason, the hidden way is tried and its error is the
    // one reported.
    m_descriptor = ::open(m_folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, DEFFILEMODE);
    if (m_descriptor < 0)
        return createHidden();
    // The lock keeps the hidden name that publish() may give it from a cleaner.
    return errorUnless(::flock(m_descriptor, LOCK_EX) == 0);
}

std::error_code StagedFile::createHidden()
{
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const QByteArray path = m_folder + '/' + randomHiddenName();
        const int descriptor = ::open(path.constData(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, DEFFILEMODE);
        if (descriptor < 0) {
            // Only a taken name is worth another try; a read-only folder or a full volume would
            // refuse the next name too.
            if (errno == EEXIST)
                continue;
            return errorUnless(false);
        }
        if (::flock(descriptor, LOCK_EX) == 0 && namesDescriptor(path, descriptor)) {
            m_descriptor = descriptor;
            m_hiddenPath = path;
            return {};
        }
        ::close(descriptor);
    }
    return std::make_error_code(std::errc::file_exists);
}

// Links the nameless file into its own folder, so that publish() has a name to rename from. The
// lock taken in create() belongs to the open file and so covers the new name at once.
std::error_code StagedFile::nameHidden()
{
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const QByteArray path = m_folder + '/' + randomHiddenName();
        if (::linkat(AT_FDCWD, descriptorPath(m_descriptor).constData(), AT_FDCWD, path.constData(), AT_SYMLINK_FOLLOW)
            == 0) {
            m_hiddenPath = path;
            return {};
        }
        if (errno != EEXIST)
            return errorUnless(false);
    }
    return std::make_error_code(std::errc::file_exists);
}

// Needs a successful create(). Opening the /proc path yields a separate open file on the same
// inode, so a writer that closes it does not release our lock, and flush() still covers what it
// wrote.
QString StagedFile::writablePath() const
{
    return QFile::decodeName(m_hiddenPath.isEmpty() ? descriptorPath(m_descriptor) : m_hiddenPath);
}

std::error_code StagedFile::flush()
{
    // EINVAL is the answer of a volume that has no such operation.
    return errorUnless(::fdatasync(m_descriptor) == 0 || errno == EINVAL);
}

// A nameless file with a free target is linked there and done. If the target exists, the link
// fails with EEXIST: that is the answer without `mayReplace`, and otherwise the file gets a hidden
// name and is renamed over the target. A file hidden from the start goes straight to the rename.
std::error_code StagedFile::publish(bool mayReplace)
{
    if (m_hiddenPath.isEmpty()) {
        // A nameless file can take a free name directly, but only a rename replaces a file.
        if (::linkat(AT_FDCWD, descriptorPath(m_descriptor).constData(), AT_FDCWD, m_target.constData(),
                     AT_SYMLINK_FOLLOW)
            == 0) {
            syncFolder(m_folder);
            return {};
        }
        if (errno != EEXIST || !mayReplace)
            return errorUnless(false);
        if (const std::error_code error = nameHidden())
            return error;
    }
    const bool renamed = mayReplace ? std::rename(m_hiddenPath.constData(), m_target.constData()) == 0
                                    : renameWithoutReplacing(m_hiddenPath, m_target);
    // The hidden path stays set after a failure, so the destructor still removes the file.
    if (!renamed)
        return errorUnless(false);
    // The rename has used up the hidden name, so the destructor must not unlink it.
    m_hiddenPath.clear();
    syncFolder(m_folder);
    return {};
}

void StagedFile::retarget(const QString& targetPath)
{
    const QByteArray target = QFile::encodeName(targetPath);
    // A path in another folder leaves the target unchanged: a link or rename cannot cross volumes,
    // and publish() syncs `m_folder` only.
    if (QFile::encodeName(QFileInfo(targetPath).path()) == m_folder)
        m_target = target;
}

std::optional<FileIdentity> StagedFile::identity() const
{
    if (m_descriptor < 0)
        return std::nullopt;
    // Size and modification time are part of the answer, so ask after the last write.
    return identityAt(m_descriptor, "", AT_EMPTY_PATH);
}

QStringList clearLeftovers(const QString& folder)
{
    const QByteArray encodedFolder = QFile::encodeName(folder);
    DIR* const entries = ::opendir(encodedFolder.constData());
    // A folder that cannot be opened gives the same empty list as one without leftovers.
    if (!entries)
        return {};
    QStringList removed;
    while (const dirent* entry = ::readdir(entries)) {
        const QString name = QFile::decodeName(entry->d_name);
        if (!isStagedFileName(name))
            continue;
        const QByteArray path = encodedFolder + '/' + entry->d_name;
        if (removeIfAbandoned(path, false))
            removed.append(QFile::decodeName(path));
    }
    ::closedir(entries);
    return removed;
}

bool isStagedFileName(const QString& name)
{
    // Must accept exactly what newStagedFileName() makes. Unlike $, \z does not allow a line feed
    // at the end.
    static const QRegularExpression form(R"(\A\.arvo-[0-9a-f]{16}\.part\z)");
    return form.match(name).hasMatch();
}

QString newStagedFileName()
{
    const quint64 number = QRandomGenerator::system()->generate64();
    // The padding keeps the length at 16 digits: 255 becomes 00000000000000ff. A shorter number
    // would not match isStagedFileName(), and clearLeftovers() would pass the file by.
    return ".arvo-" + QString::number(number, 16).rightJustified(16, '0') + ".part";
}

} // namespace Platform
