/*
 * Takes a batch from the lightbox or the processing preview to a run that starts or waits. The
 * Process button leads through the settings and the output names into the process manager's queue;
 * a batch from the preview arrives with its settings made. Both then pass their export data on and
 * start or hold the batch, but not before a cancelled run that is still ending has ended. In the
 * Lightroom preview the tool bar stays unconnected and the batch is handed on by a signal.
 */
#include "app/window/ProcessingCommands.h"

#include "app/browser/LocalDriveController.h"
#include "app/common/AppContext.h"
#include "app/config/NamingBehaviorPrompt.h"
#include "app/config/ProcessingEstimationManager.h"
#include "app/config/XTransImagesMessageBox.h"
#include "app/panels/ProcessSettings.h"
#include "app/photos/FileItem.h"
#include "app/photos/FileItemUtils.h"
#include "app/photos/FilesCollectionList.h"
#include "app/processing/ProcessManager.h"
#include "app/queue/ProcessingQueueModelController.h"
#include "app/window/BottomToolBar.h"
#include "app/window/OpticsModulesChoice.h"
#include "app/window/QueueBrowserWindow.h"
#include "app/window/WindowPages.h"
#include "utils/core/BuildInfo.h"
#include "utils/core/Log.h"
#include "utils/core/ShellUtils.h"
#include "utils/widgets/MessageBox.h"

#include <algorithm>

using Selection = CFileDataSelectionInfoProvider;

namespace {

// The build version is appended where the question is asked, so an answer given in one version
// does not silence the question in another.
constexpr char kCancelAllQuestionKey[] = "cancelAllBatchesDontAskAgain";

Batch batchOf(const FileItemList& raws, const ProcessingConfig& config)
{
    ProcessingConfigForFiles files;
    for (const CAbstractFileItemPtr& raw : raws)
        files.emplace_back(raw, config);
    return toBatch(files);
}

bool isLightroomPreview()
{
    return applicationKind() == ApplicationKind::LightroomPreview;
}

} // namespace

ProcessingCommands::ProcessingCommands(BottomToolBar& bar, CLocalDriveController& lightbox,
                                       ProcessingQueueModelController& queue, WindowPages& pages,
                                       OpticsModulesChoice& optics)
    : m_window(bar.window())
    , m_manager(CProcessManager::instance())
    , m_bar(bar)
    , m_lightbox(lightbox)
    , m_queue(queue)
    , m_pages(pages)
    , m_optics(optics)
{
    connect(&pages, &WindowPages::batchQueued, this, &ProcessingCommands::onReturnToFBFromPreview);
    connectQueue();
    if (!isLightroomPreview())
        connectToolBar();
}

void ProcessingCommands::connectToolBar()
{
    m_bar.follow(m_manager);
    m_bar.setCancelCallback([this] { return confirmCancellation(); });
    connect(&m_bar, &BottomToolBar::processButtonClicked, this, &ProcessingCommands::onProcessButtonClicked);
    connect(&m_bar, &BottomToolBar::processWithPreviewButtonClicked, &m_pages, &WindowPages::showProcessingPreview);
    connect(&m_bar, &BottomToolBar::showProcessingQueue, &m_pages, &WindowPages::onShowProcessingQueue);
    connect(&m_bar, &BottomToolBar::cancelOptimizing, &m_manager, &CProcessManager::cancelOptimizing);
    connect(&m_bar, &BottomToolBar::pauseOptimizing, &m_manager, &CProcessManager::pauseOptimizing);
    connect(&m_bar, &BottomToolBar::pauseOptimizing, &m_queue, &ProcessingQueueModelController::pauseTriggered);
    // Slots run in the order in which they were connected: the manager has dealt with the resume
    // before onResumeOptimizing() asks it whether a run is in progress.
    connect(&m_bar, &BottomToolBar::resumeOptimizing, &m_manager, &CProcessManager::resumeOptimizing);
    connect(&m_bar, &BottomToolBar::resumeOptimizing, this, &ProcessingCommands::onResumeOptimizing);
}

