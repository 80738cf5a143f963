#pragma once

#include <QString>
#include <QStringList>

namespace ARVO_Brisav4 {

/// Knows every folder and file that the programs keep data in.
///
/// Initialise it once at start-up, before other threads run; from then on any thread may ask. Until then, whatever
/// depends on the preferences file throws std::runtime_error.
class CStorageLocation
{
public:
    CStorageLocation() = delete;

    static void initializeFromPreferencesFile(const QString& preferencesFilePath);
    /// Forgets every path, as before the initialisation.
    static void reset();
    static void logInformation();

    static void setPreferencesFilePath(const QString& path);
    static QString getCurrentPreferencesFilePath();
    static QString getDefaultPreferencesFilePath();

    static void setDataDirectory(const QString& path);
    /// Ends with a separator.
    static QString getCurrentDataDirectory();

    // Folders within the data folder. Each is created when missing, and its path ends with a separator.
    static QString diskCacheLocation();
    static QString dbDataPath();
    static QString loggerFilesPath();
    static QString crashFilesPath();
    static QString crashTempFilesPath();
    static QString tempFilesPath();
    static QString getCafModulesPathDefault();

    // The optics modules and their catalogue.
    static void setCafDbFilePath(const QString& path);
    static QString getCafDbFilePathCurrent();
    static QString getCafDbFilePathDefault();
    static QString getCafDbFilePathTemporary();
    static void setCafModulesPath(const QString& path);
    /// As the preferences file spells it, with or without a trailing separator.
    static QString getCafModulesPathCurrent();
    static QString CAFUserDecisionsStorageFilePath();
    static QString getCafDbNameDefault();
    static QString getCafDbFileExtensionDefault();
    static QString getCafDbFileNameDefault();
    static QString getCafDbCheckForUpdateProductName();
    static QString getCafDbLastCheckForUpdateTimeKeyName();

    // What is installed beside the programs.
    static QString getExecutableDir();
    static QString featureTogglePath();
    static QString fontsFilePath();
    static QString getCameraModulesFolderPath();

    /// A product's folder in the user's data, ending with a separator.
    static QString dataLocationInUserFolder(const QString& productName, bool create);
    /// The program's folder in the user's documents, created when missing.
    static QString commonLocation();
    static QString presetsFilesPath();
    /// The private folder for the single-instance lock and socket.
    static QString sessionSingleAppDirectory();
    static QString getSamplePicturesLocation();

    // The maker's other products, whose optics modules can be taken over.
    static QStringList dataDirectoryArvoProductsWithoutCurrent();
    static QString cafDataPathOfCalvexLatestVersion();
    static QString cafDataPathOfPerspecta2();

private:
    static QString fetchLocation(const QString& name);
};

} // namespace ARVO_Brisav4
