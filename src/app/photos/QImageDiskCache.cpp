#include "app/photos/QImageDiskCache.h"

#include "utils/core/Log.h"
#include "utils/core/ShellUtils.h"
#include "utils/platform/FileSystem.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDebug>
#include <QTemporaryFile>

#include <zlib.h>

#include <algorithm>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace DiskCache {
namespace {

constexpr int kJpegQuality = 80;
/// The index of a cache of the default size takes about a megabyte, and no entry of it more than two copies of a path
/// of 4,096 characters: a file larger than that for every entry, or than 64 MiB for a small cache, is damaged, and is
/// not read into memory.
qint64 largestIndexFor(qint64 maxEntries)
{
    constexpr qint64 kLargestEntry = qint64(20) << 10;
    return std::clamp(std::clamp<qint64>(maxEntries, 1, qint64(1) << 31) * kLargestEntry, qint64(64) << 20,
                      qint64(1) << 30);
}
constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner;

QString cacheFilePath(const QDir& folder, const char* extension)
{
    const QString application = QCoreApplication::applicationName();
    return folder.filePath(QString::number(qHash(QStringView(application), 0)) + '.' + extension);
}

/// A link is never followed: where others may write into the folder, it would aim the cache at any of the user's files.
bool openForWrite(QFile& file)
{
    const QFileInfo entry(file.fileName());
    const bool existed = entry.exists() || entry.isSymLink();
    if (existed && !entry.isSymLink() && !file.setPermissions(kOwnerOnly)) {
        LOG_ERROR("Cannot set file permissions for read-write: ", file.fileName());
        return false;
    }
    if (!Platform::openPrivateFile(file, QIODevice::ReadWrite | QIODevice::Unbuffered)) {
        LOG_ERROR("Cannot open file for read-write: ", file.fileName());
        return false;
    }
    if (!existed)
        setHiddenAttribute(QFileInfo(file.fileName()));
    return true;
}

/// Through a link too, but only to a regular file: opening a pipe for reading waits until someone writes into it.
bool openForRead(QFile& file)
{
    const QString name = file.fileName();
    const int descriptor = ::open(QFile::encodeName(name).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat status = {};
    // The file forgets its name, which only a cache that it may write needs.
    if (descriptor >= 0
        && (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)
            || !file.open(descriptor, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)))
        ::close(descriptor);
    if (!file.isOpen())
        LOG_ERROR("Cannot open file for read-only: ", name);
    return file.isOpen();
}

bool open(QFile& file, const QString& path)
{
    file.setFileName(path);
    return openForWrite(file) || openForRead(file);
}

QString keyOf(const QFileInfo& source)
{
    return source.filePath();
}

bool isCurrent(const IndexEntry& entry, const QFileInfo& source)
{
    const QDateTime modified = source.lastModified();
    return modified.isValid() && modified.toMSecsSinceEpoch() == entry.sourceModified;
}

qint32 crcOf(const QByteArray& bytes)
{
    return qint32(crc32(0, reinterpret_cast<const Bytef*>(bytes.constData()), uInt(bytes.size())));
}

/// Empty on failure.
QByteArray encode(const QImage& image)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const bool saved = image.convertToFormat(QImage::Format_RGB888).save(&buffer, IndexData::kFormat, kJpegQuality);
    return saved ? buffer.data() : QByteArray();
}

QByteArray streamed(const QVariant& value)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(kStreamVersion);
    stream << value;
    return bytes;
}

} // namespace

CQImageDiskCache::CQImageDiskCache(const QDir& folder, qint64 maxEntries)
    : m_database(openDatabase(folder, maxEntries))
{}

CQImageDiskCache::~CQImageDiskCache()
{
    closeDatabase();
}

std::unique_ptr<CQImageDiskCache::Database> CQImageDiskCache::openDatabase(const QDir& folder, qint64 maxEntries)
{
    if (!folder.isReadable() || QCoreApplication::applicationName().isEmpty())
        return nullptr;
    auto database = std::make_unique<Database>();
    if (!open(database->indexFile, cacheFilePath(folder, "idx")))
        return nullptr;
    if (!open(database->dataFile, cacheFilePath(folder, "idb")))
        return nullptr;

    const bool hasIndex = database->dataFile.size() > 0 && database->indexFile.size() <= largestIndexFor(maxEntries);
    const std::optional<IndexData> stored =
        hasIndex ? IndexData::fromBytes(database->indexFile.readAll()) : std::nullopt;
    if (!stored && !database->isWritable())
        return nullptr;
    database->index = stored.value_or(IndexData(maxEntries));
    return database;
}

void CQImageDiskCache::closeDatabase()
{
    if (m_database && m_database->isWritable() && !replaceIndex(m_database->indexFile))
        LOG_ERROR("Cannot write the index of the disk cache: ", m_database->indexFile.fileName());
    m_database.reset();
}

