#pragma once

#include "app/browser/FileDataModelController.h"

/// The lightbox of the main window: takes files from the user, selects them once they are scanned and reports those
/// that were refused. GUI thread only.
class CLocalDriveController : public CFileDataModelController
{
    Q_OBJECT

public:
    /// A parent that is a widget becomes the parent of the error box.
    explicit CLocalDriveController(IProcessingRun* processManager, QObject* parent = nullptr);

    void addFiles(const QFileInfoList& files);
    /// The same for files that the user chose or dropped, which can cause sigFilteredFilesImported(). `undecodable`
    /// are names, as shownFileName() has them, of files that were left out for them, which the error box tells too.
    void addFilesByUser(const QFileInfoList& files, const QStringList& undecodable = {});

    bool canRemoveItem(const CAbstractFileItemPtr& item) const override;
    /// A photo that the user takes away before its import is reported was not refused, and is not named so.
    void removeItems(FileItemList items) override;

    /// The first that exists of the preferred folder, the last one used and the picture folders; else empty.
    static QString startFolderForDialog(const QString& preferredStartFolder);

signals:
    /// The filter hides some of the photos that the user has just added.
    void sigFilteredFilesImported();
    void galleryIsCleared();
    void fileImportingFinished(size_t addedFilesCount);
    void fileProcessStatusChanged();
    /// The keys of the items that changed. No roles stands for all.
    void dataModelChanged(const QStringList& keys, const QList<int>& roles);

public slots:
    void onAddForderWithAllFilesRequest(const QString& preferredStartFolder = {});
    void onAddFilesRequest(const QString& preferredStartFolder = {});
    /// Empties the lightbox and forgets the files that are still being added.
    void onClearRequest();

protected slots:
    void onModelScaningStarted() override;
    void onModelScaningFinished() override;

private:
    struct ImportResult
    {
        FileItemList accepted;
        /// What a filter must show for all the accepted ones to be seen.
        QueueBrowser::FilterTypes categories;
        QFileInfoList ignored;
    };

    void addChosenPaths(const QFileInfoList& files, const QStringList& undecodable = {});
    void clearModelData();
    /// Selects the files that became photos, drops the rest and tells the statistics of each.
    ImportResult takeInFiles(const QFileInfoList& files);
    void showIgnoredFiles(qsizetype offeredCount, const QFileInfoList& files, const QStringList& undecodable);
    /// Tells of the names left out when no scan is to end and tell of them.
    void reportUndecodableUnlessScanning();
    void onModelDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles);

    /// Handed to the scanner since the last scan ended.
    QFileInfoList m_addedFiles;
    QStringList m_undecodable;
    bool m_addedByUser = false;
};
