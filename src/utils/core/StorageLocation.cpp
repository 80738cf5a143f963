/*
 * Keeps four configurable paths in one static record and derives the program's other locations
 * from them, from the executable's folder or from the system's folders. The setters fill the
 * record, and a getter throws while its entry is empty. Folders inside the data folder go through
 * fetchLocation(), which creates them on request, so asking for such a path can write to the disk.
 * The record has no lock, so it must be filled before other threads read it.
 */
#include "utils/core/StorageLocation.h"

#include "utils/core/Constants.h"
#include "utils/core/Log.h"
#include "utils/core/Settings.h"
#include "utils/core/SystemUtils.h"
#include "utils/platform/FileSystem.h"
#include "utils/platform/Folders.h"

#include <QDir>
#include <QDirIterator>
#include <QStandardPaths>

#include <stdexcept>

// Outside the library's namespace, as the log has always named the function.
namespace {

// Returns its argument, so a caller can build, create and return a folder in one expression.
// mkpath() makes missing parents as well and succeeds when the folder is already there.
QString createPathIfNotExists(const QString& path)
{
    ASSERT(!path.isEmpty());
    ASSERT_X(QDir().mkpath(path), "Cannot create folder: ", path);
    return path;
}

} // namespace

namespace ARVO_Brisav4 {
namespace {

constexpr int kMajorVersion = 4;
const QString kModulesFolderName = QStringLiteral("Modules");

// An empty string stands for a path that is not set, which is what required() tests.
struct
{
    QString preferencesFile;
    QString dataFolder;
    QString catalogueFile;
    QString modulesFolder;
} g_paths;

// Without the exception, an empty data folder would turn "Db/" into a path relative to the working
// directory.
QString required(const QString& path, const char* complaint)
{
    if (path.isEmpty())
        throw std::runtime_error(complaint);
    return path;
}

// Passes false, so that looking for another product's modules does not create a folder for it.
QString modulesFolderOf(const QString& productName)
{
    return CStorageLocation::dataLocationInUserFolder(productName, false) + kModulesFolderName + '/';
}

} // namespace

void CStorageLocation::initializeFromPreferencesFile(const QString& preferencesFilePath)
{
    const auto preference = &CSettings::getStringFromPreferencesFile;
    setPreferencesFilePath(preferencesFilePath);
    // The order matters. Default arguments are evaluated even when the preferences file has the
    // key, and both defaults below call fetchLocation(), which throws until the data folder is set
    // here. They also create the default modules folder, whichever path is chosen in the end.
    setDataDirectory(preference(kDataDirectoryKey, dataLocationInUserFolder(kApplicationName, true)));
    setCafDbFilePath(preference(kCafDbFilePathKey, getCafDbFilePathDefault()));
    setCafModulesPath(preference(kCafModulesPathKey, getCafModulesPathDefault()));
}

void CStorageLocation::reset()
{
    g_paths = {};
}

void CStorageLocation::logInformation()
{
    LOG_DEBUG("Preferences file path: ", g_paths.preferencesFile);
    LOG_DEBUG("Data directory: ", g_paths.dataFolder);
    LOG_DEBUG("CafDb file path: ", g_paths.catalogueFile);
    LOG_DEBUG("Caf modules path: ", g_paths.modulesFolder);
}

void CStorageLocation::setPreferencesFilePath(const QString& path)
{
    LOG_DEBUG("Preferences file path is set to ", path);
    g_paths.preferencesFile = path;
}

QString CStorageLocation::getCurrentPreferencesFilePath()
{
    return required(g_paths.preferencesFile, "Preferences file path not set");
}

QString CStorageLocation::getDefaultPreferencesFilePath()
{
    return dataLocationInUserFolder(kApplicationName, true) + "Preferences.ini";
}

void CStorageLocation::setDataDirectory(const QString& path)
{
    LOG_DEBUG("Data directory path is set to ", path);
    // cleanPath() drops a trailing separator, so just one is added: "/data//brisa/" and
    // "/data/brisa" both become "/data/brisa/". fetchLocation() appends names directly and needs
    // it.
    g_paths.dataFolder = QDir::cleanPath(path) + '/';
}

QString CStorageLocation::getCurrentDataDirectory()
{
    return required(g_paths.dataFolder, "Data directory is not set");
}

// With the data folder "/data/brisa/", the name "Db" gives "/data/brisa/Db/".
QString CStorageLocation::fetchLocation(const QString& name)
{
    return createPathIfNotExists(getCurrentDataDirectory() + name + '/');
}

QString CStorageLocation::diskCacheLocation()
{
    // The folder has to exist before it can be hidden, so it is fetched first. Hiding is repeated
    // at each call.
    const QString folder = fetchLocation("DiskCache");
    Platform::hideFromFileManagers(folder);
    return folder;
}

QString CStorageLocation::dbDataPath()
{
    return fetchLocation("Db");
}

QString CStorageLocation::loggerFilesPath()
{
    return fetchLocation("Logs");
}

QString CStorageLocation::crashFilesPath()
{
    return fetchLocation("CrashReports");
}

QString CStorageLocation::crashTempFilesPath()
{
    // Lies inside the crash reports' folder, apart from tempFilesPath(), which uses the same
    // folder name directly under the data folder.
    return createPathIfNotExists(crashFilesPath() + kTempFolderName + '/');
}

QString CStorageLocation::tempFilesPath()
{
    return fetchLocation(kTempFolderName);
}

QString CStorageLocation::getCafModulesPathDefault()
{
    return fetchLocation(kModulesFolderName);
}

void CStorageLocation::setCafDbFilePath(const QString& path)
{
    LOG_DEBUG("CafDb file path is set to ", path);
    g_paths.catalogueFile = path;
}

QString CStorageLocation::getCafDbFilePathCurrent()
{
    return required(g_paths.catalogueFile, "CafDb file path not set");
}

// Creates the default modules folder on the way, but not the catalogue file.
QString CStorageLocation::getCafDbFilePathDefault()
{
    return getCafModulesPathDefault() + getCafDbFileNameDefault();
}

QString CStorageLocation::getCafDbFilePathTemporary()
{
    // filePath() adds a separator only where one is missing; plain concatenation would go wrong
    // for a modules path without one.
    return QDir(getCafModulesPathCurrent()).filePath("TmpCAFList.db");
}

void CStorageLocation::setCafModulesPath(const QString& path)
{
    LOG_DEBUG("Caf modules path is set to ", path);
    g_paths.modulesFolder = path;
}

QString CStorageLocation::getCafModulesPathCurrent()
{
    return required(g_paths.modulesFolder, "CafData path not set");
}

QString CStorageLocation::CAFUserDecisionsStorageFilePath()
{
    return QDir(getCafModulesPathCurrent()).filePath("CAFUserDecisionsStorage.bin");
}

QString CStorageLocation::getCafDbNameDefault()
{
    return "CAFList";
}

QString CStorageLocation::getCafDbFileExtensionDefault()
{
    return ".db";
}

QString CStorageLocation::getCafDbFileNameDefault()
{
    return getCafDbNameDefault() + getCafDbFileExtensionDefault();
}

// Gives "CAFListBR4" for major version 4. The result is also part of the settings key below, so
// another major version keeps its own time of the last check.
QString CStorageLocation::getCafDbCheckForUpdateProductName()
{
    return QString("CAFListBR%1").arg(kMajorVersion);
}

QString CStorageLocation::getCafDbLastCheckForUpdateTimeKeyName()
{
    return "CafListLastCheckUpdateTime" + getCafDbCheckForUpdateProductName();
}

// Has no separator at its end, so the callers below start their part with "/".
QString CStorageLocation::getExecutableDir()
{
    return QFileInfo(getCurrentExePath()).path();
}

QString CStorageLocation::featureTogglePath()
{
    return getExecutableDir() + "/BR4.lua";
}

QString CStorageLocation::fontsFilePath()
{
    return getExecutableDir() + "/Fonts/arvo_fonts.fnt";
}

QString CStorageLocation::getCameraModulesFolderPath()
{
    return getExecutableDir() + "/CameraModules";
}

QString CStorageLocation::dataLocationInUserFolder(const QString& productName, bool create)
{
    // absolutePath() removes doubled and trailing separators, so the result ends with just one.
    const QString folder = QDir(getUserLocalAppDataArvoProductDir(productName)).absolutePath() + '/';
    return create ? createPathIfNotExists(folder) : folder;
}

QString CStorageLocation::commonLocation()
{
    // Unlike the paths from fetchLocation(), this one has no separator at its end.
    return createPathIfNotExists(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + '/'
                                 + kApplicationName);
}

QString CStorageLocation::presetsFilesPath()
{
    return getPresetsPath();
}

QString CStorageLocation::sessionSingleAppDirectory()
{
    return Platform::runtimeFolder();
}

QString CStorageLocation::getSamplePicturesLocation()
{
    const QString pictures = Platform::picturesFolder();
    // The path is only composed, so the samples folder may be missing. Without a pictures folder
    // the result is empty.
    return pictures.isEmpty() ? QString() : QDir(pictures).filePath("Arvo Brisa 4 Samples/");
}

QStringList CStorageLocation::dataDirectoryArvoProductsWithoutCurrent()
{
    QStringList folders;
    // Products may lie under either of two spellings, "Arvo_Labs" and "Arvo". The iterator stays
    // on the first level, and a maker's folder that does not exist yields nothing.
    for (const QString& makerFolder : {getUserLocalAppDataArvoProductDir({}), getUserLocalAppDataArvoDir()}) {
        QDirIterator products(makerFolder, QDir::Dirs | QDir::NoDotAndDotDot);
        while (products.hasNext()) {
            const QFileInfo product = products.nextFileInfo();
            // Compares the bare folder name, so the program's own folder is left out under both
            // spellings.
            if (product.fileName() != kApplicationName)
                folders.append(product.absoluteFilePath());
        }
    }
    return folders;
}

QString CStorageLocation::cafDataPathOfCalvexLatestVersion()
{
    // The first readable folder wins, so newer versions must come first: with the modules of 10
    // and 9 present, those of 10 are taken. A missing folder is not readable, and an empty result
    // means that none was found.
    for (const char* product : {"Arvo Calvex 11", "Arvo Calvex 10", "Arvo Cal Vex 9"}) {
        const QString folder = modulesFolderOf(product);
        if (QDir(folder).isReadable())
            return folder;
    }
    return {};
}

// Returns the path without testing that the folder exists, unlike the search above.
QString CStorageLocation::cafDataPathOfPerspecta2()
{
    return modulesFolderOf("Arvo Perspecta 2");
}

} // namespace ARVO_Brisav4
