#include "app/window/ResultCommands.h"

#include "app/browser/FileDataModelController.h"
#include "app/common/AppContext.h"
#include "app/hosts/ExportToApplicationDlg.h"
#include "app/hosts/LightroomPluginInstaller.h"
#include "app/online/TesmoMixpanelStatisticHandler.h"
#include "app/photos/FileDataModel.h"
#include "app/photos/FileItemUtils.h"
#include "app/processing/ProcessManager.h"
#include "app/queue/ProcessingQueueModelController.h"
#include "app/window/GalleryFilter.h"
#include "app/window/WindowPages.h"
#include "utils/core/ShellUtils.h"
#include "utils/widgets/MessageBox.h"

#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <functional>

namespace {

using StatusOf = std::function<ProcessingStatus(const CAbstractFileItemPtr&)>;

/// An output only for a photo that the export dialog counts as processed: one that a later run could not write keeps
/// the path of the earlier output, and the dialog tells the user that its original goes.
ExportToApplication::FilesToExport processedPathsBySource(const FileItemList& items, const StatusOf& statusOf)
{
    ExportToApplication::FilesToExport files;
    for (const CAbstractFileItemPtr& item : items)
        files[item->sourcePath()].append(statusOf(item) == psProcessed ? item->processedPath() : QString());
    return files;
}

/// Whether the record names an application to start; the "no export" choice is enabled with none.
bool namesApplication(const ExportToApplication::ExportData& data)
{
    return data.exportEnabled && !data.applicationPath.isEmpty();
}

QString nameOf(const ExportToApplication::ExportData& data)
{
    return data.applicationName.isEmpty() ? QFileInfo(data.applicationPath).fileName() : data.applicationName;
}

} // namespace

ResultCommands::ResultCommands(QWidget& window, CFileDataModelController& lightbox,
                               const ProcessingQueueModelController& queue, WindowPages& pages, GalleryFilter& filter)
    : m_window(window)
    , m_manager(CProcessManager::instance())
    , m_lightbox(lightbox)
    , m_queue(queue)
    , m_pages(pages)
    , m_filter(filter)
{
    // Not at the end of a queue that was never started, which leaves the results of the run before.
    connect(&m_manager, &IProcessManager::resultsReady, this, &ResultCommands::onExportTo);
}

/// A photo queued again while the run ended, as after a cancel, waits in the next run with what this one wrote of it.
ProcessingStatus ResultCommands::outcomeOf(const CAbstractFileItemPtr& item) const
{
    return m_queue.statusOutsideQueue(item);
}

/// A photo given up in the run keeps what an earlier run wrote for it, which is no result of this one.
bool ResultCommands::isWrittenInRun(const CAbstractFileItemPtr& item) const
{
    return item->isProcessedInThisRun() && outcomeOf(item) == psProcessed;
}

/// Each once, though it may have been queued several times.
FileItemList ResultCommands::itemsOfRun() const
{
    FileItemList items;
    QSet<QString> seen;
    for (const CAbstractFileItemPtr& item : m_manager.handledItems()) {
        if (!seen.contains(item->key()))
            items.append(item);
        seen.insert(item->key());
    }
    return items;
}

void ResultCommands::onExportTo()
{
    m_exportedTo.clear();
    m_failedToExportTo.clear();
    // A photo taken out of the queue in its work is not the cancel of the run.
    if (m_manager.outcome().cancelled)
        return;
    // The export of a selection hands over the original of a photo without result; here the user asked for results.
    // Batches queued into the run may each have chosen another application, or none.
    QList<std::pair<ExportToApplication::ExportData, FileItemList>> batches;
    for (const CAbstractFileItemPtr& item : itemsOfRun()) {
        if (!isWrittenInRun(item))
            continue;
        const ExportToApplication::ExportData data = m_queue.exportDataOf(item);
        const auto batch = std::ranges::find(batches, data, &decltype(batches)::value_type::first);
        (batch == batches.end() ? batches.emplace_back(data, FileItemList()) : *batch).second.append(item);
    }
    QStringList applications;
    QStringList failed;
    for (const auto& [data, written] : batches) {
        if (ExportToApplication::exportProcessedFiles(filesOfRun(written), data)) {
            if (!applications.contains(data.applicationName))
                applications.append(data.applicationName);
        } else if (namesApplication(data) && !failed.contains(nameOf(data))) {
            failed.append(nameOf(data));
        }
    }
    m_exportedTo = applications.join(", ");
    m_failedToExportTo = failed.join(", ");
}