void ProcessingCommands::connectQueue()
{
    using Queue = ProcessingQueueModelController;

    m_queue.setCancelCallback([this] {
        const bool confirmed = confirmCancellation();
        // Queued, so that it comes after the removal that is being confirmed.
        QMetaObject::invokeMethod(this, &ProcessingCommands::endWaitingBatchIfEmpty, Qt::QueuedConnection);
        return confirmed;
    });
    connect(&m_lightbox, &CLocalDriveController::dataModelChanged, &m_queue, &Queue::dataModelChanged);
    connect(&m_queue, &Queue::cancelCurrentProcessingItem, &m_manager, &CProcessManager::cancelCurrentOptimizing);
    connect(&m_queue, &Queue::openInFolderRequest, this, [](const QStringList& paths) {
        if (!paths.isEmpty())
            selectFilesInShellEx(paths);
    });
}

// The Process command

void ProcessingCommands::onProcessButtonClicked()
{
    doLocalDriveOperation(StartOrigin::Button, Selection::selectionInfo(&m_lightbox, Selection::kProcessingRequest));
}

void ProcessingCommands::doLocalDriveOperation(int origin, const SelectionInfo& selection)
{
    const FileItemList raws = selection.value(Selection::eitProcessable).items;
    // The steps below take the first photo and the first batch entry, so an empty list must not
    // get past here.
    ASSERT_X_RETURN(!raws.isEmpty(), "Raws amount should greater than zero!");

    // Both questions come before the first change, so giving up at either leaves the queue, the
    // selection and the viewer as they were.
    const std::optional<Choices> choices = askForSettings(raws);
    if (!choices)
        return;
    Batch batch = batchOf(raws, choices->config);
    const std::optional<OutputNames> names =
        FileNaming::chooseOutputNames(m_window, batch, m_manager.queuedOutputPaths());
    if (!names)
        return;

    m_lightbox.deselectItems(selection.value(Selection::eitNotProcessable).items);
    // Read before the viewer is closed, as the answer depends on its being open. A click on the
    // button with the viewer open gives Button and PhotoViewer combined; without the viewer it
    // stays Button.
    origin |= viewerOrigin();
    m_pages.closeViewer();
    // The batch's configuration carries the answer about existing outputs.
    m_manager.appendItemsToQueue(raws, batch.front().config, *names);
    // The photos are queued already; only the export data, the progress and the start wait. The
    // lambda may run after this method has returned, so it holds copies, and the time is estimated
    // now.
    whenCancelledRunHasEnded([this, raws, exportData = choices->exportData, processNow = choices->processNow, origin,
                              seconds = CProcessingEstimationManager::calculateTotalTimeInSec(batch)] {
        m_queue.setExportData(exportData, raws);
        m_bar.setProgressData(raws.size(), seconds);
        startOrHold(processNow, origin);
    });
}

/// The dialog comes back after a visit to the optics modules, and when the user turns down a replacement method.
std::optional<ProcessingCommands::Choices> ProcessingCommands::askForSettings(const FileItemList& raws)
{
    std::vector<qreal> megapixels;
    for (const CAbstractFileItemPtr& raw : raws)
        megapixels.push_back(raw->megapixels());
    ProcessingFlags flags;
    flags.setFlag(QmNotSupported, !std::ranges::all_of(raws, [](const auto& raw) { return raw->supportsNeoKlarQM(); }));

    for (;;) {
        ProcessSettings dialog(megapixels, m_optics.modulesState(), flags, raws.first()->sourcePath(), m_window);
        dialog.setProcessingRun(&m_manager);
        bool wantsModules = false;
        connect(&dialog, &ProcessSettings::signalRequestModulesManager, &dialog, [&] { wantsModules = true; });

        const bool accepted = dialog.exec() == QDialog::Accepted;
        // Looked at first: after a request for the modules neither result of the dialog counts.
        // The next round builds a new dialog, which gets the modules state as that visit left it.
        if (wantsModules)
            m_optics.displayCAFModulesPopUp(true);
        else if (!accepted)
            return std::nullopt;
        else if (confirmMethod(raws, dialog.processingType()))
            return Choices{dialog.processingConfig(), dialog.exportData(), dialog.isProcessNow()};
    }
}

