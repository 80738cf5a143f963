/*
 * Shows files in the file manager, moves them to the trash, hides them and opens them in other
 * applications, leaving the system's part to the Platform functions. A selection is first sorted
 * by folder, so that the file manager is asked once for each folder, and getCommonRootDirs() can
 * tell the caller how widely the files are spread. A failed move to the trash or launch is logged
 * here and also returned.
 */
#include "utils/core/ShellUtils.h"

#include "utils/core/Log.h"
#include "utils/platform/Desktop.h"
#include "utils/platform/FileSystem.h"
#include "utils/platform/Folders.h"
#include "utils/platform/Trash.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMap>
#include <QScopeGuard>

#include <algorithm>

namespace {

void selectInPlatformShell(const QString& folder, QStringList files)
{
    ASSERT(QFileInfo(folder).isDir());
    // Files that have disappeared are dropped from this function's own copy of the list. If none
    // is left, the file manager is not called at all.
    files.removeIf([](const QString& file) { return !QFileInfo::exists(file); });
    if (!files.isEmpty())
        Platform::showInFileManager(folder, files);
}

/// Moves `root` up until it holds `folder`, and returns how many levels the deeper of the two lay below that.
int mergeIntoRoot(QString& root, const QString& folder)
{
    const QStringList rootNames = root.split('/', Qt::SkipEmptyParts);
    const QStringList folderNames = folder.split('/', Qt::SkipEmptyParts);
    // Whole names are compared, so "/a/b" and "/a/bc" share only "/a". For the root "/a/b/c" and
    // the folder "/a/d" one name is shared: the root becomes "/a" and the result is max(3, 2) - 1
    // = 2.
    const qsizetype shared = std::ranges::mismatch(rootNames, folderNames).in1 - rootNames.begin();
    root = '/' + rootNames.first(shared).join('/');
    return int(std::max(rootNames.size(), folderNames.size()) - shared);
}

} // namespace

// Returns, for each mount root, the deepest folder that holds all the given files on it. Files
// "/a/x/1" and "/a/y/2" on one disk give the root "/a", and `info` gets 2 folders, 1 disk and a
// depth of 1.
QHash<QString, QString> getCommonRootDirs(const QStringList& files, OpenInShellInfo& info)
{
    QHash<QString, QString> diskOfFolder;
    QHash<QString, QString> roots;
    int depth = 0;
    for (const QString& file : files) {
        const QString folder = QFileInfo(file).absolutePath();
        QString& disk = diskOfFolder[folder];
        // operator[] has just made an empty entry for a new folder. Once filled, it spares the
        // other files of that folder the system call.
        if (disk.isEmpty())
            disk = Platform::mountRoot(folder);
        if (roots.contains(disk))
            depth = std::max(depth, mergeIntoRoot(roots[disk], folder));
        else
            roots.insert(disk, folder);
    }
    // Folders on different disks have no common folder to measure from, so the depth is then 0.
    info = {diskOfFolder.size(), roots.size(), roots.size() > 1 ? 0 : depth};
    return roots;
}

void selectFilesInShellEx(const QStringList& files, OpenInShellInfo* info)
{
    if (files.isEmpty())
        return;

    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restoreCursor = qScopeGuard(QGuiApplication::restoreOverrideCursor);
    // Lets the wait cursor appear before the calls below block this thread. User input is held
    // back, so that a second click cannot start another selection inside this one.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    QStringList distinctFiles = files;
    distinctFiles.removeDuplicates();
    // A QMap, so that the folders are shown in the order of their paths, whatever the order of the
    // files.
    QMap<QString, QStringList> filesByFolder;
    for (const QString& path : distinctFiles) {
        const QFileInfo file(path);
        filesByFolder[file.absolutePath()].append(file.absoluteFilePath());
    }
    for (const auto& [folder, folderFiles] : filesByFolder.asKeyValueRange())
        selectInPlatformShell(folder, folderFiles);

    // Takes the list as it was given, so files that no longer exist are counted as well.
    if (info)
        getCommonRootDirs(files, *info);
}

void selectFileInShellEx(const QString& file, OpenInShellInfo* info)
{
    if (!file.isEmpty())
        selectFilesInShellEx({file}, info);
}

FileTrashError moveFileToTrash(const QString& path)
{
    if (QFile::exists(path)) {
        const std::error_code error = Platform::moveToTrash(path);
        if (error)
            LOG_ERROR("Cannot move ", path, " to the trash: ", error.message());
        return error ? eTrashOperationFailed : eTrashNoError;
    }
    // Reached only when the file is not there. For "/a/b.jpg" the answer then depends on whether
    // "/a" still exists.
    return QFileInfo(path).absoluteDir().exists() ? eTrashFileNotFound : eTrashFolderNotFound;
}

bool setHiddenAttribute(const QFileInfo& file)
{
    const QString path = file.absoluteFilePath();
    // The order matters: the read-only mark goes first, and if that fails, hiding is not tried and
    // the result is false.
    return Platform::clearReadOnly(path) && Platform::hideFromFileManagers(path);
}

QString applicationsFolder()
{
    const QString folder = Platform::applicationsFolder();
    ASSERT_X_RETURN_VALUE(!folder.isEmpty(), {}, "Cannot get applications folder");
    return folder;
}

QString executableFileFilter()
{
    return Platform::applicationFilePattern();
}

QString getApplicationName(const QString& application)
{
    const QString name = Platform::applicationDisplayName(application);
    if (!name.isEmpty())
        return name;
    LOG_DEBUG("Cannot get File Description Info resource from file: ", application);
    // baseName() ends at the first dot, so "Tool.2.exe" gives "Tool".
    return QFileInfo(application).baseName();
}

bool openFilesInApplication(const QString& application, const QStringList& files)
{
    LOG_DEBUG("Open files ", files.join(','), "\nin app ", application);

    // An absolute path cannot be taken for an option.
    QStringList paths;
    // Relative paths are resolved here, against this process's working directory, which the
    // started application need not share.
    for (const QString& file : files)
        paths.append(QDir::cleanPath(QFileInfo(file).absoluteFilePath()));

    const bool started = Platform::launchApplication(application, paths);
    if (!started)
        LOG_ERROR("Failed to open files in application: ", application);
    return started;
}

std::wstring formatFilePath(const QString& path)
{
    // The quotes keep a path with spaces together as one argument. Separators stay forward
    // slashes.
    return ('"' + QDir::cleanPath(path) + '"').toStdWString();
}

std::string ARVO_Brisav4::getIccProfileFilePathFromSystem(unsigned long long windowId)
{
    // encodeName() gives the bytes that the system's file functions expect for a name, so the
    // result can be passed to them as it is.
    return QFile::encodeName(Platform::displayProfilePath(windowId)).toStdString();
}