/// Every format that the run wrote of each processed photo, where its item keeps the path of the last one. A photo
/// of which a format failed is not processed, and the export dialog says that its original goes.
ExportToApplication::FilesToExport ResultCommands::filesOfRun(const FileItemList& items) const
{
    ExportToApplication::FilesToExport files =
        processedPathsBySource(items, [this](const CAbstractFileItemPtr& item) { return outcomeOf(item); });
    for (const CAbstractFileItemPtr& item : items) {
        // The box may have been up for long: a format deleted or moved since is no file to hand over.
        QStringList written = m_manager.writtenOutputs().value(item->sourcePath());
        written.removeIf([](const QString& path) { return !QFileInfo::exists(path); });
        if (outcomeOf(item) == psProcessed && !written.isEmpty())
            files[item->sourcePath()] = written;
    }
    return files;
}

void ResultCommands::showExportToDialog(const FileItemList& items)
{
    exportWithDialog(items, processedPathsBySource(items, &CAbstractFileItem::processingStatus),
                     countProcessedItems(items));
}

void ResultCommands::showExportToDialogForRun()
{
    const FileItemList items = itemsOfRun();
    const auto processed =
        std::ranges::count_if(items, [this](const auto& item) { return outcomeOf(item) == psProcessed; });
    exportWithDialog(items, filesOfRun(items), {int(processed), int(items.size() - processed)});
}

void ResultCommands::exportWithDialog(const FileItemList& items, const ExportToApplication::FilesToExport& files,
                                      std::pair<int, int> counts)
{
    if (items.isEmpty())
        return;
    const auto [processed, unprocessed] = counts;
    ExportToApplicationDlg dialog(unprocessed, processed, &m_window);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (dialog.isLightroomClassicSelected())
        LightroomPluginInstaller::showLightroomPluginInstallerNotificationIfNeeded(&m_window);
    const ExportToApplication::ExportData data = dialog.exportData();
    // Nothing is lost: the files stay where they are. The box bears the warning sign, as what was asked failed.
    if (!ExportToApplication::exportProcessedFiles(files, data) && namesApplication(data)) {
        ARVO_Brisav4::CMessageBox::critical(&m_window, tr("%1 could not be started, so no photo was handed over to it. "
                                                          "Check that it is still installed, or choose another one.")
                                                           .arg(nameOf(data).toHtmlEscaped()));
    }
}

bool ResultCommands::showOptimizationResultsPreviewAfterProcessing()
{
    m_filter.clearFilter();
    for (const CAbstractFileItemPtr& item : itemsOfRun()) {
        if (isWrittenInRun(item)
            && m_pages.gotoPreview(m_lightbox.indexForItem(item), IPreviewInterface::ptProcessingResults, true))
            return true;
    }
    return false;
}

bool ResultCommands::hasResultsToView() const
{
    const CFileDataModel& photos = *m_lightbox.fileModel();
    return std::ranges::any_of(itemsOfRun(), [this, &photos](const CAbstractFileItemPtr& item) {
        return isWrittenInRun(item) && photos.indexByItem(item.data()).isValid();
    });
}

bool ResultCommands::showResultsInExplorerAfterOptimizing()
{
    // The lightbox hears of a file deleted behind the program a moment later.
    QStringList outputs;
    for (const CAbstractFileItemPtr& item : itemsOfRun()) {
        if (isWrittenInRun(item) && QFileInfo::exists(item->processedPath()))
            outputs.append(item->processedPath());
    }
    showFilesInShell(outputs, m_manager.totalCount(), int(m_manager.succeededCount()), "End of processing");
    return !outputs.isEmpty();
}

void ResultCommands::onOpenFilesInShell(const QString& method)
{
    ShellPathCounters counters;
    const QStringList paths = m_lightbox.shellPathsFromSelection(false, &counters);
    showFilesInShell(paths, counters.total, counters.found, method);
}

void ResultCommands::showFilesInShell(const QStringList& paths, qint64 itemCount, int fileCount, const QString& method)
{
    if (paths.isEmpty())
        return;
    OpenInShellInfo spread;
    selectFilesInShellEx(paths, &spread);

    if (auto* statistics = applicationService<TesmoMixpanelStatisticHandler>()) {
        statistics->sendViewInExplorer({
            .itemCount = itemCount,
            .viewableFileCount = fileCount,
            .differentFolders = spread.differentFolders,
            .differentDisks = spread.differentDisks,
            .parentFolderDepth = spread.parentFolderDepth,
            .activeView = m_pages.isModePreview() ? ActiveView::PhotoViewer : ActiveView::Lightbox,
            .method = method,
        });
    }
}
