/*
 * Moves each thumbnail through states held in two memory caches, one for embedded previews and one
 * for renderings, with a key in at most one of them. A query returns what is cached and, where
 * permitted, queues a loader task for the next stage; the task reports to a slot here, which files
 * the outcome under the item's key. Asking for a preview drops the renderings and suspends them
 * until a timer brings them back. A pending state is not requested again, so whoever drops a
 * request must also strip that state.
 */
#include "app/photos/ThumbnailsManager.h"

#include "app/photos/FilesCollectionList.h"
#include "app/photos/ImageLoaderTask.h"
#include "app/photos/PebbleDiskCache.h"
#include "utils/core/Log.h"
#include "utils/core/Settings.h"
#include "utils/tasks/TasksListPredicate.h"

#include <algorithm>

namespace {

const QString kExifCacheSizeKey = QStringLiteral("ExifImagesCacheSize");
const QString kHiResCacheSizeKey = QStringLiteral("HiResImagesCacheSize");
// The shift is done in int before it widens: 192 << 20 is 201326592 and fits, but a factor of 2048
// or more would overflow.
constexpr quint64 kDefaultExifCacheSize = 64 << 20;
constexpr quint64 kDefaultHiResCacheSize = 192 << 20;

constexpr int kHiResPauseMs = 200;

/// Matches the tasks of some items, or of all for no keys, and remembers whose they were.
class ClearPendingsPredicate : public ITasksListPredicate
{
public:
    explicit ClearPendingsPredicate(const QStringList& keys)
        : m_keys(keys)
    {}

    bool test(const CBaseTask&, const QVariant& storageId) override
    {
        if (!m_keys.isEmpty() && !m_keys.contains(storageId.toString()))
            return false;
        m_matched.append(storageId.toString());
        return true;
    }

    const QStringList& matchedKeys() const { return m_matched; }

private:
    const QStringList m_keys;
    QStringList m_matched;
};

} // namespace

// The setting can raise the cache size but not lower it below the default. A missing or unreadable
// setting converts to 0 and so gives the default.
CThumbnailsManager::ItemRenderPair::ItemRenderPair(QObject* receiver, const QString& cacheSizeKey,
                                                   quint64 defaultCacheSize, ThumbnailState pendingState)
    : job(nullptr, receiver)
    , cache(std::max(ARVO_Brisav4::CSettings().value(cacheSizeKey).toULongLong(), defaultCacheSize))
    , pendingState(pendingState)
{}

CThumbnailsManager::CThumbnailsManager(CFilesCollectionList& collection)
    : m_collection(collection)
    , m_permissions(ExifQuery | HiResQuery | Animation)
    , m_embedded(this, kExifCacheSizeKey, kDefaultExifCacheSize, tsExifPending)
    , m_hiRes(this, kHiResCacheSizeKey, kDefaultHiResCacheSize, tsHiResPending)
{
    m_hiResPause.setInterval(kHiResPauseMs);
    // The timer is a repeating one; enableHiResQuery() stops it, so it fires once for each pause.
    connect(&m_hiResPause, &QTimer::timeout, this, [this] { enableHiResQuery(); });
    connect(&m_animations, &CThumbnailAnimations::advanced, this, &CThumbnailsManager::emitPixmapLoaded);
}

CThumbnailsManager::~CThumbnailsManager()
{
    // Each job waits for its own running task; meanwhile the other's must not start.
    clearPendingRequests(StopRunning);
}

QPixmap CThumbnailsManager::queryPixmap(const CAbstractFileItemPtr& item)
{
    if (!item)
        return {};
    const CFileBrowserThumbnailPixmap current = cachedPixmap(item->key());
    const ThumbnailState state = current.state();
    // tsExifDone alone does not prove that a preview was loaded, as it may have been given up;
    // m_keysOwedPreview tells the two apart.
    const bool needsPreview =
        state == tsNone || state == tsOutOfDate || (state == tsExifDone && m_keysOwedPreview.contains(item->key()));
    // Without ExifQuery, an owed item goes straight on to its rendering, while one in tsNone or
    // tsOutOfDate waits. Pending, finished and failed states match neither branch and request
    // nothing.
    if (needsPreview && m_permissions.testFlag(ExifQuery))
        requestEmbeddedPreview(item);
    else if (state == tsExifDone && m_permissions.testFlag(HiResQuery) && !isStillMissing(*item))
        requestHiResImage(item);
    return current;
}

