#pragma once

#include "app/photos/DiskCacheIndex.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMutex>
#include <QVariant>

#include <memory>

namespace DiskCache {

/// Keeps one small image for each source file between runs, and drops the oldest when it is full. Any thread.
///
/// It is a data file of equal slots and an index, which replaces the one on disk when the cache is destroyed. Whatever
/// is damaged counts as absent. Where the files cannot be written the cache is read-only; where they cannot be read,
/// empty.
class CQImageDiskCache
{
public:
    /// An existing cache keeps the number of entries that it was made with.
    CQImageDiskCache(const QDir& folder, qint64 maxEntries);
    virtual ~CQImageDiskCache();

    /// While the source has not changed since it was stored, only the user data is replaced.
    bool storeImage(const QImage& image, const QFileInfo& source, const QVariant& userData);
    /// Null when absent.
    QImage loadImage(const QFileInfo& source);
    bool removeImage(const QFileInfo& source);

    /// True too when the cache, or the disk, lacks the file. False when there is no cache.
    bool isOutdated(const QFileInfo& source) const;
    // Invalid when absent.
    QVariant userData(const QFileInfo& source) const;
    QDateTime sourceModifiedTime(const QFileInfo& source) const;

    /// Larger images are stored reduced to this. 0 when there is no cache.
    int boundSize() const;
    bool isReadOnly() const;

    /// Closes the cache and deletes its files.
    virtual bool removeCache();

private:
    struct Database
    {
        bool isWritable() const { return indexFile.isWritable() && dataFile.isWritable(); }

        QFile indexFile;
        QFile dataFile;
        IndexData index{1};
    };

    static std::unique_ptr<Database> openDatabase(const QDir& folder, qint64 maxEntries);
    void closeDatabase();
    bool replaceIndex(QFile& index) const;
    std::optional<IndexEntry> entryOf(const QFileInfo& source) const;
    bool updateUserData(const QFileInfo& source, const QByteArray& userData);
    bool writeImage(const QFileInfo& source, const QByteArray& jpeg, const QByteArray& userData);
    QByteArray readImage(const QFileInfo& source);

    /// Never held while an image is encoded or decoded, so the GUI thread does not wait for that.
    mutable QMutex m_mutex;
    std::unique_ptr<Database> m_database;
};

} // namespace DiskCache
