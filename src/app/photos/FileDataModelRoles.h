#pragma once

#include <QtCore/qnamespace.h>

/// The roles of the file model and of the proxies over it.
enum FileDataModelRole : int {
    ImagePathRole = Qt::UserRole + 1,    ///< QString: the buddy's path, else the item's own
    RawSourcePathRole = 258,             ///< QString: the item's own path; invalid without a buddy
    ExistingOutputPathRole = 259,        ///< QString: the first that exists of its outputs and itself
    ProcessedPathRole = 260,             ///< QString
    ItemKindRole = 261,                  ///< int, a FileItemKind
    ProcessingStatusRole = 262,          ///< int, a ProcessingStatus
    HasStackBuddyRole = 263,             ///< bool
    PreviewSizeRole = 264,               ///< QSize of the sharp thumbnail, not of the photo; invalid until it is loaded
    LastModifiedRole = 265,              ///< QDateTime
    FileItemRole = 266,                  ///< CAbstractFileItemPtr
    IsHeaderRole = 267,                  ///< bool, answered by the grouping proxy only
    ThumbnailStateRole = 268,            ///< int, a ThumbnailState
    DisplayDateRole = 270,               ///< QDateTime
    ShootDateTextRole = 271,             ///< QString
    IsoRole = 272,                       ///< int
    IsoTextRole = 273,                   ///< QString
    ExposureTimeRole = 274,              ///< double
    ExposureTimeTextRole = 275,          ///< QString
    ApertureRole = 276,                  ///< double
    ApertureTextRole = 277,              ///< QString
    FileSizesRole = 278,                 ///< QList<qint64>
    GroupSelectedRole = 279,             ///< bool, kept by the grouping proxy only
    ProgressRole = 280,                  ///< double, 0 to 1
    ItemKeyRole = 281,                   ///< QString
    ThumbnailAnimationValueRole = 282,   ///< double: how far the thumbnail has faded in, 0 to 1
    ThumbnailAnimationEnabledRole = 283, ///< bool, write only: whether the row is on screen
    LastErrorRole = 284,                 ///< int, an ImageSaveResult
};
