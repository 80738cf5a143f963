#pragma once

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QUrl>

class QMimeData;

/// Which of the files that are dropped or handed over can be imported, judged by their extensions. Of a folder only
/// its own visible files count.
namespace MimeDataHelpers {

struct DroppedItems
{
    /// Also the folders that cannot be listed: the import tells the user that they may not be read.
    QFileInfoList files;
    /// Canonical; each holds a supported file.
    QList<QDir> folders;
    /// As shownFileName() has them: supported files whose names are not UTF-8.
    QStringList undecodable;

    /// False when it is neither a supported file nor such a folder.
    bool add(const QFileInfo& info);
    /// False unless the address names a supported file or a folder under a name that is not UTF-8.
    bool addUndecodable(const QUrl& url);
    bool isEmpty() const { return files.isEmpty() && folders.isEmpty() && undecodable.isEmpty(); }

private:
    /// Canonical paths of the folders taken, each once: every listing of a folder brings all its files.
    QSet<QString> m_folderPaths;
    /// Of the entries in `undecodable`, which a list may name again.
    QSet<QByteArray> m_undecodablePaths;
};

DroppedItems droppedItemsFromUrls(const QList<QUrl>& urls);
bool hasSupportedContent(const QMimeData* mimeData);

/// In the file system's order. The names of supported files that are not UTF-8, which Qt does not list, are added to
/// `undecodable` as shownFileName() has them.
QFileInfoList supportedFilesInFolder(const QDir& folder, QStringList* undecodable = nullptr);
/// The files need not exist.
QFileInfoList supportedFilesFromPaths(const QStringList& paths);
bool isFolderWithoutSupportedFiles(const QString& path);

/// Of those that exist.
QList<QUrl> urlsForFiles(const QFileInfoList& files);

} // namespace MimeDataHelpers
