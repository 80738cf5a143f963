#pragma once

#include "app/controls/IProcessingRun.h"
#include "app/photos/FileItemTypes.h"

#include <QMap>
#include <QStringList>

/// Where the user started a run, for the usage statistics. The values combine.
namespace StartOrigin {
enum : int { Button = 0, ContextMenu = 1, PhotoViewer = 2, ProcessingPreview = 4 };
} // namespace StartOrigin

/// What is known of a run. It stays readable until the next one starts.
struct ProcessingRunState
{
    /// A combination of StartOrigin values.
    int actionFlags = StartOrigin::Button;
    /// The queue's rows at the start.
    qsizetype totalCount = 0;
    bool paused = false;
    /// The latest item, or the whole run, was cancelled.
    bool currentCancelled = false;
    bool appQuitting = false;
    /// The items whose work has ended, in whatever way.
    FileItemList handledItems;
    /// The outputs that the run wrote, by source path; a photo's item keeps only the last of them.
    QMap<QString, QStringList> writtenOutputs;
    // These two count outputs, not items.
    qsizetype succeededCount = 0;
    qsizetype failedCount = 0;
    /// 0 to 1.
    double progress = 0;
    /// Counted as each photo's work ends; the total when the run ends.
    IProcessingRun::Outcome outcome;
};
