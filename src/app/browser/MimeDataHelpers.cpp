#include "app/browser/MimeDataHelpers.h"

#include "app/common/FileExtensions.h"

#include <QDirIterator>
#include <QMimeData>

#include <algorithm>

namespace {

constexpr QDir::Filters kFolderFilter = QDir::Files | QDir::System | QDir::NoDotAndDotDot;

} // namespace

namespace MimeDataHelpers {

// isDir() and isFile() follow a link to its end, so one that is neither leads nowhere or runs in a circle.
bool DroppedItems::add(const QFileInfo& info)
{
    if (info.isDir()) {
        const QString path = info.canonicalFilePath();
        if (isFolderWithoutSupportedFiles(path))
            return false;
        folders.append(QDir(path));
        return true;
    }
    if (!info.isFile() || !isSupportedExtension(info))
        return false;
    files.append(info);
    return true;
}

DroppedItems droppedItemsFromUrls(const QList<QUrl>& urls)
{
    DroppedItems items;
    for (const QUrl& url : urls)
        items.add(QFileInfo(url.toLocalFile()));
    return items;
}

bool hasSupportedContent(const QMimeData* mimeData)
{
    return mimeData && std::ranges::any_of(mimeData->urls(), [](const QUrl& url) {
               return DroppedItems().add(QFileInfo(url.toLocalFile()));
           });
}

QFileInfoList supportedFilesInFolder(const QDir& folder)
{
    QFileInfoList files;
    for (QDirIterator entries(folder.absolutePath(), kFolderFilter); entries.hasNext();) {
        if (const QFileInfo file(entries.next()); isSupportedExtension(file))
            files.append(file);
    }
    return files;
}

QFileInfoList supportedFilesFromPaths(const QStringList& paths)
{
    QFileInfoList files;
    for (const QString& path : paths) {
        if (const QFileInfo file(path); isSupportedExtension(file))
            files.append(file);
    }
    return files;
}

bool isFolderWithoutSupportedFiles(const QString& path)
{
    if (path.isEmpty())
        return true;
    for (QDirIterator entries(path, kFolderFilter); entries.hasNext();) {
        if (isSupportedExtension(entries.nextFileInfo()))
            return false;
    }
    return true;
}

QList<QUrl> urlsForFiles(const QFileInfoList& files)
{
    QList<QUrl> urls;
    for (const QFileInfo& file : files) {
        if (const QString path = file.absoluteFilePath(); QFileInfo::exists(path))
            urls.append(QUrl::fromLocalFile(path));
    }
    return urls;
}

} // namespace MimeDataHelpers
