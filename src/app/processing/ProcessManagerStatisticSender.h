#pragma once

#include "app/online/UsageRecords.h"
#include "app/processing/ProcessingRunState.h"

struct ProcessingConfig;

/// The usage events of processing. Only an application with the main window and a handler sends them. GUI thread only.
class CProcessManagerStatisticSender
{
public:
    CProcessManagerStatisticSender() = delete;

    /// `config` is that of the first of the queued items.
    static void sendActionStarted(const ProcessingRunState& run, const FileItemList& queuedItems,
                                  const ProcessingConfig& config);
    /// For the output that the item got last.
    static void sendImageProcessingStatistics(const CAbstractFileItemPtr& item, const ProcessingConfig& config);
    /// Waits for the reply when the program is about to end.
    static void sendActionEnded(const ProcessingRunState& run, qsizetype remainingItems);
    static void sendImageImported(const ImageImportedStatistics& image);
    static void sendSaverAbnormalTermination();
};