// With five photos of which two do not support the method, the box gets those two file names and
// the total of five. A no sends askForSettings() round again.
bool ProcessingCommands::confirmMethod(const FileItemList& raws, ProcessingOptions method)
{
    QStringList unsupported;
    for (const CAbstractFileItemPtr& raw : raws) {
        if (!raw->supportsDenoisingMethod(method))
            unsupported.append(QFileInfo(raw->sourcePath()).fileName());
    }
    return XTransImagesMessageBox::confirm(unsupported, raws.size(), method, m_window);
}

void ProcessingCommands::onReturnToFBFromPreview(bool startNow, const ProcessingConfigForFiles& files,
                                                 const ExportToApplication::ExportData& exportData)
{
    FileItemList batch;
    for (const auto& [item, config] : files)
        batch.append(item);
    // No bar is set and no batch is held here: without startNow, or with a run in progress, only
    // the export data is passed on. The signal does not wait for a cancelled run to end, so it may
    // come before the start.
    if (isLightroomPreview()) {
        whenCancelledRunHasEnded([this, startNow, batch, exportData] {
            m_queue.setExportData(exportData, batch);
            if (startNow && !m_manager.isProcessingInprogress())
                start(StartOrigin::ProcessingPreview);
        });
        emit batchHandedToApplication(files);
        return;
    }
    m_pages.showBrowserPage();
    whenCancelledRunHasEnded([this, startNow, batch, exportData,
                              seconds = CProcessingEstimationManager::calculateTotalTimeInSec(toBatch(files))] {
        m_queue.setExportData(exportData, batch);
        m_bar.setProgressData(batch.size(), seconds);
        startOrHold(startNow, StartOrigin::ProcessingPreview);
    });
}

// The run

/// A cancelled run may wait a moment more to hear what its saver wrote. A batch queued meanwhile is no part of it: what
/// tells of the batch, and starts it, waits for that run's end.
void ProcessingCommands::whenCancelledRunHasEnded(std::function<void()> then)
{
    // Calls at once or, while a cancelled run is ending, a single time at its end. Batches queued
    // during the same wait are called in their order, so a later one has to check again whether a
    // run is in progress, as startOrHold() does.
    if (!m_manager.isEndingCancelledRun())
        return then();
    connect(&m_manager, &CProcessManager::processingFinished, this, std::move(then), Qt::SingleShotConnection);
}

int ProcessingCommands::viewerOrigin() const
{
    return m_pages.isModePreview() ? StartOrigin::PhotoViewer : StartOrigin::Button;
}

void ProcessingCommands::startOrHold(bool startNow, int origin)
{
    // A run in progress keeps its state whatever startNow says: there is nothing to start, and
    // showing the bar as paused would be wrong.
    if (m_manager.isProcessingInprogress())
        return;
    if (startNow)
        return start(origin);
    // A batch that waits to be started is paused, in the queue as on the bar.
    m_bar.setStatus(BottomToolBar::Paused);
    emit m_queue.pauseTriggered();
}

void ProcessingCommands::start(int origin)
{
    m_manager.startProcessing(origin);
    emit runStarted();
}

void ProcessingCommands::onResumeOptimizing()
{
    // Resume can mean two things: a paused run goes on, while a batch that was held back has no
    // run yet and gets its first start here.
    if (m_manager.isProcessingInprogress())
        emit m_queue.resumeTriggered();
    else
        start(viewerOrigin());
}

bool ProcessingCommands::confirmCancellation()
{
    // The bar and the queue share this question and its key, so "don't ask again" ticked in one
    // place holds for the other. tr() is called on the window class because translations are
    // looked up by class.
    return ARVO_Brisav4::CMessageBox::showMessageBoxWithDontShowCheckbox(
        m_window, CQueueBrowserWindow::tr("Are you sure you want to proceed? This action cannot be undone."), {},
        kCancelAllQuestionKey + BuildInfo::version(), true);
}

// A run notices that its queue is empty. A batch that waits to be started would stay "paused" for ever.
void ProcessingCommands::endWaitingBatchIfEmpty()
{
    // With two photos waiting, removing one leaves a count of 1 and nothing happens; removing the
    // other brings it to 0, and the bar is asked to cancel.
    if (!m_manager.isProcessingInprogress() && m_manager.remainingItemsCount() == 0)
        m_bar.requestCancel();
}
