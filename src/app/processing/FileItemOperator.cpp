/*
 * Keeps the items of a longer operation and can note an item's state in two of its attributes. A
 * save is followed by a restore or a clear, and both remove the note.
 */
#include "app/processing/FileItemOperator.h"

#include "utils/core/FileUtils.h"

CFileItemOperator::CFileItemOperator(const FileItemList& items, QObject* parent)
    : CQRunnableItem(false, parent)
{
    for (const CAbstractFileItemPtr& item : items) {
        if (!m_items.contains(item))
            m_items.append(item);
    }
}

CAbstractFileItemPtr CFileItemOperator::itemByPath(const QFileInfo& path) const
{
    for (const CAbstractFileItemPtr& item : m_items) {
        if (isEqualFileOrDirNames(QFileInfo(item->sourcePath()), path, eCompareFullPath))
            return item;
    }
    return {};
}

void CFileItemOperator::savePreviousState(CAbstractFileItem& item)
{
    const ProcessingStatus status = item.processingStatus();
    item.setAttribute(faSavedStatus, int(status), false);
    // An empty path tells restorePreviousState to leave the item's processed path alone.
    item.setAttribute(faSavedProcessedPath, status == psProcessed ? item.processedPath() : QString(""), false);
}

bool CFileItemOperator::hasPreviousState(const CAbstractFileItem& item)
{
    // The status alone marks a saved state, since the saved path may be empty.
    return item.attribute(faSavedStatus).isValid();
}

void CFileItemOperator::restorePreviousState(CAbstractFileItem& item)
{
    if (!hasPreviousState(item))
        return;
    const auto status = ProcessingStatus(item.attribute(faSavedStatus).toInt());
    if (const QString path = item.attribute(faSavedProcessedPath).toString(); !path.isEmpty())
        item.setAttribute(faProcessedPath, path, true);
    // The note goes before the status is set, so code that runs on that change finds no saved
    // state.
    clearPreviousState(item);
    item.setProcessingStatus(status, true);
}

void CFileItemOperator::clearPreviousState(CAbstractFileItem& item)
{
    item.clearAttribute(faSavedStatus, false);
    item.clearAttribute(faSavedProcessedPath, false);
}
