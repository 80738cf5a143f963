/*
 * Answers questions about folders, processes, volumes and files, largely by passing them on to the
 * Platform functions. The folder getters just join names onto the system's root folders, so the
 * paths they return may not exist. Nothing is cached here, so a repeated call asks the system
 * again.
 */
#include "utils/core/SystemUtils.h"

#include "utils/core/Constants.h"
#include "utils/core/Log.h"
#include "utils/platform/FileSystem.h"
#include "utils/platform/Folders.h"
#include "utils/platform/Process.h"
#include "utils/platform/StagedFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>

namespace ARVO_Brisav4 {

QString getGlobalAppDataRootDir()
{
    return Platform::sharedDataFolder();
}

QString getUserLocalAppDataRootDir()
{
    return Platform::userDataFolder();
}

QString getUserRoamingAppDataRootDir()
{
    return Platform::userConfigFolder();
}

QString getGlobalAppDataArvoDir()
{
    return getGlobalAppDataRootDir() + "/Arvo Labs";
}

QString getGlobalAppDataCommomArvoDir()
{
    return getGlobalAppDataRootDir() + "/Arvo";
}

QString getUserLocalAppDataArvoDir()
{
    return getUserLocalAppDataRootDir() + "/Arvo";
}

// An empty product name gives the folder that holds the products, with a separator at its end;
// CStorageLocation lists the other products that way.
QString getUserLocalAppDataArvoProductDir(const QString& productName)
{
    return getUserLocalAppDataRootDir() + "/Arvo_Labs/" + productName;
}

QString getUserLocalAppDataCurrentArvoProductDir()
{
    return getUserLocalAppDataArvoProductDir(kApplicationName);
}

QString getPresetsPath()
{
    return getGlobalAppDataArvoDir() + '/' + kApplicationName + "/Presets";
}

bool isProcessExists(const QString& executablePath, int count)
{
    // A count of 0 or less gives false without a search; otherwise "at least 0" would hold for
    // every path.
    return count >= 1 && Platform::countProcesses(executablePath) >= count;
}

// Goes by permissions and writes nothing, whereas isFolderWritableDirectCheck() creates a file to
// find out.
bool isFolderWritable(const QString& folder)
{
    return Platform::mayCreateFilesIn(folder);
}

bool isFolderWritableDirectCheck(const QString& folder, std::error_code* why)
{
    if (folder.isEmpty()) {
        LOG_ERROR("Cannot check is folder writable because path is empty!");
        if (why)
            *why = std::make_error_code(std::errc::invalid_argument);
        return false;
    }

    constexpr int kAttempts = 3;
    // Each attempt asks for a new probe name, and there is no pause between attempts. The first
    // success ends the loop, but `why` may then still hold the error of an earlier attempt, so
    // read it only after a false result.
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        // A probe that its process left behind when it died goes with the next save's leftovers.
        const QString probe = folder + '/' + Platform::newStagedFileName();
        const std::error_code error = Platform::createNewFile(probe);
        if (!error) {
            QFile::remove(probe);
            LOG_INFO("Attempt ", attempt, ": Folder ", folder, " is writable");
            return true;
        }
        LOG_ERROR("Attempt ", attempt, ": Folder is write protected, cannot create file", probe,
                  "! Errno: ", error.value());
        if (why)
            *why = error;
    }
    return false;
}

bool isFileHidden(const QString& path)
{
    return Platform::isHidden(path);
}

qint64 availableDiskSpace(const QString& path)
{
    // QStorageInfo goes by the table of mounts, which lacks the volume inside a chroot.
    std::error_code error;
    // The overload with an error code reports a missing path without throwing. A full volume gives
    // 0, which stays distinct from the -1 of a failure.
    const std::filesystem::space_info space = std::filesystem::space(path.toStdString(), error);
    // Some FUSE drivers give no sizes at all, which reads as a volume of 0 bytes.
    return error || space.capacity == 0 ? -1 : qint64(space.available);
}

} // namespace ARVO_Brisav4

QString retrieveVolumeLabel(const QString& root)
{
    return Platform::volumeLabel(root);
}

QString retrieveVolumeLetter(const QString& path)
{
    // For paths that exist, "/home/a.txt" gives "/" and "C:/a.txt" gives "C".
    return QFileInfo::exists(path) ? path.left(1) : QString("?");
}

bool getWindowsMyPicturesFolderName(QString& name)
{
    const QString folder = Platform::picturesFolder();
    if (folder.isEmpty())
        return false;
    // dirName() is the last part of the path: "/home/user/Bilder" gives "Bilder".
    name = QDir(folder).dirName();
    return true;
}

QString getCurrentExePath()
{
    return Platform::currentExecutablePath();
}
