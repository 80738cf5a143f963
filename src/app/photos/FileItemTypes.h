#pragma once

#include <QList>
#include <QMetaType>
#include <QSharedPointer>

class CAbstractFileItem;
class CFileItem;

using CAbstractFileItemPtr = QSharedPointer<CAbstractFileItem>;
using CFileItemPtr = QSharedPointer<CFileItem>;
using FileItemList = QList<CAbstractFileItemPtr>;

enum FileItemKind : int {
    /// A JPEG, TIFF or DNG that was made from a raw file.
    fkProcessedImage = 0,
    fkRawSource = 1,
};

/// What the other end of a link between a raw file and one of its outputs is.
enum StackBuddyType : int { sbNone = 0, sbRawSource = 1, sbDng = 2, sbJpeg = 3, sbTiff = 4 };

/// Travels in variants as an int.
enum ProcessingStatus : int { psNone = 0, psQueued = 1, psProcessing = 2, psProcessed = 3, psFailed = 4 };

enum FileItemAttribute : int {
    // Read from the file when the item is made.
    faBaseName = 0,                ///< QString
    faSuffix = 1,                  ///< QString
    faFileSize = 2,                ///< qint64
    faLastModified = 3,            ///< QDateTime
    faBirthTime = 4,               ///< QDateTime
    faShootDateTime = 5,           ///< QDateTime
    faDisplayDate = 6,             ///< QDateTime: when the photo was taken, else when its file was made
    faIsoLevel = 7,                ///< int
    faExposureTime = 8,            ///< double, seconds
    faExposureBias = 9,            ///< double, stops
    faAperture = 10,               ///< double
    faMeteringMode = 11,           ///< QString
    faExposureProgram = 12,        ///< QString
    faHasEmbeddedDigitalZoom = 13, ///< true, or absent
    faDigitalZoomWidth = 14,       ///< int, present only with the zoom
    faDigitalZoom = 15,            ///< double
    faSourcePath = 16,             ///< QString, absolute; follows a rename
    faImageSize = 17,              ///< QSize

    faStackBuddyChanged = 200,       ///< Never stored: announces another current buddy.
    faProgress = 201,                ///< double, 0 to 1
    faProcessingStatus = 202,        ///< int, a ProcessingStatus
    faPreviewSize = 203,             ///< QSize
    faProcessedPath = 204,           ///< QString
    faOutputIsBuddy = 205,           ///< bool: the output is the current buddy rather than faProcessedPath
    faProcessingStartTime = 207,     ///< QDateTime, UTC
    faProcessingEndTime = 208,       ///< QDateTime, UTC
    faOpticalModules = 209,          ///< QStringList, the ids of the modules that match
    faCameraModel = 210,             ///< QString
    faCameraMaker = 211,             ///< QString
    faSupportsKlar = 212,            ///< bool
    faSupportsDeepRaw2RGBv2 = 213,   ///< bool: NeoKLAR QM
    faSupportsDeepRaw2RGBv4 = 214,   ///< bool: NeoKLAR QM2s
    faLastError = 215,               ///< int, an ImageSaveResult; absent without an error
    faListIndex = 216,               ///< int, the row in the collection, or -1
    faSavedStatus = 217,             ///< int
    faSavedProcessedPath = 218,      ///< QString
    faDiskCacheInfo = 219,           ///< QFileInfo under which the thumbnail is in the disk cache
    faThumbnailAnimationState = 221, ///< AnimationState
    faCountedForDeletion = 222,      ///< bool
};
