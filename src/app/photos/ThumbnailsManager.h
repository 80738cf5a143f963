#pragma once

#include "app/photos/FileBrowserThumbnailPixmapCache.h"
#include "app/photos/ImageLoaderResult.h"
#include "app/photos/ThumbnailAnimations.h"
#include "utils/tasks/ProcessEngineJob.h"

#include <QSet>
#include <QTimer>

#include <functional>

class CFilesCollectionList;

/// Supplies the thumbnails of a collection: from memory at once, otherwise later through the engine's task pool, first
/// the preview that the camera embedded and then a rendering. GUI thread only.
class CThumbnailsManager : public QObject
{
    Q_OBJECT

public:
    enum ProcessingPermission { ExifQuery = 1, HiResQuery = 2, Animation = 8 };
    Q_DECLARE_FLAGS(ProcessingPermissions, ProcessingPermission)

    enum StopFlag {
        /// Cancels the running task as well as the waiting ones.
        StopRunning = 1,
        WaitUntilStopped = 2,
    };
    Q_DECLARE_FLAGS(StopFlags, StopFlag)

    explicit CThumbnailsManager(CFilesCollectionList& collection);
    ~CThumbnailsManager() override;

    /// What to draw now, which may be nothing. Requests the next better picture; pixmapLoaded() tells of its arrival.
    QPixmap queryPixmap(const CAbstractFileItemPtr& item);
    /// The same, and starts the fade-in when there is something to draw.
    QPixmap pixmapForRow(int row);
    ThumbnailState thumbnailState(const CAbstractFileItem& item) const;
    /// Requests nothing.
    CFileBrowserThumbnailPixmap cachedPixmap(const QString& key) const;

    /// HiResQuery is missing for a moment after each burst of requests for embedded previews.
    ProcessingPermissions processingPermissions() const { return m_permissions; }
    /// Only with StopRunning does work that is no longer permitted stop. False when nothing changes.
    bool setProcessingPermissions(ProcessingPermissions permissions, StopFlags stopFlags = {}, bool emitSignal = true);

    /// Drops the requests of every item.
    void clearPendingRequests(StopFlags stopFlags);
    void clearPendingRequests(const QStringList& keys, StopFlags stopFlags);
    void clearPendingRequests(const CAbstractFileItem& item, StopFlags stopFlags);
    /// An item on screen may fade in and keeps its picture in memory. One that leaves it loses its requests.
    void setOnScreen(CAbstractFileItem& item, bool isOnScreen);

    /// The item has another picture now.
    void invalidateThumbnail(const CAbstractFileItem& item);
    void onBeginRemoveItem(CAbstractFileItem& item, bool eraseFromDiskCache);
    void removeFromCaches(const CAbstractFileItem& item, bool eraseFromDiskCache);

    bool startAnimationFor(const CAbstractFileItemPtr& item);
    double animationProgress(const CAbstractFileItem& item) const { return m_animations.progress(item); }

signals:
    /// The row needs a repaint.
    void pixmapLoaded(int row);
    /// Views repaint on this, and so ask for what they may have now.
    void processingPermissionsHasChanged();

public slots:
    void clearAndStopAllRequests(bool eraseMemCache = false, bool waitUntilStopped = true);
    bool enableHiResQuery(bool enable = true, bool emitSignal = true, CThumbnailsManager::StopFlags stopFlags = {});

    // The loader tasks connect to these.
    void onExifImageLoaded(const CImageLoaderResult& info);
    void onHiResImageLoaded(const CImageLoaderResult& info);
    void onImageLoadFatalError(const QFileInfo& file, const QString& error, const QString& key);
    void onLoadingCancelled(const QFileInfo& file, const QString& key);
    /// Gives up waiting for the item's picture and has its row repainted, which asks for it again.
    void onRestartQuery(const QFileInfo& file, const QString& key);

private:
    /// One of the two stages of loading.
    struct ItemRenderPair
    {
        ItemRenderPair(QObject* receiver, const QString& cacheSizeKey, quint64 defaultCacheSize,
                       ThumbnailState pendingState);

        CProcessEngineJob job;
        CFileBrowserThumbnailPixmapCache cache;
        const ThumbnailState pendingState;
    };

    void requestEmbeddedPreview(const CAbstractFileItemPtr& item);
    void requestHiResImage(const CAbstractFileItemPtr& item);
    bool isStillMissing(const CAbstractFileItem& item);
    /// No keys stand for every item.
    void dropRequests(ItemRenderPair& stage, const QStringList& keys, StopFlags stopFlags);
    bool stripLoadingState(const QString& key);
    void fileResult(const CImageLoaderResult& info, ThumbnailState state);
    void pixmapToMemCache(const QString& key, const CFileBrowserThumbnailPixmap& thumbnail);
    void changeState(const QString& key, const std::function<void(CFileBrowserThumbnailPixmap&)>& change);
    void emitPixmapLoaded(const QString& key);

    CFilesCollectionList& m_collection;
    ProcessingPermissions m_permissions;
    ItemRenderPair m_embedded;
    ItemRenderPair m_hiRes;
    /// Of items whose file was not there when it was last asked for.
    QSet<QString> m_missingKeys;
    /// Of items whose embedded preview was given up. A rendering would leave them blank for a second or so.
    QSet<QString> m_keysOwedPreview;
    CThumbnailAnimations m_animations;
    QTimer m_hiResPause;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(CThumbnailsManager::ProcessingPermissions)
Q_DECLARE_OPERATORS_FOR_FLAGS(CThumbnailsManager::StopFlags)
