#pragma once

#include <QDir>
#include <QFileInfo>
#include <QUrl>

class QMimeData;

/// Which of the files that are dropped or handed over can be imported, judged by their extensions. Of a folder only
/// its own visible files count.
namespace MimeDataHelpers {

struct DroppedItems
{
    QFileInfoList files;
    /// Canonical; each holds a supported file.
    QList<QDir> folders;

    /// False when it is neither a supported file nor such a folder.
    bool add(const QFileInfo& info);
    bool isEmpty() const { return files.isEmpty() && folders.isEmpty(); }
};

DroppedItems droppedItemsFromUrls(const QList<QUrl>& urls);
bool hasSupportedContent(const QMimeData* mimeData);

/// In the file system's order.
QFileInfoList supportedFilesInFolder(const QDir& folder);
/// The files need not exist.
QFileInfoList supportedFilesFromPaths(const QStringList& paths);
bool isFolderWithoutSupportedFiles(const QString& path);

/// Of those that exist.
QList<QUrl> urlsForFiles(const QFileInfoList& files);

} // namespace MimeDataHelpers
