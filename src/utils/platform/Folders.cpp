/*
 * Answers where the desktop keeps its folders by asking QStandardPaths afresh on each call. The
 * runtime folder alone is also created and checked: the session's own is preferred, then one made
 * under the temporary or the cache folder.
 */
#include "utils/platform/Folders.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

namespace Platform {
namespace {

// The mode must grant nothing to group or others: 0700 passes, 0750 does not. lstat() does not
// follow a link, so a link to a private folder is refused as well.
bool isPrivateFolder(const QString& path)
{
    struct stat status = {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISDIR(status.st_mode)
           && status.st_uid == ::geteuid() && (status.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

} // namespace

QString userDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString userConfigFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QString sharedDataFolder()
{
    return userDataFolder();
}

QString applicationsFolder()
{
    // The least specific folder comes last, and is the one that the system's packages fill.
    const QStringList folders =
        QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, "applications", QStandardPaths::LocateDirectory);
    return folders.isEmpty() ? QString() : folders.last();
}

QString picturesFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
}

QString runtimeFolder()
{
    // An unset variable gives an empty path, which is not absolute. Cleaning also drops a trailing
    // slash, with which lstat() would follow a link.
    const QString session = QDir::cleanPath(qEnvironmentVariable("XDG_RUNTIME_DIR"));
    if (QDir::isAbsolutePath(session) && isPrivateFolder(session))
        return session;

    // The temporary folder keeps socket paths short, but another user may have taken the name there.
    const QString name = QString("arvo-runtime-%1").arg(::geteuid());
    for (const QString& parent :
         {QDir::tempPath(), QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)}) {
        const QString folder = parent + '/' + name;
        QDir().mkpath(parent);
        ::mkdir(QFile::encodeName(folder).constData(), S_IRWXU);
        // The result of mkdir() is not needed: a folder left by an earlier call makes it fail, and
        // this check decides either way.
        if (isPrivateFolder(folder))
            return folder;
    }
    return {};
}

QString runtimeFilePath(const QString& name)
{
    const QString folder = runtimeFolder();
    // Without the test an empty folder would give "/name", a path in the root folder.
    return folder.isEmpty() ? QString() : folder + '/' + name;
}

} // namespace Platform
