#include "app/photos/PebbleDiskCache.h"

#include "utils/core/Log.h"
#include "utils/core/Settings.h"
#include "utils/core/StorageLocation.h"

#include <QDir>

#include <algorithm>

using namespace ARVO_Brisav4;

namespace {

const QString kMaxItemsKey = QStringLiteral("diskCacheMaxItemsCount");
const QString kLocationKey = QStringLiteral("FileBrowserCacheLocation");

constexpr qint64 kDefaultMaxItems = 3000;
constexpr qint64 kFewestItems = 2;

/// A location left empty, or one that is not absolute, names no folder of its own: it would put the cache wherever the
/// program was started from, in a folder of the user's photos as well.
QString cacheFolder()
{
    const QString location = CSettings().value(kLocationKey).toString();
    if (QDir::isAbsolutePath(location))
        return location;
    if (!location.isEmpty())
        LOG_WARNING("The thumbnail cache is kept in its own folder, as its location is no absolute path: ", location);
    return CStorageLocation::diskCacheLocation();
}

} // namespace

CachedSource CachedSource::of(const QFileInfo& file)
{
    return {.size = file.size(), .changedMs = file.metadataChangeTime().toMSecsSinceEpoch()};
}

QDataStream& operator<<(QDataStream& stream, const CachedImageInfo& info)
{
    return stream << info.lowRes << info.previewSize << info.source.size << info.source.changedMs << info.making;
}

QDataStream& operator>>(QDataStream& stream, CachedImageInfo& info)
{
    return stream >> info.lowRes >> info.previewSize >> info.source.size >> info.source.changedMs >> info.making;
}

CPebbleDiskCache::CPebbleDiskCache()
    : CQImageDiskCache(cacheFolder(),
                       std::max(CSettings().value(kMaxItemsKey, kDefaultMaxItems).toLongLong(), kFewestItems))
{
    // What an earlier run stored names the type.
    qRegisterMetaType<CachedImageInfo>();
}

bool CPebbleDiskCache::removeCache()
{
    LOG_ASSERTION("ASSERT_X_RETURN_VALUE", "Unsupported!");
    return false;
}
