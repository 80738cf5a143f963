#pragma once

#include "app/photos/QImageDiskCache.h"
#include "utils/core/Singleton.h"

#include <QFileInfo>
#include <QSize>

/// What tells a file from another of its name and modification time, as photos of one burst copied with their times
/// are: a file that is renamed, copied or written over gets a new status change time, and where the file system
/// keeps none that moves, as FAT does, a raw file's size mostly differs.
struct CachedSource
{
    qint64 size = -1;
    qint64 changedMs = 0;

    static CachedSource of(const QFileInfo& file);
    bool operator==(const CachedSource&) const = default;
};

/// The user data of each thumbnail in the disk cache.
struct CachedImageInfo
{
    /// An embedded preview rather than a rendering.
    bool lowRes = true;
    /// Of a rendering only.
    QSize previewSize = {};
    /// The file it shows. Data written without it does not read, and so counts as absent.
    CachedSource source = {};
    /// How the picture was made, as the program now makes it (written after the source: what an earlier version
    /// stored does not read). 1: a mirrored photo is shown mirrored.
    qint32 making = kMaking;

    static constexpr qint32 kMaking = 1;
};

QDataStream& operator<<(QDataStream& stream, const CachedImageInfo& info);
QDataStream& operator>>(QDataStream& stream, CachedImageInfo& info);

Q_DECLARE_METATYPE(CachedImageInfo)

/// The program's disk cache of thumbnails, where and as large as the settings say. Any thread.
class CPebbleDiskCache : public DiskCache::CQImageDiskCache, public Singleton<CPebbleDiskCache>
{
public:
    /// Refuses: the cache is in use until the program ends.
    bool removeCache() override;

private:
    friend class Singleton<CPebbleDiskCache>;
    CPebbleDiskCache();
};
