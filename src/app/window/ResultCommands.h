#pragma once

#include "app/hosts/ExportToApplication.h"
#include "app/photos/FileItemTypes.h"

#include <QObject>

class CFileDataModelController;
class CProcessManager;
class GalleryFilter;
class ProcessingQueueModelController;
class QWidget;
class WindowPages;

/// What can be done with finished work: handing it to another application, and showing it in the photo viewer or in
/// the file manager. "The run" is the latest one, whatever has been selected since. GUI thread only.
class ResultCommands : public QObject
{
    Q_OBJECT

public:
    ResultCommands(QWidget& window, CFileDataModelController& lightbox, const ProcessingQueueModelController& queue,
                   WindowPages& pages, GalleryFilter& filter);

    /// The applications that were started with the results of the run, joined by commas. Empty when none was.
    QString applicationOfLastExport() const { return m_exportedTo; }
    /// The applications that the results of the run were to go to but that could not be started, joined by commas.
    QString applicationsThatFailedInLastExport() const { return m_failedToExportTo; }

    void showExportToDialog(const FileItemList& items);
    void showExportToDialogForRun();

    /// Clears the filter and compares the first result with its original. False when none could be shown, as when the
    /// results have been deleted or moved since the run.
    bool showOptimizationResultsPreviewAfterProcessing();
    /// Whether the photo viewer can show a result of the run: it shows photos of the lightbox only, which those of a
    /// run may have left while they waited in the queue.
    bool hasResultsToView() const;
    /// False when none of the run's results is on disk any more.
    bool showResultsInExplorerAfterOptimizing();
    /// For the selection. `method` tells the statistics how the user asked.
    void onOpenFilesInShell(const QString& method);

private:
    void onExportTo();
    FileItemList itemsOfRun() const;
    ProcessingStatus outcomeOf(const CAbstractFileItemPtr& item) const;
    bool isWrittenInRun(const CAbstractFileItemPtr& item) const;
    ExportToApplication::FilesToExport filesOfRun(const FileItemList& items) const;
    /// `counts` are the photos that the dialog counts as processed, and the others.
    void exportWithDialog(const FileItemList& items, const ExportToApplication::FilesToExport& files,
                          std::pair<int, int> counts);
    void showFilesInShell(const QStringList& paths, qint64 itemCount, int fileCount, const QString& method);

    QWidget& m_window;
    const CProcessManager& m_manager;
    CFileDataModelController& m_lightbox;
    const ProcessingQueueModelController& m_queue;
    WindowPages& m_pages;
    GalleryFilter& m_filter;
    QString m_exportedTo;
    QString m_failedToExportTo;
};
