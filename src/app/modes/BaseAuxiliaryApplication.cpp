/*
 * Runs one batch of photographs from the command line to the exit code, without a main window. The
 * command line is parsed inside the base class's initialize(), which fills m_inputFiles and sets
 * m_optionsAccepted; initialize() here then either refuses the start or queues doProcessWorkflow()
 * for the event loop. The workflow filters the files, collects modules and configuration, and
 * hands over to startOptimizationOf(), which keeps the operator and the progress dialog on its
 * stack while the dialog's exec() blocks. What ended the batch is passed through m_endTrigger to
 * concludeRun().
 */
#include "app/modes/BaseAuxiliaryApplication.h"

#include "app/common/FileExtensions.h"
#include "app/config/NamingBehaviorPrompt.h"
#include "app/config/ProcessingEstimationManager.h"
#include "app/modes/AuxiliaryProgressProcessingDialog.h"
#include "app/modes/BatchMessages.h"
#include "app/modes/CommandLine.h"
#include "app/modes/QuestionLogger.h"
#include "app/modes/Startup.h"
#include "app/online/TesmoMixpanelStatisticHandler.h"
#include "app/optics/CafDialog.h"
#include "utils/core/Log.h"
#include "utils/correction/ArvoImageWrapper.h"

#include <arvo/Image.h>

#include <QMessageBox>
#include <QScopeGuard>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>
#include <utility>

using namespace ARVO_Brisav4;
using namespace std::chrono_literals;

namespace {

constexpr char kGraphicQueueEngineOption[] = "WinMLUseGraphicQueue";
// The text in announceCrashTest() names the same number of seconds, so the two have to be changed
// together.
constexpr auto kCrashTestDelay = 5s;

} // namespace

// The engine option is added here because the base class's initialize() hands the collected
// options to the engine. Closing the last window must not quit, as question boxes and the progress
// dialog come and go before the workflow calls exit() itself.
CBaseAuxiliaryApplication::CBaseAuxiliaryApplication(ApplicationKind kind, int& argc, char** argv)
    : CBaseTesmoApplication(kind, argc, argv)
{
    addEngineOption(kGraphicQueueEngineOption);
    setQuitOnLastWindowClosed(false);
    installEventFilter(new QuestionLogger(this));
}

CBaseAuxiliaryApplication::Status CBaseAuxiliaryApplication::initialize(const std::string& instanceName)
{
    const Status status = CBaseTesmoApplication::initialize(instanceName);
    if (status == Status::Failed || !m_optionsAccepted) {
        // The starts of this mode that were handed over to this process, and those that come while the box is up, are
        // told that they were not taken, which they would otherwise never learn.
        startDeliveringMessages();
        showLaunchFailure(errorText());
        return Status::Failed;
    }
    // Queued, because exit() has no effect until the event loop runs. A quit signal that arrives
    // before the loop starts therefore ends the program without beginning the batch.
    if (!QMetaObject::invokeMethod(
            this, [this] { exit(doProcessWorkflow() ? ExitCode::Success : ExitCode::Failure); },
            Qt::QueuedConnection)) {
        LOG_ERROR("Could not launch doProcessWorkflow");
        return Status::Failed;
    }
    return status;
}

QStringList CBaseAuxiliaryApplication::styleSheetFiles() const
{
    return CBaseTesmoApplication::styleSheetFiles() << ":/qss/ArvoAuxiliary.qss";
}

// Each early return leaves m_optionsAccepted false, which initialize() later turns into a refusal
// with errorText(). The files are stored before the mode's own options are read.
void CBaseAuxiliaryApplication::processSpecificCmdLineOpts(const QCommandLineParser& parser)
{
    CommandLine::BatchFiles batch = CommandLine::parseBatchFile(parser, &m_rejectedEntries);
    if (batch.problem) {
        LOG_ERROR(batch.problem);
        return;
    }
    m_inputFiles = std::move(batch.files);
    if (!processSpecificCustomCmdLineOptions(parser)) {
        LOG_ERROR("Could not processSpecificCustomCmdLineOptions");
        return;
    }
    // front() needs at least one file, so a list accepted without a problem must not be empty.
    // With another extension m_preparedPath stays empty and onThreadsStarted() decodes nothing.
    if (const QFileInfo& first = m_inputFiles.front(); isSupportedExtension(first))
        m_preparedPath = first.absoluteFilePath();
    if (CommandLine::isCrashTestRequested(parser))
        announceCrashTest();
    m_optionsAccepted = true;
}

