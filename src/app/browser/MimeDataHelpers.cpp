#include "app/browser/MimeDataHelpers.h"

#include "app/common/FileExtensions.h"
#include "utils/core/FileUtils.h"

#include <QDirIterator>
#include <QMimeData>
#include <QSysInfo>

#include <algorithm>
#include <cerrno>
#include <limits>

#include <dirent.h>
#include <sys/stat.h>

namespace {

constexpr QDir::Filters kFolderFilter = QDir::Files | QDir::System | QDir::NoDotAndDotDot;

bool isSupportedName(const QByteArray& name)
{
    return isSupportedExtension(QFileInfo(QString::fromUtf8(name)));
}

/// A folder that the user may not list; one that cannot be listed for another reason counts as empty.
bool isListingRefused(const QString& folder)
{
    DIR* const entries = ::opendir(QFile::encodeName(folder).constData());
    if (!entries)
        return errno == EACCES;
    ::closedir(entries);
    return false;
}

/// The path that a file's address spells, byte for byte: the local file that Qt makes of it stands for another path
/// where those bytes are not UTF-8.
QByteArray encodedLocalPath(const QUrl& url)
{
    return QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
}

/// A file address with another machine's name stands for a file there, which a path of the same shape here is not.
bool isOnThisMachine(const QUrl& url)
{
    const QString host = url.host();
    return url.isLocalFile()
           && (host.isEmpty() || host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0
               || host.compare(QSysInfo::machineHostName(), Qt::CaseInsensitive) == 0);
}

QFileInfo localFileOf(const QUrl& url)
{
    if (!isOnThisMachine(url))
        return QFileInfo();
    QUrl here(url);
    here.setHost(QString());
    return QFileInfo(here.toLocalFile());
}

} // namespace

namespace MimeDataHelpers {

// isDir() and isFile() follow a link to its end, so one that is neither leads nowhere or runs in a circle.
bool DroppedItems::add(const QFileInfo& info)
{
    if (info.isDir()) {
        const QString path = info.canonicalFilePath();
        // A list that names a folder many times, or by several links, would have its files listed as often.
        if (m_folderPaths.contains(path))
            return true;
        if (!path.isEmpty() && isListingRefused(path)) {
            m_folderPaths.insert(path);
            files.append(QFileInfo(path));
            return true;
        }
        if (isFolderWithoutSupportedFiles(path))
            return false;
        m_folderPaths.insert(path);
        folders.append(QDir(path));
        return true;
    }
    if (!info.isFile() || !isSupportedExtension(info))
        return false;
    files.append(info);
    return true;
}

bool DroppedItems::addUndecodable(const QUrl& url)
{
    if (!isOnThisMachine(url))
        return false;
    QByteArray path = encodedLocalPath(url);
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    struct stat status = {};
    if (decodedFileName(path) || ::stat(path.constData(), &status) != 0)
        return false;
    const QByteArray name = path.mid(path.lastIndexOf('/') + 1);
    // A folder of that name, too, Qt cannot open, nor anything in it.
    if (!S_ISDIR(status.st_mode) && !(S_ISREG(status.st_mode) && isSupportedName(name)))
        return false;
    // Named again, it is the same file, and told of once.
    if (m_undecodablePaths.contains(path))
        return true;
    m_undecodablePaths.insert(path);
    undecodable.append(shownFileName(name));
    return true;
}

DroppedItems droppedItemsFromUrls(const QList<QUrl>& urls)
{
    DroppedItems items;
    for (const QUrl& url : urls) {
        if (const QFileInfo file = localFileOf(url); !items.add(file) && !file.exists())
            items.addUndecodable(url);
    }
    return items;
}

bool hasSupportedContent(const QMimeData* mimeData)
{
    return mimeData && std::ranges::any_of(mimeData->urls(), [](const QUrl& url) {
               const QFileInfo file = localFileOf(url);
               return DroppedItems().add(file) || (!file.exists() && DroppedItems().addUndecodable(url));
           });
}

QFileInfoList supportedFilesInFolder(const QDir& folder, QStringList* undecodable)
{
    QFileInfoList files;
    for (QDirIterator entries(folder.absolutePath(), kFolderFilter); entries.hasNext();) {
        if (const QFileInfo file(entries.next()); isSupportedExtension(file))
            files.append(file);
    }
    if (undecodable)
        *undecodable += undecodableSupportedNames(folder.absolutePath(), std::numeric_limits<qsizetype>::max());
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
    return undecodableSupportedNames(path, 1).isEmpty();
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
