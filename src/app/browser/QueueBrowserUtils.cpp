/*
 * Answers questions about a photo through the roles of its index, so that it works through proxies
 * as well, and paints the message of an empty view. Sizes and paths each have an order of
 * preference: the photo's own file comes first, and what the model or the output offers serves as
 * the substitute.
 */
#include "app/browser/QueueBrowserUtils.h"

#include "app/photos/FileDataModelUtils.h"
#include "app/photos/FileItemUtils.h"
#include "utils/core/FileUtils.h"
#include "utils/core/Log.h"

#include <QIcon>
#include <QPainter>

namespace CQueueBrowserUtils {

FileSizeTextItem collectFileDetails(const QModelIndex& index)
{
    QList<qint64> sizes;
    StackBuddyType kind = sbNone;
    if (const CAbstractFileItemPtr item = CFileDataModelUtils::itemFromIndex(index)) {
        for (const CAbstractFileItemPtr& file : {item, item->stackBuddy()}) {
            if (sourceExists(file))
                sizes.append(calculateFileSize(QFileInfo(file->sourcePath())));
        }
        kind = item->stackBuddyType();
    }
    // Without a source file on disk, the sizes that the model holds are used, and failing those,
    // the size of the output.
    if (sizes.isEmpty())
        sizes = index.data(FileSizesRole).value<QList<qint64>>();
    if (sizes.isEmpty())
        sizes.append(calculateFileSize(QFileInfo(index.data(ExistingOutputPathRole).toString())));
    // The fallbacks above leave at least one entry, which first() requires. A second size is
    // passed on only when there are exactly two.
    return {sizes.first(), sizes.size() == 2 ? sizes.last() : FileSizeTextItem::kNoSize, kind};
}

QString filePathForIndex(const QModelIndex& index)
{
    const QString shown = index.data(ImagePathRole).toString();
    const QString raw = index.data(HasStackBuddyRole).toBool() ? index.data(RawSourcePathRole).toString() : QString();
    if (raw.isEmpty())
        return shown;

    const QFileInfo file(raw);
    // A missing raw file whose path equals the processed path gave way to the output, so the shown
    // path is returned. A raw file missing for another reason still yields its own path.
    const bool wasReplaced =
        !file.exists()
        && isEqualFileOrDirNames(file, QFileInfo(index.data(ProcessedPathRole).toString()), eCompareFullPath);
    return wasReplaced ? shown : raw;
}

void drawViewEmptyString(QPainter* painter, const QString& text, const QIcon& icon, const QRect& rect)
{
    constexpr int iconSide = 61;
    constexpr int textIndent = 97;
    constexpr int alignment = Qt::AlignLeft | Qt::AlignVCenter;
    ASSERT_X_RETURN(painter);

    QRect textRect = painter->fontMetrics().boundingRect(rect, alignment, text);
    // Icon and text are centred as one block. With a width of 400 and a text of 200, the icon
    // starts at 51 and the text at 148, ending about as far from the right edge.
    const int left = (rect.width() - textRect.width() - textIndent - 1) / 2;
    icon.paint(painter, left, (rect.height() - iconSide) / 2, iconSide, iconSide);
    textRect.moveLeft(left + textIndent);
    painter->drawText(textRect, alignment, text);
}

} // namespace CQueueBrowserUtils