// The first photograph's pixels are decoded while the rest of the start goes on.
void CBaseAuxiliaryApplication::onThreadsStarted()
{
    if (m_optionsAccepted && !m_preparedPath.isEmpty())
        Arvo::PrepareFullImage(m_preparedPath.toStdString());
}

void CBaseAuxiliaryApplication::announceCrashTest()
{
    QMessageBox::warning(nullptr, "Information", "Application will crash in 5 sec!!!", QMessageBox::Close);
    // The delay begins when the box is closed, since warning() blocks until then. The timer needs
    // a running event loop, so the abort may come later than the delay, in the middle of whatever
    // runs by then.
    QTimer::singleShot(kCrashTestDelay, this, [] { std::abort(); });
}

void CBaseAuxiliaryApplication::onActivateUiMessageReceived(const QString&)
{
    // The batch is not interrupted by another start: its message is ignored apart from this
    // notice, which needs an open modal window to belong to.
    if (QWidget* const window = activeModalWidget())
        showBusyNotice(window);
}

CBaseAuxiliaryApplication::ModuleSelection CBaseAuxiliaryApplication::selectModules(const ImageList& images)
{
    const auto [state, paths] = CCafDialog::selectAndApplyCafs(nullptr, images, CCafDialog::StayOnTop);
    return {state, paths};
}

bool CBaseAuxiliaryApplication::doProcessWorkflow()
{
    // Named and counted in the box of the files that cannot be imported: a list that leaves nothing to process has no
    // run to report them.
    QStringList entries;
    for (const ParseHelper::RejectedBatchEntry& rejected : std::as_const(m_rejectedEntries))
        entries.append(rejected.entry);
    // Each once, as the files are.
    entries.removeDuplicates();
    QFileInfoList unlisted;
    for (const QString& entry : std::as_const(entries))
        unlisted.append(QFileInfo(entry));
    // The batch has loaded its first photograph by the end, or never will.
    const auto discardPrepared = qScopeGuard([] { Arvo::DiscardPreparedImage(); });
    ImageList images = BatchImages::filterSupportedFiles(m_inputFiles, unlisted);
    // The filter may have dropped the file that was decoded ahead, and then another photograph
    // comes first. The pixels are given up at once instead of being held until the guard runs at
    // the end.
    if (images.isEmpty() || images.front()->sourcePath() != m_preparedPath)
        Arvo::DiscardPreparedImage();
    if (images.isEmpty())
        return false;
    ModuleSelection modules = selectModules(images);

    std::vector<double> megapixels;
    // A photograph without metadata is left out of the estimate only: it stays in images and goes
    // into the batch. The workflow ends here if none has metadata.
    for (const auto& image : std::as_const(images)) {
        if (image->metadata())
            megapixels.push_back(BatchImages::megapixelsOf(*image));
        else
            LOG_ERROR("No metadata in file: ", image->sourcePath());
    }
    if (megapixels.empty())
        return false;
    const std::optional<ProcessingConfig> config = processingConfigFor(megapixels, modules, images);
    if (!config)
        return false;

    // The sum starts from a double zero, so fractions are kept: 24.2 and 45.5 megapixels give
    // 69.7. The resulting time is rounded to whole seconds below.
    const double estimate = CProcessingEstimationManager::calculateAvgTimeInSecForMpx(
        std::reduce(megapixels.begin(), megapixels.end()), config->processingType, config->outputFormats);
    return startOptimizationOf(std::move(images), std::round(estimate), modules, *config);
}