QPixmap CThumbnailsManager::pixmapForRow(int row)
{
    const CAbstractFileItemPtr item = m_collection.itemAt(row);
    const QPixmap pixmap = queryPixmap(item);
    if (!pixmap.isNull())
        startAnimationFor(item);
    return pixmap;
}

/// Renderings give way, so that scrolling fills the whole view with previews first.
void CThumbnailsManager::requestEmbeddedPreview(const CAbstractFileItemPtr& item)
{
    // The first request of a burst starts the timer. Later ones find HiResQuery gone and leave it
    // running, so the pause ends 200 ms after the first request, not the last. If a caller had
    // withdrawn HiResQuery, no timer starts and nothing gives it back. The start must come second
    // because enableHiResQuery() stops the timer.
    if (m_permissions.testFlag(HiResQuery)) {
        enableHiResQuery(false, false);
        m_hiResPause.start();
    }
    // Withdrawing the permission above passes no StopRunning, so renderings already queued or
    // running have to be dropped here.
    dropRequests(m_hiRes, {}, StopRunning);
    m_keysOwedPreview.remove(item->key());
    pixmapToMemCache(item->key(), cachedPixmap(item->key()).withState(tsExifPending));
    m_embedded.job.addTask(std::make_unique<CExifImageLoaderTask>(item), item->key());
}

void CThumbnailsManager::requestHiResImage(const CAbstractFileItemPtr& item)
{
    changeState(item->key(), &CFileBrowserThumbnailPixmap::advanceState);
    const bool previewsAreLoading = m_embedded.job.hasActiveTask() || m_embedded.job.hasPendingTasks();
    m_hiRes.job.addTask(std::make_unique<CHiResImageLoaderTask>(item), item->key(),
                        previewsAreLoading ? TaskSchedulePolicy::Deferred : TaskSchedulePolicy::Immediate);
}

/// Each failure repaints the cell, and each repaint would ask again.
bool CThumbnailsManager::isStillMissing(const CAbstractFileItem& item)
{
    // The disk is checked just for keys noted as missing. Once the file is back, the key is
    // forgotten and the rendering may be requested.
    if (m_missingKeys.contains(item.key()) && item.firstExistingOutput(true).exists())
        m_missingKeys.remove(item.key());
    return m_missingKeys.contains(item.key());
}

ThumbnailState CThumbnailsManager::thumbnailState(const CAbstractFileItem& item) const
{
    return cachedPixmap(item.key()).state();
}

CFileBrowserThumbnailPixmap CThumbnailsManager::cachedPixmap(const QString& key) const
{
    for (const ItemRenderPair* stage : {&m_hiRes, &m_embedded}) {
        if (const CFileBrowserThumbnailPixmap* thumbnail = stage->cache.find(key))
            return *thumbnail;
    }
    return {};
}

void CThumbnailsManager::pixmapToMemCache(const QString& key, const CFileBrowserThumbnailPixmap& thumbnail)
{
    const ThumbnailState state = thumbnail.state();
    // tsFailed belongs with the renderings; tsNone and tsOutOfDate go to the embedded cache. The
    // other cache must lose its entry, or cachedPixmap(), which looks at renderings first, could
    // return a stale one.
    const bool isHiRes = state == tsHiResPending || state == tsHiResDone || state == tsFailed;
    (isHiRes ? m_embedded : m_hiRes).cache.remove(key);
    (isHiRes ? m_hiRes : m_embedded).cache.insert(key, thumbnail);
}

void CThumbnailsManager::changeState(const QString& key,
                                     const std::function<void(CFileBrowserThumbnailPixmap&)>& change)
{
    // This is a copy, so the change counts only once it is filed again. That may also move it: an
    // entry going from tsExifDone to tsHiResPending leaves m_embedded for m_hiRes.
    CFileBrowserThumbnailPixmap thumbnail = cachedPixmap(key);
    change(thumbnail);
    pixmapToMemCache(key, thumbnail);
}

