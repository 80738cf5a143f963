#pragma once

#include "utils/correction/ProcessingOptions.h"

#include <QList>
#include <QString>
#include <QVariant>

// What callers tell the usage statistics.

/// Of two pairs with one name the later counts.
using EventProperty = std::pair<QString, QVariant>;
using EventProperties = QList<EventProperty>;

/// The first two start an action, the others end one.
enum class TriggerType { Button = 1, ThumbMenu, Done, UserInterruption, DeviceRemoval, AppExit };

enum class ActiveView { Lightbox = 0, PhotoViewer, ProcessingPreview };

enum class FilesDeletedAnswer { NotAsked = 0, NoInDialog, Yes, NoByPreference };

enum class SlideComparisonMethod {
    EndOfProcessing = 1,
    BrowserContextMenu,
    PreviewContextMenu,
    Button,
    ImageSwitching
};

struct FileItemKindCounts
{
    qint64 itemCount = 0;
    qint64 jpegCount = 0;
    qint64 rawCount = 0;
    qint64 rawAndJpegCount = 0;
};

struct ActionStartedStatistics
{
    TriggerType trigger = TriggerType::Button;
    FileItemKindCounts counts = {};
    ActiveView activeView = ActiveView::Lightbox;
};

struct ActionEndedStatistics
{
    TriggerType trigger = TriggerType::Done;
    qint64 doneCount = 0;
    qint64 errorCount = 0;
    qint64 remainingCount = 0;
    bool waitForReply = false;
    FilesDeletedAnswer filesDeleted = FilesDeletedAnswer::NotAsked;
};

struct ImageProcessedStatistics
{
    double daysSinceShot = 0;
    int iso = 0;
    double shutterSpeed = 0;
    double aperture = 0;
    double exposureCompensation = 0;
    QString meteringMode = {};
    bool isRaw = true;
    QString exposureProgram = {};
    ProcessingOptions processingType = ProcessingOptions::Norv;
    double zoom = 0;
    qint64 outputFileSize = 0;
};

struct ImageImportedStatistics
{
    bool success = false;
    QString cameraModel = {};
    QString cameraBrand = {};
    /// In lower case.
    QString fileExtension = {};
    qint64 fileSize = 0;
};

struct ViewInExplorerStatistics
{
    qint64 itemCount = 0;
    int viewableFileCount = 0;
    qint64 differentFolders = 0;
    qint64 differentDisks = 0;
    int parentFolderDepth = 0;
    ActiveView activeView = ActiveView::Lightbox;
    QString method = {};
};

struct CafDownloadedStatistics
{
    QString moduleId;
    QString bodyMaker;
    QString bodyModel;
    QString lens;
};
