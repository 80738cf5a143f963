#pragma once

#include <QFileInfo>
#include <QHash>
#include <QString>
#include <QStringList>

#include <string>

// Handing files to the desktop: the file manager, the trash, other applications. Any thread unless said.

/// How the files shown in the file manager are spread, for the usage statistics.
struct OpenInShellInfo
{
    qint64 differentFolders = 0;
    qint64 differentDisks = 0;
    /// The most levels climbed in one step towards the common root; 0 when there are several disks.
    int parentFolderDepth = 0;
};

/// Maps the mount root of each disk to the deepest folder that holds all of its files.
QHash<QString, QString> getCommonRootDirs(const QStringList& files, OpenInShellInfo& info);

/// Opens one file-manager window for each folder, with its files selected. GUI thread only; processes events.
void selectFilesInShellEx(const QStringList& files, OpenInShellInfo* info = nullptr);
void selectFileInShellEx(const QString& file, OpenInShellInfo* info = nullptr);

enum FileTrashError { eTrashNoError = 0, eTrashOperationFailed = 2, eTrashFileNotFound = 3, eTrashFolderNotFound = 4 };

FileTrashError moveFileToTrash(const QString& path);

/// Hides the file from file managers without renaming it, and leaves it writable.
bool setHiddenAttribute(const QFileInfo& file);

/// Where a dialog for choosing an application starts, and its filter.
QString applicationsFolder();
QString executableFileFilter();

/// An application is an executable or a ".desktop" file.
QString getApplicationName(const QString& application);

/// Starts the application without waiting for it. A failure is logged.
bool openFilesInApplication(const QString& application, const QStringList& files);

/// The cleaned path in double quotes, for display. It escapes nothing, so it must never build a command.
std::wstring formatFilePath(const QString& path);

namespace ARVO_Brisav4 {

/// The colour profile of the monitor that shows a window; empty when it has none. Call it on the GUI thread.
std::string getIccProfileFilePathFromSystem(unsigned long long windowId);

} // namespace ARVO_Brisav4