bool CThumbnailsManager::setProcessingPermissions(ProcessingPermissions permissions, StopFlags stopFlags,
                                                  bool emitSignal)
{
    if (permissions == m_permissions)
        return false;
    if (!permissions.testFlag(Animation))
        m_animations.stopAll();
    // A caller that only adds to or takes from the paused permissions leaves the pause running. One that withdraws
    // the previews as well wants no work at all.
    if ((permissions | m_permissions).testFlag(HiResQuery) || !permissions.testFlag(ExifQuery))
        m_hiResPause.stop();
    // Example: a pause has left 9, ExifQuery with Animation. Setting 1 keeps the timer, which
    // later makes it 3. Setting 8 stops the timer, and renderings stay off.
    m_permissions = permissions;

    if (stopFlags.testFlag(StopRunning) && !permissions.testFlag(ExifQuery))
        dropRequests(m_embedded, {}, stopFlags);
    if (stopFlags.testFlag(StopRunning) && !permissions.testFlag(HiResQuery))
        dropRequests(m_hiRes, {}, stopFlags);
    // Comes last, since views that repaint on it query again and must meet the new permissions.
    if (emitSignal)
        emit processingPermissionsHasChanged();
    return true;
}

bool CThumbnailsManager::enableHiResQuery(bool enable, bool emitSignal, StopFlags stopFlags)
{
    // Needed even if the permissions turn out unchanged, as the early return in
    // setProcessingPermissions() would leave the timer repeating.
    m_hiResPause.stop();
    return setProcessingPermissions(ProcessingPermissions(m_permissions).setFlag(HiResQuery, enable), stopFlags,
                                    emitSignal);
}

void CThumbnailsManager::clearPendingRequests(StopFlags stopFlags)
{
    dropRequests(m_embedded, {}, stopFlags);
    dropRequests(m_hiRes, {}, stopFlags);
}

void CThumbnailsManager::clearPendingRequests(const QStringList& keys, StopFlags stopFlags)
{
    // dropRequests() takes an empty list for every item, so a caller with nothing to drop must not
    // get that far.
    if (keys.isEmpty())
        return;
    dropRequests(m_embedded, keys, stopFlags);
    dropRequests(m_hiRes, keys, stopFlags);
}

void CThumbnailsManager::clearPendingRequests(const CAbstractFileItem& item, StopFlags stopFlags)
{
    clearPendingRequests(QStringList{item.key()}, stopFlags);
}

void CThumbnailsManager::setOnScreen(CAbstractFileItem& item, bool isOnScreen)
{
    // Both caches are told, because the entry may move from one to the other while the item stays
    // on screen.
    for (ItemRenderPair* stage : {&m_embedded, &m_hiRes})
        stage->cache.setOnScreen(item.key(), isOnScreen);
    if (!isOnScreen)
        clearPendingRequests(item, StopRunning);
    m_animations.setEnabled(item, isOnScreen);
}

void CThumbnailsManager::dropRequests(ItemRenderPair& stage, const QStringList& keys, StopFlags stopFlags)
{
    ClearPendingsPredicate predicate(keys);
    // Without StopRunning, WaitUntilStopped has no effect and just the waiting tasks go.
    if (stopFlags.testFlag(StopRunning))
        stage.job.stop(&predicate, stopFlags.testFlag(WaitUntilStopped));
    else
        stage.job.clearPendingTasks(&predicate);

    for (const QString& dropped : predicate.matchedKeys()) {
        // A key dropped from one stage may by now be pending in the other, whose task still needs
        // that state. A key matched twice is stripped once.
        if (cachedPixmap(dropped).state() == stage.pendingState)
            stripLoadingState(dropped);
    }
}

bool CThumbnailsManager::stripLoadingState(const QString& key)
{
    const CFileBrowserThumbnailPixmap current = cachedPixmap(key);
    if (!current.isLoading())
        return false;
    // Makes the next permitted query ask for the preview again instead of going on to the
    // rendering.
    if (current.state() == tsExifPending)
        m_keysOwedPreview.insert(key);
    changeState(key, &CFileBrowserThumbnailPixmap::dropLoadingState);
    return true;
}

void CThumbnailsManager::clearAndStopAllRequests(bool eraseMemCache, bool waitUntilStopped)
{
    clearPendingRequests(waitUntilStopped ? StopRunning | WaitUntilStopped : StopRunning);
    if (!eraseMemCache)
        return;
    m_animations.stopAll();
    m_embedded.cache.clear();
    m_hiRes.cache.clear();
    // Both key sets qualify cached states, so they go with the caches, and each item starts over
    // with its preview.
    m_missingKeys.clear();
    m_keysOwedPreview.clear();
}

void CThumbnailsManager::invalidateThumbnail(const CAbstractFileItem& item)
{
    clearPendingRequests(item, StopRunning);
    m_missingKeys.remove(item.key());
    // With nothing cached there is nothing to mark, and the next query requests a preview anyway.
    // No repaint is triggered here.
    if (thumbnailState(item) != tsNone)
        changeState(item.key(), &CFileBrowserThumbnailPixmap::setOutOfDated);
}

