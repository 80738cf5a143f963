/*
 * Builds processing queues for tests and drives them without a window. Letters become raw items, a
 * configuration gives them output names, and both go into a ProcessingQueueModel. After rows are
 * finished or dragged, lettersOf() turns the queue back into a short string that shows order and
 * batches.
 */
#pragma once

#include "app/processing/ProcessingQueueModel.h"
#include "support/Photos.h"

#include <QMimeData>

// Link support_photos and app_processing.
namespace TestSupport {

/// The quickest method, into a custom folder.
inline ProcessingConfig quickConfig(const QString& folder, const ExportTypes& formats = {Arvo::ExportType::Jpeg})
{
    startPhotoServices();
    ProcessingConfig config;
    config.processingType = ProcessingOptions::Norv;
    config.outputFormats = formats;
    config.outputDirType = OutputDirType::CustomFolder;
    config.outputDir = folder;
    config.namingConfig.pattern = "<tag_filename>";
    return config;
}

/// One raw file for each letter, named after it.
inline FileItemList makeRawItems(const QString& letters)
{
    FileItemList items;
    for (const QChar letter : letters)
        items.append(makeRawItem(letter + QString(".dng")));
    return items;
}

inline OutputNames outputNamesFor(const FileItemList& items, const ProcessingConfig& config,
                                  const QStringList& reservedPaths = {})
{
    // Every item gets the same configuration, and one call names the whole batch.
    Batch batch;
    for (const CAbstractFileItemPtr& item : items)
        batch.push_back({item->sourcePath(), config});
    return FileNaming::generateOutputNames(batch, reservedPaths);
}

inline FileItemList appendLetters(ProcessingQueueModel& queue, const QString& letters, const ProcessingConfig& config)
{
    const FileItemList items = makeRawItems(letters);
    queue.appendItems(items, config, outputNamesFor(items, config));
    return items;
}

/// The rows' names, with a bar between batches: "ab|c".
inline std::string lettersOf(const ProcessingQueueModel& queue)
{
    QString letters;
    int batch = 1;
    for (const ProcessingQueueItemPtr& row : queue.items()) {
        // The step in batch number is the count of bars: batches 1, 1, 3 give "ab||c". Counting
        // starts from 1, so a first row of batch 2 begins with a bar; a step down adds none.
        letters += QString(row->batchNumber - batch, '|') + row->fileItem->baseName();
        batch = row->batchNumber;
    }
    return letters.toStdString();
}

/// Does to the queue what the processing manager does for one item.
inline void finishNextRow(ProcessingQueueModel& queue, bool succeeds = true)
{
    // Needs a row left to take. A failure is recorded once for each output name, and a row without
    // names is only marked as processed.
    const ProcessingQueueItemPtr row = queue.takeNextItem();
    for (const QString& output : row->outputNames)
        succeeds ? queue.recordOutput(row, output) : queue.recordFailure(row);
    queue.setData(queue.indexOf(row), true, QueueRole::ProcessedRole);
}

inline QModelIndexList indexesOf(const QAbstractItemModel& model, const QList<int>& rows)
{
    QModelIndexList indexes;
    for (const int row : rows)
        indexes.append(model.index(row, 0));
    return indexes;
}

/// Answers whether the queue took the drop.
inline bool dragRows(ProcessingQueueModel& queue, const QList<int>& rows, int markedRow,
                     ProcessingQueuePlaceholder side)
{
    const std::unique_ptr<QMimeData> data(queue.mimeData(indexesOf(queue, rows)));
    // The drop below names no row (-1) and no parent, so the mark, set first, is what tells the
    // target.
    queue.setData(queue.index(markedRow), QVariant::fromValue(side), QueueRole::PlaceholderRole);
    const bool taken = queue.dropMimeData(data.get(), Qt::MoveAction, -1, 0, {});
    // Clears every row, since the drop may have moved the marked one.
    for (int row = 0; row < queue.rowCount(); ++row)
        queue.setData(queue.index(row), QVariant::fromValue(ProcessingQueuePlaceholder::NoPlaceholder),
                      QueueRole::PlaceholderRole);
    return taken;
}

} // namespace TestSupport
