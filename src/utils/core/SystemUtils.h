#pragma once

#include <QString>

#include <system_error>

// Questions to the operating system. Any thread. Nothing here creates a folder.

namespace ARVO_Brisav4 {

QString getGlobalAppDataRootDir();
QString getUserLocalAppDataRootDir();
QString getUserRoamingAppDataRootDir();

// The maker's folder is spelled in three ways, on which its other products rely.
QString getGlobalAppDataArvoDir();
QString getGlobalAppDataCommomArvoDir();
QString getUserLocalAppDataArvoDir();
QString getUserLocalAppDataArvoProductDir(const QString& productName);
QString getUserLocalAppDataCurrentArvoProductDir();
QString getPresetsPath();

/// Whether at least `count` processes run from the executable at that absolute path.
bool isProcessExists(const QString& executablePath, int count = 1);

/// Whether the folder's permissions let this user create files in it.
bool isFolderWritable(const QString& folder);

/// Whether a file can really be created in the folder. Leaves the folder as it was. `why`, when given, receives the
/// reason of the last failed attempt.
bool isFolderWritableDirectCheck(const QString& folder, std::error_code* why = nullptr);

bool isFileHidden(const QString& path);

/// The bytes that this user may still write to the volume of an existing path; -1 when it cannot be found.
qint64 availableDiskSpace(const QString& path);

} // namespace ARVO_Brisav4

/// Empty unless `root` is the root of a volume that has a label.
QString retrieveVolumeLabel(const QString& root);

/// The first character of an existing path, else "?".
QString retrieveVolumeLetter(const QString& path);

/// The name of the user's pictures folder in the language of the desktop. Leaves `name` alone on failure.
bool getWindowsMyPicturesFolderName(QString& name);

QString getCurrentExePath();
