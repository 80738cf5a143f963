#pragma once

#include <QMetaType>

/// The roles of the queue model and of its proxy. Their numbers mean other things in the file model.
namespace QueueRole {
enum : int {
    SourcePathRole = Qt::UserRole + 1, ///< QString
    ThumbnailRole,                     ///< QPixmap
    StatusRole,                        ///< int, a ProcessingStatus
    ProgressRole,                      ///< double, 0 to 1
    OutputNamesRole,                   ///< QStringList, in the order JPEG, TIFF, DNG
    WrittenOutputsRole,                ///< QStringList
    ProcessedRole,                     ///< bool, writable: the row's work has ended, well or badly
    CurrentBatchRole,                  ///< int, for any index: the batch of the first unprocessed row, or invalid
    QueueStateRole,                    ///< ProcessingQueueModel::State, writable, for any index
    ConfigRole,                        ///< ProcessingConfig
    BatchNumberRole,                   ///< int
    ExpandedRole,                      ///< bool, writable
    PlaceholderRole,                   ///< ProcessingQueuePlaceholder, writable

    // Answered by the proxy only.
    IsHeaderRole,         ///< bool
    ProcessedCountRole,   ///< qint64
    UnprocessedCountRole, ///< qint64
    BatchExpandedRole,    ///< bool, writable on a header
    BatchProcessedRole,   ///< bool
    ExportDataRole,       ///< ExportToApplication::ExportData
};
} // namespace QueueRole

/// Where dragged rows would land, seen from the row that carries the marker.
enum class ProcessingQueuePlaceholder { NoPlaceholder = 0, PlaceholderAbove, PlaceholderBelow };

Q_DECLARE_METATYPE(ProcessingQueuePlaceholder)
