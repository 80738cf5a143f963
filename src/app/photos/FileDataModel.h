#pragma once

#include "app/photos/FileDataModelRoles.h"
#include "app/photos/FilesCollectionList.h"
#include "app/photos/FilesScanner.h"
#include "app/photos/ThumbnailsManager.h"
#include "utils/platform/WatchProbe.h"

#include <QAbstractListModel>
#include <QElapsedTimer>
#include <QFileSystemWatcher>
#include <QTimer>

#include <memory>

/// One row for each item of a file collection, raws and outputs alike, in the order they came. While a scan runs, new
/// rows arrive in batches. The rows follow what other programs do to their files: an output that is deleted, renamed or
/// written over leaves, one written over comes back where it is still its photo's, and a raw that another file has
/// replaced is read again; changes to items in work wait for the end of their work. GUI thread only.
class CFileDataModel : public QAbstractListModel
{
    Q_OBJECT

public:
    /// Becomes the provider's parent.
    explicit CFileDataModel(CFileItemAttributesProvider* provider, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    /// Asking for Qt::DecorationRole requests the thumbnail, so ask only for rows on screen.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    /// Takes ThumbnailAnimationEnabledRole only. No readable value changes, so it answers false.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool removeRows(int row, int count, const QModelIndex& parent = {}) override;

    // Invalid for an item that has no row.
    QModelIndex indexBySourcePath(const QFileInfo& file) const;
    QModelIndex indexByKey(const QString& key) const;
    QModelIndex indexByItem(const CAbstractFileItem* item) const;
    void emitDataChanged(int row, const QList<int>& roles);

    void addFilesSource(std::unique_ptr<IFilesSource> source);
    /// From scanningWasStarted() to scanningWasFinished().
    bool isScanning() const { return m_scanning; }
    void setScanPriorityBoost(bool boost);
    /// Keeps what has been found; scanningWasFinished() is emitted before this returns.
    void stopScanning();

    CThumbnailsManager::ProcessingPermissions thumbnailProcessingPermissions() const;
    bool setThumbnailProcessingPermissions(CThumbnailsManager::ProcessingPermissions permissions,
                                           bool stopRunning = false);

    CFilesCollectionList& filesCollection() { return m_collection; }
    const CFilesCollectionList& filesCollection() const { return m_collection; }

signals:
    void scanningWasStarted();
    /// Every item of the scan has its row by now.
    void scanningWasFinished();
    void thumbnailProcessingPermissionsHasChanged();
    /// A row's file has a new name, given as it was to renameEntryBySourcePath().
    void entryRenamed(const QString& oldName, const QString& newName);
    /// Items whose files others have replaced are about to leave, with their rows. Their successors, read from the new
    /// files, have rows by entriesReplaced(), where a file that could not be read has none.
    void entriesAboutToBeReplaced(const QList<CFileItemPtr>& items);
    void entriesReplaced(const QList<CFileItemPtr>& items);

public slots:
    // Remove the items linked with them too. False when one was not there.
    bool removeEntryBySourcePath(const QFileInfo& file, bool eraseFromDiskCache);
    bool removeEntriesBySourcePath(const QFileInfoList& files, bool eraseFromDiskCache);
    /// To be called once the file has its new name on disk. The disk cache forgets what it held under either name, and
    /// a row that had the new name, whose file is gone, leaves.
    bool renameEntryBySourcePath(const QString& oldName, const QString& newName);
    /// Stops a scan first. False when there was no row.
    bool clear();
    void clearAndStopAllThumbnailRequests(bool waitUntilStopped = false);

private:
    void doInitialSignalSlotConnections();
    bool clearItems();
    void onEnumerationWasStarted();
    void onEnumerationWasFinished();
    void refreshNewReceivedData();
    void onItemAttributeChanged(int row, int attribute);
    void onBeginRemoveItems(int first, int last, bool eraseFromDiskCache);

    // In FileDataModelDiskChanges.cpp.
    void watchFilesOf(const QList<CFileItemPtr>& items);
    /// Answers those that are there but could not be watched. Once the system has refused watches, it is asked first.
    QStringList watchPaths(const QStringList& paths, bool watchesRanOut);
    /// What could not be watched is tried again after a scan, after changes on disk and from time to time.
    void watchWhatCouldNotBeWatched();
    void startWatchingAfresh();
    void onDiskChanged(const QString& path, const QString& folder);
    void onProcessingStatusChanged(const CAbstractFileItem& item);
    void takeInDiskChanges();

    // Each of these three uses those before it.
    CFilesCollectionList m_collection;
    mutable CThumbnailsManager m_thumbnails;
    CFilesScanner m_scanner;

    bool m_scanning = false;
    QTimer m_refreshTimer;
    QElapsedTimer m_scanStopwatch;

    std::unique_ptr<QFileSystemWatcher> m_diskWatcher;
    std::unique_ptr<Platform::WatchProbe> m_watchProbe;
    QSet<QString> m_watchedPaths;
    /// Those that were there but could not be watched, and are not among the watched ones.
    QSet<QString> m_unwatchedPaths;
    QTimer m_watchRetryTimer;
    QSet<QString> m_changedFolders;
    /// The folders of changes to items in work, taken in once a run lets go of its items.
    QSet<QString> m_changesLeftToRuns;
    /// Gathers the changes of a save or a copy, which come one file at a time.
    QTimer m_diskChangeTimer;
};
