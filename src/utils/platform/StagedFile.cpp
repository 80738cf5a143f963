#include "utils/platform/StagedFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {
namespace {

std::error_code errorUnless(bool succeeded)
{
    return {succeeded ? 0 : errno, std::generic_category()};
}

// A digest, since the target's own name may leave no room for more letters.
QString hiddenPathFor(const QFileInfo& target)
{
    const QByteArray digest = QCryptographicHash::hash(target.fileName().toUtf8(), QCryptographicHash::Sha1);
    return target.dir().filePath(QString(".arvo-%1.part").arg(QLatin1String(digest.toHex().left(16))));
}

QByteArray descriptorPath(int descriptor)
{
    return "/proc/self/fd/" + QByteArray::number(descriptor);
}

std::error_code nameDescriptor(int descriptor, const QByteArray& path)
{
    return errorUnless(
        ::linkat(AT_FDCWD, descriptorPath(descriptor).constData(), AT_FDCWD, path.constData(), AT_SYMLINK_FOLLOW) == 0);
}

} // namespace

StagedFile::StagedFile(const QString& targetPath)
    : m_target(QFile::encodeName(targetPath))
    , m_hiddenPath(QFile::encodeName(hiddenPathFor(QFileInfo(targetPath))))
{}

StagedFile::~StagedFile()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
    if (m_hasHiddenName)
        ::unlink(m_hiddenPath.constData());
}

std::error_code StagedFile::create()
{
    ::unlink(m_hiddenPath.constData());

    const QByteArray folder = QFile::encodeName(QFileInfo(QFile::decodeName(m_target)).path());
    m_descriptor = ::open(folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, DEFFILEMODE);
    if (m_descriptor >= 0)
        return {};

    m_descriptor = ::open(m_hiddenPath.constData(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, DEFFILEMODE);
    m_hasHiddenName = m_descriptor >= 0;
    return errorUnless(m_hasHiddenName);
}

QString StagedFile::writablePath() const
{
    return QFile::decodeName(m_hasHiddenName ? m_hiddenPath : descriptorPath(m_descriptor));
}

std::error_code StagedFile::flush()
{
    // EINVAL is the answer of a volume that has no such operation.
    return errorUnless(::fdatasync(m_descriptor) == 0 || errno == EINVAL);
}

std::error_code StagedFile::publish()
{
    if (!m_hasHiddenName) {
        // Only a rename replaces a file, and only a file that has a name can be renamed.
        if (const std::error_code error = nameDescriptor(m_descriptor, m_target); error != std::errc::file_exists)
            return error;
        if (const std::error_code error = nameDescriptor(m_descriptor, m_hiddenPath))
            return error;
    }
    m_hasHiddenName = std::rename(m_hiddenPath.constData(), m_target.constData()) != 0;
    return errorUnless(!m_hasHiddenName);
}

std::error_code createHardLink(const QString& path, const QString& newPath)
{
    return errorUnless(::link(QFile::encodeName(path).constData(), QFile::encodeName(newPath).constData()) == 0);
}

} // namespace Platform
