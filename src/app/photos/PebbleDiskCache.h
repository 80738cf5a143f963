#pragma once

#include "app/photos/QImageDiskCache.h"
#include "utils/core/Singleton.h"

#include <QSize>

/// The user data of each thumbnail in the disk cache.
struct CachedImageInfo
{
    /// An embedded preview rather than a rendering.
    bool lowRes = true;
    /// Of a rendering only.
    QSize previewSize = {};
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