void CThumbnailsManager::onBeginRemoveItem(CAbstractFileItem& item, bool eraseFromDiskCache)
{
    setOnScreen(item, false);
    removeFromCaches(item, eraseFromDiskCache);
    if (const CAbstractFileItemPtr buddy = item.stackBuddy())
        removeFromCaches(*buddy, eraseFromDiskCache);
}

void CThumbnailsManager::removeFromCaches(const CAbstractFileItem& item, bool eraseFromDiskCache)
{
    m_embedded.cache.remove(item.key());
    m_hiRes.cache.remove(item.key());
    m_missingKeys.remove(item.key());
    m_keysOwedPreview.remove(item.key());
    // The attribute holds the source file that the disk cache is keyed by; without it the disk is
    // left alone.
    if (const QVariant cachedFile = item.attribute(faDiskCacheInfo); eraseFromDiskCache && cachedFile.isValid())
        CPebbleDiskCache::instance().removeImage(cachedFile.value<QFileInfo>());
}

bool CThumbnailsManager::startAnimationFor(const CAbstractFileItemPtr& item)
{
    // Animation needs company: 8 by itself starts nothing, 9 does.
    return m_permissions.testFlag(Animation) && m_permissions != Animation && m_animations.start(item);
}

void CThumbnailsManager::onExifImageLoaded(const CImageLoaderResult& info)
{
    fileResult(info, tsExifDone);
}

void CThumbnailsManager::onHiResImageLoaded(const CImageLoaderResult& info)
{
    // An empty rendering changes the state and requests no repaint. The lookup keeps items that
    // have left the collection out of the cache.
    if (!info.pixmap.isNull())
        fileResult(info, tsHiResDone);
    else if (m_collection.itemByKey(info.key))
        changeState(info.key, &CFileBrowserThumbnailPixmap::setHiResLoaded);
}

void CThumbnailsManager::fileResult(const CImageLoaderResult& info, ThumbnailState state)
{
    const CAbstractFileItemPtr item = m_collection.itemByKey(info.key);
    if (!item)
        return;
    m_keysOwedPreview.remove(info.key);
    const CFileBrowserThumbnailPixmap before = cachedPixmap(info.key);
    // A result that was under way when the item changed shows the old file.
    pixmapToMemCache(info.key, {info.pixmap, before.state() == tsOutOfDate ? tsOutOfDate : state});
    // Fades in a first picture, not a rendering that replaces a preview. If the result was filed
    // as tsOutOfDate, the repaint below requests a fresh preview, whose pending state lets the
    // next result count.
    if (before.isNull() && !info.pixmap.isNull())
        startAnimationFor(item);
    emitPixmapLoaded(info.key);
}

void CThumbnailsManager::onImageLoadFatalError(const QFileInfo& file, const QString& error, const QString& key)
{
    LOG_DEBUG("Unable to load of file (", error, "): ", file.filePath());
    const CAbstractFileItemPtr item = m_collection.itemByKey(key);
    const CFileBrowserThumbnailPixmap current = cachedPixmap(key);
    if (!item || !current.isLoading())
        return;

    if (file.exists()) {
        // Must precede the filing of tsFailed, which it would otherwise erase; the repaint would
        // then find tsNone and load the broken file again. The copy in current outlives the
        // removal.
        removeFromCaches(*item, true);
        pixmapToMemCache(key, current.withState(tsFailed));
    } else {
        // Noted before the repaint, whose query would otherwise request the absent file once more.
        m_missingKeys.insert(key);
        changeState(key, &CFileBrowserThumbnailPixmap::setLowResLoaded);
    }
    emitPixmapLoaded(key);
}

void CThumbnailsManager::onLoadingCancelled(const QFileInfo&, const QString& key)
{
    // No repaint here, as that would ask for the cancelled picture again.
    stripLoadingState(key);
}

void CThumbnailsManager::onRestartQuery(const QFileInfo&, const QString& key)
{
    if (stripLoadingState(key))
        emitPixmapLoaded(key);
}

void CThumbnailsManager::emitPixmapLoaded(const QString& key)
{
    // Tasks know keys, not rows, so the row is looked up at the moment of the signal.
    if (const int row = m_collection.indexOf(m_collection.itemByKey(key).data()); row != -1)
        emit pixmapLoaded(row);
}
