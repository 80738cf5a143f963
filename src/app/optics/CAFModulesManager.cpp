#include "app/optics/CAFModulesManager.h"

#include "app/optics/CAFModulesManagerData.h"
#include "app/optics/StoreFiles.h"
#include "utils/core/Log.h"
#include "utils/core/RemoteHosts.h"
#include "utils/core/Settings.h"
#include "utils/core/SharedUtils.h"

#include <QDir>
#include <QDirIterator>

using namespace ARVO_Brisav4;

namespace {

const QString kModuleDownloadHostKey = QStringLiteral("CAF/ModuleDownloadHost");

bool isValidId(const QString& cafId)
{
    return Arvo::CAFList::IsValidModuleId(cafId.toStdString());
}

} // namespace

CAFModulesManager::CAFModulesManager() = default;
CAFModulesManager::~CAFModulesManager() = default;

bool CAFModulesManager::init()
{
    CAFModulesManager& manager = instance();
    manager.createData();

    if (isFirstLaunch()) {
        const std::pair<const char*, QString> products[]{
            {"latest version of Cal Vex", CStorageLocation::cafDataPathOfCalvexLatestVersion()},
            {"Perspecta 2", CStorageLocation::cafDataPathOfPerspecta2()}};
        for (const auto& [product, folder] : products) {
            if (folder.isEmpty())
                continue;
            LOG_DEBUG("Attempts to copy CAFs from ", product, " (", folder, ")");
            manager.addCafModules(folder);
        }
    }

    if (!manager.copyCafListToUserStorage()) {
        LOG_ERROR("Cannot copy CAF list to user data directory");
        return false;
    }
    if (!manager.copyCafModulesToUserStorage())
        LOG_ERROR("Cannot copy CAF modules to user data directory");
    if (CSettings().value(kCafRequestToReplaceDbKey).toString() == "true")
        manager.replaceDownloadedCafList();
    return manager.loadCafDb(QFileInfo(CStorageLocation::getCafDbFilePathCurrent()));
}

void CAFModulesManager::createData()
{
    releaseData();
    const std::lock_guard lock(m_catalogueMutex);
    m_data = std::make_unique<Data>();
    connect(&m_data->transport, qOverload<>(&SoapHttpTransport::responseReady), this,
            &CAFModulesManager::onCheckNewCafDbVersionFinished);
    connect(m_data->downloadManager.get(), &CDownloadManager::downloaded, this,
            &CAFModulesManager::onDownloadManagerFinished);
}

void CAFModulesManager::releaseData()
{
    if (m_data)
        m_data->downloadManager->cancelAllDownloads();
    const std::lock_guard lock(m_catalogueMutex);
    m_data.reset();
}

bool CAFModulesManager::loadCafDb(const QFileInfo& file)
{
    ASSERT_X_RETURN_VALUE(m_data, false);
    m_data->loadedCataloguePath = file.absoluteFilePath();
    const std::lock_guard lock(m_catalogueMutex);
    m_data->catalogue.LoadDB(m_data->loadedCataloguePath.toStdString());
    LOG_INFO("Loaded CafDb version ", cafDbVersion());
    return true;
}

QString CAFModulesManager::cafDbVersion() const
{
    ASSERT_X_RETURN_VALUE(m_data, {});
    return QString::fromStdString(m_data->catalogue.GetVersion());
}

QStringList CAFModulesManager::modulesForImage(const Arvo::Metadata::Metadata& metadata) const
{
    const std::lock_guard lock(m_catalogueMutex);
    ASSERT_X_RETURN_VALUE(m_data, {});
    const auto exif = metadata.GetExifRepresentation();
    ASSERT_X_RETURN_VALUE(exif, {}, "Invalid exif");

    std::vector<std::string> ids;
    if (!m_data->catalogue.GetMatchingModules(*exif, ids))
        LOG_WARNING("Error getting matching modules from exif");
    QStringList modules;
    for (const std::string& id : ids)
        modules.append(QString::fromStdString(id));
    return modules;
}

CafModuleData CAFModulesManager::getModuleData(const QString& cafId) const
{
    ASSERT_X_RETURN_VALUE(m_data, {});
    const Arvo::Dictionary info = m_data->catalogue.GetModuleInfo(cafId.toStdString());
    const auto text = [&](const char* key) { return QString::fromStdString(info.GetString(key)); };
    return {text("cid"), text("maker"), text("model"), text("lens")};
}

std::pair<QString, QString> CAFModulesManager::getModuleCaption(const QString& cafId) const
{
    const CafModuleData module = getModuleData(cafId);
    if (module.cid.isEmpty())
        return {};
    return {module.cid, QStringLiteral("%1 %2 + %3").arg(module.maker, module.model, module.lens)};
}

bool CAFModulesManager::isProfileOutOfDate(const QString& cafId) const
{
    ASSERT_X_RETURN_VALUE(m_data, false);
    ASSERT_X_RETURN_VALUE(!cafId.isEmpty(), false, "cafId is empty");
    return m_data->catalogue.IsProfileOutOfDate(cafId.toStdString());
}

QString CAFModulesManager::moduleFilePath(const QString& cafId) const
{
    if (!isValidId(cafId))
        return {};
    return QDir(CStorageLocation::getCafModulesPathCurrent()).filePath(cafId + StoreFiles::kModuleSuffix);
}

QString CAFModulesManager::findModuleInOtherProducts(const QString& cafId) const
{
    if (!isValidId(cafId))
        return {};
    for (const QString& product : CStorageLocation::dataDirectoryArvoProductsWithoutCurrent()) {
        QDirIterator folders(product, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (folders.hasNext()) {
            const QString path = QDir(folders.next()).filePath(cafId + StoreFiles::kModuleSuffix);
            if (QFileInfo::exists(path))
                return path;
        }
    }
    return {};
}

QString CAFModulesManager::availableModuleFilePath(const QString& cafId) const
{
    const QString path = moduleFilePath(cafId);
    return QFileInfo::exists(path) ? path : findModuleInOtherProducts(cafId);
}

bool CAFModulesManager::isModuleAvailable(const QString& cafId) const
{
    const QString path = availableModuleFilePath(cafId);
    return !path.isEmpty() && StoreFiles::isUsableModule(path);
}

QString CAFModulesManager::moduleFilePathOrDefault(const QString& cafId) const
{
    const QString path = availableModuleFilePath(cafId);
    return path.isEmpty() ? moduleFilePath(cafId) : path;
}

QUrl CAFModulesManager::moduleDownloadUrl(const QString& cafId) const
{
    QUrl url = remoteHostUrl(kModuleDownloadHostKey);
    if (url.isEmpty() || !isValidId(cafId))
        return {};
    url.setPath(url.path() + QStringLiteral("/Modules/%1.caf").arg(cafId));
    return url;
}
