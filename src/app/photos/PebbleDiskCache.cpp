#include "app/photos/PebbleDiskCache.h"

#include "utils/core/Log.h"
#include "utils/core/Settings.h"
#include "utils/core/StorageLocation.h"

#include <algorithm>

using namespace ARVO_Brisav4;

namespace {

const QString kMaxItemsKey = QStringLiteral("diskCacheMaxItemsCount");
const QString kLocationKey = QStringLiteral("FileBrowserCacheLocation");

constexpr qint64 kDefaultMaxItems = 3000;
constexpr qint64 kFewestItems = 2;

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
    : CQImageDiskCache(CSettings().value(kLocationKey, CStorageLocation::diskCacheLocation()).toString(),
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
