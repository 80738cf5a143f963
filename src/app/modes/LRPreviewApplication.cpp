/*
 * Runs the main window on photographs sent by Lightroom and follows one batch to its end. The
 * command line fills m_batchFiles, which the window receives when it is created, so the options
 * have to be processed before that. The process button leads to doProcessWorkflow, which holds a
 * modal progress dialog open, collects the outputs through the manager's signals, writes the files
 * for Lightroom and returns the result that sets the exit code.
 */
#include "app/modes/LRPreviewApplication.h"

#include "app/config/ProcessingEstimationManager.h"
#include "app/hosts/ExportToLightroomHelperFunctions.h"
#include "app/modes/AuxiliaryProgressProcessingDialog.h"
#include "app/modes/BatchMessages.h"
#include "app/modes/CommandLine.h"
#include "app/modes/Startup.h"
#include "app/photos/AbstractFileItem.h"
#include "app/photos/FileItemUtils.h"
#include "app/processing/ProcessManager.h"
#include "app/window/QueueBrowserWindow.h"
#include "utils/core/Log.h"

#include <algorithm>
#include <utility>

using Dialog = CAuxiliaryProgressProcessingDialog;

namespace {

// The folder is asked for per image because it takes the source path as well as the config; the
// set keeps a shared folder once.
QSet<QString> outputDirsOf(const Batch& batch)
{
    QSet<QString> folders;
    for (const BatchImage& image : batch)
        folders.insert(image.config.getOutputDirPath(QFileInfo(image.sourcePath)));
    return folders;
}

ProcessingOptions slowestMethodOf(const Batch& batch)
{
    const auto methodOf = [](const BatchImage& image) { return image.config.processingType; };
    // Takes the greatest enumerator value, so it relies on ProcessingOptions ranking the methods
    // from fast to slow. The batch must not be empty: max_element would then return the end, which
    // is dereferenced here.
    return methodOf(*std::ranges::max_element(batch, {}, methodOf));
}

void connectRun(CProcessManager& manager, Dialog& dialog)
{
    QObject::connect(&manager, &IProcessManager::optimizingProgressChanged, &dialog,
                     [&dialog](qsizetype processedCount, qsizetype totalCount, double fraction, qsizetype failed) {
                         // The fraction becomes a percentage: 0.25 is passed on as 25.
                         dialog.setProgressValues(processedCount, totalCount, fraction * 100, failed);
                     });
    QObject::connect(&manager, &IProcessManager::optimizingError, &dialog, &Dialog::setImageError);
    QObject::connect(&manager, &IProcessManager::processingFinished, &dialog, &Dialog::accept);

    // The dialog outlives a run that had errors, and closing it then cancels nothing.
    const auto cancel = [&manager] {
        if (manager.isProcessingInprogress())
            manager.cancelOptimizing();
    };
    QObject::connect(&dialog, &Dialog::cancelClicked, &manager, cancel);
    QObject::connect(&dialog, &Dialog::forciblyClosed, &manager, cancel);
    QObject::connect(&dialog, &Dialog::pauseClicked, &manager, &IProcessManager::pauseOptimizing);
    QObject::connect(&dialog, &Dialog::resumeClicked, &manager, &IProcessManager::resumeOptimizing);
}

} // namespace

LRPreviewApplication::LRPreviewApplication(int& argc, char** argv)
    : CApplication(argc, argv, true)
{
    LOG_INFO("LRPreviewApplication::LRPreviewApplication");
}

QStringList LRPreviewApplication::styleSheetFiles() const
{
    return CApplication::styleSheetFiles() << ":/qss/ArvoAuxiliary.qss";
}

void LRPreviewApplication::processSpecificCmdLineOpts(const QCommandLineParser& parser)
{
    QList<ParseHelper::RejectedBatchEntry> rejected;
    CommandLine::BatchFiles batch = CommandLine::parseBatchFile(parser, &rejected);
    // The window opens all the same, without files.
    if (batch.problem)
        LOG_ERROR(batch.problem);
    m_batchFiles = std::move(batch.files);
    // The window's import names each of them among the files that it could not take in. It reads regular files only,
    // so none of them is opened.
    for (const ParseHelper::RejectedBatchEntry& entry : std::as_const(rejected))
        m_batchFiles.append(QFileInfo(entry.entry));
}

void LRPreviewApplication::ensureMainWindowCreated()
{
    // The guard also keeps the files from being added twice and the button from being connected
    // twice.
    if (mainWindow())
        return;
    CApplication::ensureMainWindowCreated();
    mainWindow()->addFiles(m_batchFiles);
    connect(mainWindow(), &CQueueBrowserWindow::processButtonClicked, this,
            [this](const ProcessingConfigForFiles& processingData) {
                // doProcessWorkflow blocks in the dialog's event loop, so exit() is reached only
                // after that dialog has closed.
                exit(doProcessWorkflow(processingData) ? ExitCode::Success : ExitCode::Failure);
            });
}

bool LRPreviewApplication::doProcessWorkflow(const ProcessingConfigForFiles& processingData)
{
    const Batch batch = toBatch(processingData);
    if (batch.empty()) {
        LOG_ERROR("No processing configs");
        return false;
    }
    CProcessManager& manager = CProcessManager::instance();
    // Nothing would ever close the dialog.
    ASSERT_X_RETURN_VALUE(manager.isProcessingInprogress(), false, "Processing has not started");

    // Declared before the dialog so as to outlive it: the lambda below writes here by reference,
    // and its connection ends when the dialog is destroyed.
    ExportToLightroomHelperFunctions::Results results;
    Dialog dialog(std::ssize(batch), CProcessingEstimationManager::calculateTotalTimeInSec(batch),
                  slowestMethodOf(batch));
    dialog.setOutputDirs(outputDirsOf(batch));
    connectRun(manager, dialog);
    connect(&manager, &IProcessManager::itemOptimizingSucceeded, &dialog, [&results](const CAbstractFileItemPtr& item) {
        // A source with two successful outputs gets one key with two paths; an image that never
        // succeeds leaves no entry.
        results[item->sourcePath()].append(item->attribute(faProcessedPath).toString());
    });
    dialog.exec();

    // The first image's config supplies the collection path and name for the whole batch.
    const ProcessingConfig& config = batch.front().config;
    // This also runs after a cancelled batch, with the outputs collected until then.
    ExportToLightroomHelperFunctions::createAuxiliaryExportFiles(config.collectionSetPath, config.collectionName,
                                                                 results);
    if (!manager.isCurrentCancelled() && !results.isEmpty())
        showLightroomFinalDialog(&dialog);
    // Only the failure count decides: a cancelled run with a count of 0 returns true.
    return manager.failedCount() == 0;
}
