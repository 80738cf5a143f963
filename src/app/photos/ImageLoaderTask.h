#pragma once

#include "app/photos/AbstractFileItem.h"
#include "app/photos/ImageLoaderResult.h"
#include "utils/tasks/ArvoImageLoaderTask.h"

struct CachedImageInfo;

/// Gets the thumbnail of one item: from the disk cache if that has one good enough, otherwise from the engine and
/// into the cache. It runs and emits on the pool's worker thread, and falls silent once its item is gone.
///
/// Its name is the item's key, so it replaces any task of the item that still waits.
class CImageLoaderTask : public CArvoImageLoaderTask
{
    Q_OBJECT

public:
    explicit CImageLoaderTask(const CAbstractFileItemPtr& item);

    void run(CProcessEngineJob& job, Arvo::Progress& progress) override;
    /// The receiver is a CThumbnailsManager.
    void connectSignalsToReceiver(QObject* receiver) override;

signals:
    void imageLoadFatalError(const QFileInfo& file, const QString& error, const QString& key);
    void loadingCancelled(const QFileInfo& file, const QString& key);
    void exifImageLoaded(const CImageLoaderResult& info);
    void hiResImageLoaded(const CImageLoaderResult& info);

protected:
    virtual bool acceptsLowRes() const = 0;

    QFileInfo fileToLoad() const override { return m_file; }
    ArvoImageLoadOptions loadOptions(Arvo::FileFormat format) const override;
    bool canNotifyAboutStartFinish() const override { return false; }
    void failedResult(bool cancelled, int code) override;
    void loadingFatalError(const QFileInfo& file, bool unreadable, const QString& message) override;

    void deliver(const QImage& image, const CachedImageInfo& info);
    void storeToDiskCache(const QImage& image, const CachedImageInfo& info);

private:
    bool loadFromDiskCache();
    QFileInfo fileForOtherThreads() const;
    void setItemAttribute(FileItemAttribute id, const QVariant& value);

    const QWeakPointer<CAbstractFileItem> m_item;
    /// Chosen once when the run begins, so that a picture is never filed under an output that arrived meanwhile.
    QFileInfo m_file;
};

/// Takes the preview that the file embeds. For a file that has none it delivers a null picture.
class CExifImageLoaderTask : public CImageLoaderTask
{
public:
    using CImageLoaderTask::CImageLoaderTask;

    int priority() const override { return 900; }

protected:
    bool acceptsLowRes() const override { return true; }
    ArvoImageLoader imageLoaderKind() const override { return ArvoImageLoader::Small; }
    Arvo::Dictionary enableDefaultCorrections(const Arvo::Dictionary& parameters) const override;
    void sendResult(const PixelDataPtr& pixels, const QSize& size) override;
    void loadingFatalError(const QFileInfo& file, bool unreadable, const QString& message) override;
};

/// Develops the file, without corrections, to the size that the disk cache keeps.
class CHiResImageLoaderTask : public CImageLoaderTask
{
public:
    using CImageLoaderTask::CImageLoaderTask;

    int priority() const override { return 905; }

protected:
    bool acceptsLowRes() const override { return false; }
    ArvoImageLoader imageLoaderKind() const override { return ArvoImageLoader::HiRes; }
    Arvo::Dictionary getDictionaryParameters() const override;
    Arvo::Dictionary enableDefaultCorrections(const Arvo::Dictionary& parameters) const override;
    int runOnTarget(Arvo::Target& target, Arvo::Progress& progress) override;
    void sendResult(const PixelDataPtr& pixels, const QSize& size) override;
};
