// How the store is filled from what is built in and from other folders.

#include "app/optics/CAFModulesManagerData.h"
#include "app/optics/StoreFiles.h"
#include "utils/core/Log.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTemporaryFile>

using namespace ARVO_Brisav4;

/// The data lies in a static library, from which the linker takes only what is referred to.
static QDir builtInFolder(const QString& name)
{
    Q_INIT_RESOURCE(calibration);
    return {":/calibration/" + name};
}

namespace {

QDir moduleFolder()
{
    return {CStorageLocation::getCafModulesPathCurrent()};
}

QStringList moduleFileNames(const QDir& folder)
{
    return folder.entryList({'*' + StoreFiles::kModuleSuffix}, QDir::Files, QDir::Unsorted);
}

/// The engine reads only real files. Each start copies to a name of its own: another instance of the program, or
/// another user's that shares the folder, may be reading its copy at the same moment.
QVersionNumber builtInVersion(const QString& resource)
{
    QTemporaryFile copy(moduleFolder().filePath("ResourceCAFList.XXXXXX.db"));
    if (!copy.open())
        return {};
    copy.close();
    if (!StoreFiles::copyQuickly(resource, copy.fileName()))
        return {};
    const QVersionNumber version = StoreFiles::catalogueVersion(copy.fileName());
    ASSERT(!version.isNull());
    return version;
}

} // namespace

bool CAFModulesManager::copyCafListToUserStorage()
{
    if (!moduleFolder().mkpath(".")) {
        LOG_DEBUG("Cannot create CAF modules folder");
        return false;
    }

    const QString builtIn = builtInFolder("db").filePath(CStorageLocation::getCafDbFileNameDefault());
    const QString userFile = CStorageLocation::getCafDbFilePathDefault();
    const QVersionNumber installed =
        QFile::exists(userFile) ? StoreFiles::catalogueVersion(userFile) : QVersionNumber();
    if (installed.isNull())
        return StoreFiles::replaceWithCopy(builtIn, userFile);

    if (const QVersionNumber shipped = builtInVersion(builtIn); shipped > installed) {
        LOG_INFO("Replacing old CafDb version ", installed.toString(), " with the newer one ", shipped.toString());
        StoreFiles::replaceWithCopy(builtIn, userFile);
    }
    return true;
}

bool CAFModulesManager::copyCafModulesToUserStorage()
{
    const QDir store = moduleFolder();
    if (!store.mkpath(".")) {
        LOG_DEBUG("Cannot create caf data folder: ", store.path());
        return false;
    }

    const QDir builtIn = builtInFolder("caf");
    bool copiedAll = true;
    for (const QString& name : moduleFileNames(builtIn)) {
        const QString source = builtIn.absoluteFilePath(name);
        const QString target = store.filePath(name);
        if (!QFile::exists(target) && !StoreFiles::copyQuickly(source, target)) {
            LOG_DEBUG("Cannot copy \"", source, "\" to \"", target, "\"");
            copiedAll = false;
        }
    }
    return copiedAll;
}

bool CAFModulesManager::restoreBuiltInModule(const QString& cafId)
{
    ASSERT_X_RETURN_VALUE(m_data, false);
    const QString target = moduleFilePath(cafId);
    const QTemporaryDir trial;
    if (target.isEmpty() || !trial.isValid())
        return false;

    const QString name = cafId + StoreFiles::kModuleSuffix;
    Arvo::CAFList catalogue(trial.path().toStdString());
    catalogue.LoadDB(m_data->loadedCataloguePath.toStdString());
    return StoreFiles::copyQuickly(builtInFolder("caf").filePath(name), trial.filePath(name))
           && !catalogue.IsProfileOutOfDate(cafId.toStdString())
           && StoreFiles::replaceWithCopy(trial.filePath(name), target);
}

bool CAFModulesManager::addCafModule(const QString& filePathSrc, const QString& newFileName)
{
    return moduleFolder().mkpath(".") && QFile::copy(filePathSrc, moduleFolder().filePath(newFileName));
}

bool CAFModulesManager::addCafModules(const QString& folderPathSrc)
{
    const QDir source(folderPathSrc);
    bool copiedAll = true;
    for (const QString& name : moduleFileNames(source))
        copiedAll &= addCafModule(source.filePath(name), name);
    return copiedAll;
}