bool CBaseAuxiliaryApplication::startOptimizationOf(ImageList images, double estimatedSeconds,
                                                    const ModuleSelection& modules, ProcessingConfig config)
{
    // Closing the optics-module question goes on without modules; a quit that closed it ends the batch.
    if (isQuitting()) {
        LOG_INFO("The batch was not begun: the program is quitting");
        return false;
    }
    Batch batch = BatchImages::toBatch(images, config);
    const std::optional<OutputNames> names = FileNaming::chooseOutputNames(nullptr, batch);
    if (!names)
        return false;
    // Taken from the batch after the names are chosen, so that the statistics, the operator and
    // the dialog work with the behavior the batch holds by then.
    config.namingConfig.behavior = batch.front().config.namingConfig.behavior;

    // From here on no return comes before concludeRun(), so a start that is reported also gets its
    // end reported.
    statisticsHandler()->sendActionStarted({.counts = {.itemCount = images.size(), .rawCount = images.size()}}, config);
    // Declared before the dialog and so destroyed after it: the dialog's connections refer to the
    // operator.
    CAuxiliaryOptimizationOperator run(images, config, modules.paths, *names);
    CAuxiliaryProgressProcessingDialog dialog(images.size(), estimatedSeconds, config.processingType);
    dialog.setOutputDirs(run.outputDirs());
    connectRun(run, dialog, config);
    // Drops this function's own list before the long exec(); its size has been read above.
    images.clear();
    dialog.exec();

    concludeRun(run, config);
    if (!run.stopped() && run.succeededCount() > 0)
        showFinalDialog(&dialog);
    // One output that did not fail is enough: 9 failures of 10 give true, 10 of 10 give false. A
    // batch stopped before its first failure also counts as true.
    return run.failedCount() < run.totalCount();
}

void CBaseAuxiliaryApplication::connectRun(CAuxiliaryOptimizationOperator& run,
                                           CAuxiliaryProgressProcessingDialog& dialog, const ProcessingConfig& config)
{
    using Run = CAuxiliaryOptimizationOperator;
    using Dialog = CAuxiliaryProgressProcessingDialog;

    dialog.follow(run);
    connect(&run, &Run::optimizationError, &dialog, &Dialog::setImageError);
    connect(&run, &Run::finished, &dialog, &Dialog::accept);
    connect(&run, &Run::optimizationSucceed, this, [this, config](const CAuxiliaryOptimizationOperatorData& data) {
        statisticsHandler()->sendImageProcessed(data.image, config);
    });

    // Builds a slot that notes the reason before it stops the run. Without such a call
    // m_endTrigger keeps its initial Done; if the user cancels and then closes the dialog, the
    // later AppExit replaces UserInterruption.
    const auto stopAs = [this, &run](TriggerType trigger) {
        return [this, &run, trigger] {
            m_endTrigger = trigger;
            run.stop();
        };
    };
    connect(&dialog, &Dialog::cancelClicked, &run, stopAs(TriggerType::UserInterruption));
    connect(&dialog, &Dialog::forciblyClosed, &run, stopAs(TriggerType::AppExit));
    connect(&dialog, &Dialog::pauseClicked, &run, &Run::pause);
    connect(&dialog, &Dialog::resumeClicked, &run, &Run::resume);
}

void CBaseAuxiliaryApplication::concludeRun(const CAuxiliaryOptimizationOperator& run, const ProcessingConfig& config)
{
    if (run.stopped())
        LOG_INFO("The batch was stopped: ", run.succeededCount(), " of ", run.totalCount(), " outputs written, ",
                 run.failedCount(), " failed");
    run.storeProcessingTimeStatistics(config.processingType, config.outputFormats);
    // Outputs neither written nor failed are reported as remaining: 10 in all with 6 written and 1
    // failed leave 3. The reply is waited for because the process exits soon after the workflow
    // returns.
    statisticsHandler()->sendActionEnded({.trigger = m_endTrigger,
                                          .doneCount = run.succeededCount(),
                                          .errorCount = run.failedCount(),
                                          .remainingCount = run.totalCount() - run.succeededCount() - run.failedCount(),
                                          .waitForReply = true});
    exportResults(run.processedFiles());
    onProcessingDone(run.processedFiles(), config.collectionSetPath, config.collectionName);
}
