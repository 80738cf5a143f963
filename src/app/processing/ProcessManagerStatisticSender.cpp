/*
 * Turns the state of a run and the shooting data of a file item into usage events for the
 * statistics handler. When there is no handler, nothing is sent, so callers need no check of their
 * own. The functions keep no state between calls: trigger, view and counts are derived anew from
 * the ProcessingRunState passed in, so its flags and counters must still be those of the run
 * concerned.
 */
#include "app/processing/ProcessManagerStatisticSender.h"

#include "app/common/AppContext.h"
#include "app/online/TesmoMixpanelStatisticHandler.h"
#include "app/photos/FileItemUtils.h"
#include "utils/core/Log.h"

namespace {

// A double, so that the division keeps fractions of a day: 43200 seconds give 0.5, where integers
// would give 0.
constexpr double kSecondsPerDay = 86400;

TesmoMixpanelStatisticHandler* statisticsHandler()
{
    return isMainWindowApplication() ? applicationService<TesmoMixpanelStatisticHandler>() : nullptr;
}

// The flags may be combined, so the order of the tests decides: the preview wins over the photo
// viewer, and a start with neither flag counts as the lightbox.
ActiveView activeViewOf(int actionFlags)
{
    if (actionFlags & StartOrigin::ProcessingPreview)
        return ActiveView::ProcessingPreview;
    return actionFlags & StartOrigin::PhotoViewer ? ActiveView::PhotoViewer : ActiveView::Lightbox;
}

// Quitting outranks a cancel. A run with failed items still ends as Done, as the failures are told
// by their count.
TriggerType endTriggerOf(const ProcessingRunState& run)
{
    if (run.appQuitting)
        return TriggerType::AppExit;
    return run.currentCancelled ? TriggerType::UserInterruption : TriggerType::Done;
}

} // namespace

void CProcessManagerStatisticSender::sendActionStarted(const ProcessingRunState& run, const FileItemList& queuedItems,
                                                       const ProcessingConfig& config)
{
    if (auto* const handler = statisticsHandler()) {
        const bool fromMenu = run.actionFlags & StartOrigin::ContextMenu;
        handler->sendActionStarted({.trigger = fromMenu ? TriggerType::ThumbMenu : TriggerType::Button,
                                    .counts = countItemsByKind(queuedItems),
                                    .activeView = activeViewOf(run.actionFlags)},
                                   config);
    }
}

void CProcessManagerStatisticSender::sendImageProcessingStatistics(const CAbstractFileItemPtr& item,
                                                                   const ProcessingConfig& config)
{
    // Both checks come before the handler is looked up, so they hold in applications that send
    // nothing too.
    ASSERT_X_RETURN(item);
    ASSERT_X_RETURN(item->isRawSource(), "something is wrong!!!");
    auto* const handler = statisticsHandler();
    if (!handler)
        return;
    // An invalid shooting date gives 0 days, since secsTo() answers 0 for it. The file size is
    // read from the disk now, and is 0 when no file exists at the processed path.
    handler->sendImageProcessed(
        {.daysSinceShot = item->shootDateTime().secsTo(QDateTime::currentDateTime()) / kSecondsPerDay,
         .iso = item->isoLevel(),
         .shutterSpeed = item->exposureTime(),
         .aperture = item->aperture(),
         .exposureCompensation = item->exposureBias(),
         .meteringMode = item->meteringMode(),
         .isRaw = true,
         .exposureProgram = item->exposureProgram(),
         .processingType = item->processingMethod().value_or(ProcessingOptions::Norv),
         .zoom = item->digitalZoom(),
         .outputFileSize = QFileInfo(item->attribute(faProcessedPath).toString()).size()},
        config);
}

void CProcessManagerStatisticSender::sendActionEnded(const ProcessingRunState& run, qsizetype remainingItems)
{
    // The wait handles user input, and a batch queued during it would be dropped with the run that is ending. So it is
    // kept for when the event could otherwise be lost.
    const bool programEnds = run.appQuitting || applicationKind() == ApplicationKind::LightroomPreview;
    if (auto* const handler = statisticsHandler()) {
        handler->sendActionEnded({.trigger = endTriggerOf(run),
                                  .doneCount = run.succeededCount,
                                  .errorCount = run.failedCount,
                                  .remainingCount = remainingItems,
                                  .waitForReply = programEnds});
    }
}

void CProcessManagerStatisticSender::sendImageImported(const ImageImportedStatistics& image)
{
    if (auto* const handler = statisticsHandler())
        handler->sendImageImported(image);
}

void CProcessManagerStatisticSender::sendSaverAbnormalTermination()
{
    if (auto* const handler = statisticsHandler())
        handler->sendSaverAbnormalTermination();
}