/// The new index goes beside the old one and then takes its name, so that a disk that fills up meanwhile leaves the
/// old index: it lacks what was stored since, and the entries whose slots were rewritten fail their check. In a folder
/// that takes no new file, though its own files may be written, the new index is written over the old one.
bool CQImageDiskCache::replaceIndex(QFile& index) const
{
    const QString path = index.fileName();
    QTemporaryFile file(path + ".XXXXXX");
    const QByteArray bytes = m_database->index.toBytes();
    if (!file.open())
        return index.seek(0) && index.write(bytes) == bytes.size() && index.resize(bytes.size());
    if (file.write(bytes) != bytes.size() || !file.flush())
        return false;
    if (std::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
        return false;
    file.setAutoRemove(false);
    return true;
}

bool CQImageDiskCache::storeImage(const QImage& image, const QFileInfo& source, const QVariant& userData)
{
    const int side = boundSize();
    if (image.isNull() || keyOf(source).isEmpty() || side == 0 || isReadOnly())
        return false;
    if (updateUserData(source, streamed(userData)))
        return true;

    const bool isTooLarge = image.width() > side || image.height() > side;
    const QImage bounded = isTooLarge ? image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation) : image;
    if (!writeImage(source, encode(bounded), streamed(userData)))
        return false;
    if (isTooLarge) {
        const QString resampled = QStringLiteral("was resampled (bound size = %1, image size = %2 x %3)!");
        qWarning() << "disk cache warning: image" << keyOf(source)
                   << qPrintable(resampled.arg(side).arg(image.width()).arg(image.height()));
    }
    return true;
}

/// False unless the source's entry is current.
bool CQImageDiskCache::updateUserData(const QFileInfo& source, const QByteArray& userData)
{
    const QMutexLocker lock(&m_mutex);
    IndexEntry* entry = m_database ? m_database->index.find(keyOf(source)) : nullptr;
    if (!entry || !isCurrent(*entry, source))
        return false;
    entry->userData = userData;
    return true;
}

bool CQImageDiskCache::writeImage(const QFileInfo& source, const QByteArray& jpeg, const QByteArray& userData)
{
    const QMutexLocker lock(&m_mutex);
    if (!m_database || jpeg.isEmpty() || jpeg.size() > m_database->index.slotSize())
        return false;

    IndexData& index = m_database->index;
    const QString key = keyOf(source);
    IndexEntry& entry = index.find(key) ? *index.find(key) : index.insertEntry(key);
    if (!m_database->dataFile.seek(entry.slotOffset) || m_database->dataFile.write(jpeg) != jpeg.size()) {
        index.removeEntry(key);
        return false;
    }
    entry.dataSize = jpeg.size();
    entry.sourceModified = source.lastModified().toMSecsSinceEpoch();
    entry.userData = userData;
    entry.crc = crcOf(jpeg);
    return true;
}

QImage CQImageDiskCache::loadImage(const QFileInfo& source)
{
    const QByteArray jpeg = readImage(source);
    return jpeg.isEmpty() ? QImage() : QImage::fromData(jpeg, IndexData::kFormat);
}

/// Reads rather than maps: touching a mapping beyond the end of a file that has been cut would end the process.
QByteArray CQImageDiskCache::readImage(const QFileInfo& source)
{
    const QMutexLocker lock(&m_mutex);
    const IndexEntry* entry = m_database ? m_database->index.find(keyOf(source)) : nullptr;
    if (!entry)
        return {};

    QFile& file = m_database->dataFile;
    const QByteArray jpeg = file.seek(entry->slotOffset) ? file.read(entry->dataSize) : QByteArray();
    if (jpeg.size() == entry->dataSize && crcOf(jpeg) == entry->crc)
        return jpeg;
    if (m_database->isWritable())
        m_database->index.removeEntry(keyOf(source));
    return {};
}

bool CQImageDiskCache::removeImage(const QFileInfo& source)
{
    const QMutexLocker lock(&m_mutex);
    return m_database && m_database->isWritable() && m_database->index.removeEntry(keyOf(source));
}

std::optional<IndexEntry> CQImageDiskCache::entryOf(const QFileInfo& source) const
{
    const QMutexLocker lock(&m_mutex);
    const IndexEntry* entry = m_database ? m_database->index.find(keyOf(source)) : nullptr;
    return entry ? std::optional(*entry) : std::nullopt;
}

bool CQImageDiskCache::isOutdated(const QFileInfo& source) const
{
    if (boundSize() == 0 || keyOf(source).isEmpty())
        return false;
    const std::optional<IndexEntry> entry = entryOf(source);
    return !entry || !isCurrent(*entry, source);
}

QVariant CQImageDiskCache::userData(const QFileInfo& source) const
{
    const std::optional<IndexEntry> entry = entryOf(source);
    if (!entry)
        return {};
    QDataStream stream(entry->userData);
    stream.setVersion(kStreamVersion);
    QVariant value;
    stream >> value;
    return stream.status() == QDataStream::Ok ? value : QVariant();
}

QDateTime CQImageDiskCache::sourceModifiedTime(const QFileInfo& source) const
{
    const std::optional<IndexEntry> entry = entryOf(source);
    return entry ? QDateTime::fromMSecsSinceEpoch(entry->sourceModified) : QDateTime();
}

int CQImageDiskCache::boundSize() const
{
    const QMutexLocker lock(&m_mutex);
    return m_database ? m_database->index.maxSide() : 0;
}

bool CQImageDiskCache::isReadOnly() const
{
    const QMutexLocker lock(&m_mutex);
    return m_database && !m_database->isWritable();
}

bool CQImageDiskCache::removeCache()
{
    const QMutexLocker lock(&m_mutex);
    if (!m_database || !m_database->isWritable())
        return false;
    const QString indexPath = m_database->indexFile.fileName();
    const QString dataPath = m_database->dataFile.fileName();
    closeDatabase();
    return QFile::remove(indexPath) && QFile::remove(dataPath);
}

} // namespace DiskCache
