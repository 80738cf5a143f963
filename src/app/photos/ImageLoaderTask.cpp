/*
 * Produces the thumbnail of one item, asking the disk cache before the engine. run() picks the
 * file, and the look-up, the engine run, the result and the cache entry all use that choice.
 * Engine pictures arrive in sendResult() of the preview or the rendering task, which delivers
 * first and stores afterwards; cached ones go straight to deliver(). The item is held weakly, so
 * results and errors for an item that has gone are dropped.
 */
#include "app/photos/ImageLoaderTask.h"

#include "app/photos/PebbleDiskCache.h"
#include "app/photos/ThumbnailsManager.h"
#include "utils/core/Log.h"
#include "utils/correction/CEDictionaries.h"
#include "utils/correction/CEImageInfo.h"

namespace {

/// Cameras embed previews of up to their full size. At this one, the memory cache of previews holds as many as that
/// of renderings; were it to hold less than a screenful, the visible cells would evict each other without end.
constexpr int kEmbeddedPreviewSide = 400;

Arvo::FileFormat formatOf(const QFileInfo& file)
{
    return Arvo::GetFileFormatFromPath(file.absoluteFilePath().toStdString());
}

} // namespace

CImageLoaderTask::CImageLoaderTask(const CAbstractFileItemPtr& item)
    : CArvoImageLoaderTask(item->key(), {})
    , m_item(item)
{}

void CImageLoaderTask::connectSignalsToReceiver(QObject* receiver)
{
    // A receiver of another type is left unconnected.
    const auto* manager = qobject_cast<CThumbnailsManager*>(receiver);
    if (!manager)
        return;
    connect(this, &CImageLoaderTask::imageLoadFatalError, manager, &CThumbnailsManager::onImageLoadFatalError);
    connect(this, &CImageLoaderTask::loadingCancelled, manager, &CThumbnailsManager::onLoadingCancelled);
    connect(this, &CImageLoaderTask::exifImageLoaded, manager, &CThumbnailsManager::onExifImageLoaded);
    connect(this, &CImageLoaderTask::hiResImageLoaded, manager, &CThumbnailsManager::onHiResImageLoaded);
}

void CImageLoaderTask::run(CProcessEngineJob& job, Arvo::Progress& progress)
{
    // The strong reference ends with this statement, so a long engine run does not keep the item
    // alive.
    if (const CAbstractFileItemPtr item = m_item.toStrongRef())
        m_file = item->firstExistingOutput(true);
    else
        return;

    // The call is qualified to get past the preview task's override, which would answer a readable
    // file of unknown format with a null picture instead of an error.
    if (m_file.filePath().isEmpty() || formatOf(m_file) == Arvo::FileFormat::None)
        CImageLoaderTask::loadingFatalError(m_file, !m_file.isReadable(), QStringLiteral("unsupported image format"));
    else if (!loadFromDiskCache())
        CArvoImageLoaderTask::run(job, progress);
}

ArvoImageLoadOptions CImageLoaderTask::loadOptions(Arvo::FileFormat format) const
{
    // These options replace those of the base class; they are not added to them.
    if (format == Arvo::FileFormat::Jpeg)
        return ArvoImageLoadOption::LogFailures;
    return CArvoImageLoaderTask::loadOptions(format);
}

bool CImageLoaderTask::loadFromDiskCache()
{
    CPebbleDiskCache& cache = CPebbleDiskCache::instance();
    // Without an open cache isOutdated() is false as well, but userData() then returns an invalid
    // variant, and the look-up ends at the next check.
    const QVariant userData = cache.isOutdated(m_file) ? QVariant() : cache.userData(m_file);
    if (!userData.canConvert<CachedImageInfo>())
        return false;
    const auto info = userData.value<CachedImageInfo>();
    // A cached rendering serves both tasks, a cached preview only the preview task. The source
    // check catches another file with the same path and modification time: if the entry says 100
    // bytes and the file has 120, the picture is made anew.
    if ((info.lowRes && !acceptsLowRes()) || info.source != CachedSource::of(m_file)
        || info.making != CachedImageInfo::kMaking)
        return false;

    const QImage image = cache.loadImage(m_file);
    // The entry may exist while its picture fails the checksum; the engine then makes a new one.
    if (image.isNull())
        return false;
    setItemAttribute(faDiskCacheInfo, QVariant::fromValue(fileForOtherThreads()));
    deliver(image, info);
    return true;
}

void CImageLoaderTask::storeToDiskCache(const QImage& image, const CachedImageInfo& info)
{
    // Returning before the removal leaves an existing entry alone when there is no new picture.
    if (image.isNull() || m_item.isNull())
        return;
    CPebbleDiskCache& cache = CPebbleDiskCache::instance();
    // Of a current entry, the cache would keep the picture.
    cache.removeImage(m_file);
    // Callers leave the source at its default, with a size of -1. Stored like that, the entry
    // would match no file in loadFromDiskCache() and never be used.
    CachedImageInfo stored = info;
    stored.source = CachedSource::of(m_file);
    // The attribute is set only once the cache has taken the picture, which it refuses when it is
    // read-only or not open.
    if (cache.storeImage(image, m_file, QVariant::fromValue(stored)))
        setItemAttribute(faDiskCacheInfo, QVariant::fromValue(fileForOtherThreads()));
}

