#pragma once

#include "app/common/TextFormat.h"

class QIcon;
class QModelIndex;
class QPainter;
class QRect;

/// The indexes are those of the file model or of any proxy over it. GUI thread only.
namespace CQueueBrowserUtils {

/// The sizes of a photo's file and of its output, as they are on disk now.
FileSizeTextItem collectFileDetails(const QModelIndex& index);

/// The photo's own file, whether or not an output is shown in its place. Empty for an invalid index.
QString filePathForIndex(const QModelIndex& index);

/// Centres an icon and one line, in the painter's pen and font, in a rectangle that starts at the origin.
void drawViewEmptyString(QPainter* painter, const QString& text, const QIcon& icon, const QRect& rect);

} // namespace CQueueBrowserUtils
