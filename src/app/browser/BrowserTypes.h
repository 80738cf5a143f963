#pragma once

#include <QFlags>
#include <QMetaType>

namespace Utils {

/// The numbers are stored in the settings.
enum class ImageSortingMode : int { Iso = 0, Date = 1, Name = 2 };

} // namespace Utils

namespace QueueBrowser {

enum FilterType {
    /// Failed photos count as unprocessed.
    Unprocessed = 1,
    /// Queued or in work.
    AwaitingProcessing = 2,
    Processed = 4,
};
/// The photos to show. No flag at all shows every photo.
Q_DECLARE_FLAGS(FilterTypes, FilterType)
Q_DECLARE_OPERATORS_FOR_FLAGS(FilterTypes)

} // namespace QueueBrowser

Q_DECLARE_METATYPE(QueueBrowser::FilterTypes)