void CImageLoaderTask::deliver(const QImage& image, const CachedImageInfo& info)
{
    if (m_item.isNull())
        return;
    const CImageLoaderResult result{fileForOtherThreads(), QPixmap::fromImage(image), m_file.lastModified(), name()};
    // The picture decides on the signal, not the task: a preview task that finds a rendering in
    // the cache emits hiResImageLoaded().
    if (info.lowRes) {
        emit exifImageLoaded(result);
    } else {
        // A size that was never set is -1 x -1; it goes to the item as an invalid variant rather
        // than as a size.
        setItemAttribute(faPreviewSize, info.previewSize.isValid() ? QVariant(info.previewSize) : QVariant());
        emit hiResImageLoaded(result);
    }
}

void CImageLoaderTask::failedResult(bool cancelled, int code)
{
    if (m_item.isNull())
        return;
    // For a cancelled run the code is ignored, so that cancelling does not show as an error.
    if (cancelled)
        emit loadingCancelled(fileForOtherThreads(), name());
    else
        emit imageLoadFatalError(fileForOtherThreads(), QStringLiteral("Processing error code: %1").arg(code), name());
}

void CImageLoaderTask::loadingFatalError(const QFileInfo& file, bool unreadable, const QString& message)
{
    if (!m_item.isNull())
        emit imageLoadFatalError(fileForOtherThreads(), message, name());
    // The base class hears of the failure even when the item is gone; only the signal depends on
    // the item.
    CArvoImageLoaderTask::loadingFatalError(file, unreadable, message);
}

/// Copies of a QFileInfo share a cache that has no lock.
QFileInfo CImageLoaderTask::fileForOtherThreads() const
{
    return QFileInfo(m_file.filePath());
}

void CImageLoaderTask::setItemAttribute(FileItemAttribute id, const QVariant& value)
{
    if (const CAbstractFileItemPtr item = m_item.toStrongRef())
        item->setAttribute(id, value, false);
}

Arvo::Dictionary CExifImageLoaderTask::enableDefaultCorrections(const Arvo::Dictionary& parameters) const
{
    return parameters;
}

void CExifImageLoaderTask::sendResult(const PixelDataPtr& pixels, const QSize&)
{
    QImage image = pixels.toQImage();
    // Shrinks only, and keeps the proportions: 1600 x 1200 becomes 400 x 300, while 320 x 240
    // stays as it is.
    if (image.width() > kEmbeddedPreviewSide || image.height() > kEmbeddedPreviewSide)
        image = image.scaled(kEmbeddedPreviewSide, kEmbeddedPreviewSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // The default info means low resolution without a preview size, so this goes out as
    // exifImageLoaded(). Delivering first spares the receiver the wait for encoding and writing.
    deliver(image, {});
    storeToDiskCache(image, {});
}

void CExifImageLoaderTask::loadingFatalError(const QFileInfo& file, bool unreadable, const QString& message)
{
    // A file without a usable preview may still be developed.
    if (unreadable)
        CImageLoaderTask::loadingFatalError(file, unreadable, message);
    else
        deliver({}, {});
}

Arvo::Dictionary CHiResImageLoaderTask::getDictionaryParameters() const
{
    // The side is 0 when no cache is open, and the default side then keeps the rendering at a
    // usable size. Otherwise it matches the cache's bound, since storeImage() scales down anything
    // larger and logs a warning.
    const int cachedSide = CPebbleDiskCache::instance().boundSize();
    Arvo::Dictionary parameters = CImageLoaderTask::getDictionaryParameters();
    parameters.AddEntriesFromDictionary(
        CeUtils::getDictionaryForHiResImage(cachedSide > 0 ? cachedSide : DiskCache::IndexData::kDefaultMaxSide));
    return parameters;
}

Arvo::Dictionary CHiResImageLoaderTask::enableDefaultCorrections(const Arvo::Dictionary& parameters) const
{
    Arvo::Dictionary corrected = parameters;
    // Digital zoom is the one correction added here, and only for an image that carries it.
    if (CeUtils::hasEmbeddedDigitalZoom(loadedImage()))
        corrected.AddEntriesFromDictionary(CeUtils::getDigitalZoomDictionary());
    return corrected;
}

int CHiResImageLoaderTask::runOnTarget(Arvo::Target& target, Arvo::Progress& progress)
{
    ASSERT(loadedImage());
    // Set before the base class runs the target, because the scale depends on the image just
    // loaded.
    setEngineScale(loadedImage() ? Arvo::FullScaleForImage(*loadedImage()) : 0);
    return CImageLoaderTask::runOnTarget(target, progress);
}

void CHiResImageLoaderTask::sendResult(const PixelDataPtr& pixels, const QSize& size)
{
    const QImage image = pixels.toQImage();
    // The size is kept in the entry, so that a later run served from the cache can set
    // faPreviewSize without the engine.
    const CachedImageInfo info{.lowRes = false, .previewSize = size};
    deliver(image, info);
    storeToDiskCache(image, info);
}
