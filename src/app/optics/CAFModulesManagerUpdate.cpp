// How a newer catalogue is found, fetched and put in place.

#include "app/optics/CAFModulesManagerData.h"
#include "app/optics/StoreFiles.h"
#include "utils/core/Log.h"
#include "utils/core/RemoteHosts.h"
#include "utils/core/Settings.h"
#include "utils/platform/FileSystem.h"

#include <QDateTime>
#include <QFile>

using namespace ARVO_Brisav4;

namespace {

const QString kMethod = QStringLiteral("FindUpdate");
const QString kCheckEnabledKey = QStringLiteral("CafDbCfuEnabled");

// Keys of the preferences file.
const QString kCatalogueHostKey = QStringLiteral("CAF/CafModuleHost");
const QString kProductNameKey = QStringLiteral("CheckForUpdate/CafModuleProductName");

SoapMessage findUpdateRequest(const QString& version)
{
    const QString product =
        CSettings::getStringFromPreferencesFile(kProductNameKey, CStorageLocation::getCafDbCheckForUpdateProductName());
    SoapMessage request;
    request.setMethod(kMethod, kUpdateServiceNamespace);
    request.addMethodArgument("product", {}, product);
    request.addMethodArgument("platform", {}, kServicePlatformName);
    request.addMethodArgument("version", {}, version);
    return request;
}

} // namespace

void CAFModulesManager::checkNewCafDbVersion()
{
    CSettings settings;
    const QUrl host = remoteHostUrl(kCatalogueHostKey);
    if (settings.value(kCheckEnabledKey, "1").toString() != "1" || host.isEmpty()) {
        LOG_DEBUG("CafDb check for update is disabled");
        return;
    }
    ASSERT_X_RETURN(m_data);

    const QString lastCheckKey = CStorageLocation::getCafDbLastCheckForUpdateTimeKeyName();
    const QDateTime lastCheck = QDateTime::fromString(settings.value(lastCheckKey).toString(), Qt::ISODate);
    const QDateTime now = QDateTime::currentDateTime();
    if (lastCheck.isValid() && now < lastCheck.addDays(1)) {
        LOG_INFO("No CafDb update needed, last check ", lastCheck.toString());
        return;
    }
    // A request that fails counts as the day's check too.
    settings.setValue(lastCheckKey, now.toString(Qt::ISODate));

    const SoapMessage request = findUpdateRequest(cafDbVersion());
    LOG_INFO("Checking for CafDb update: ", request.toXmlString());
    m_data->transport.setBaseUrl(host);
    m_data->transport.setAction(kUpdateServiceNamespace + '/' + kMethod);
    m_data->transport.submitRequest(request, kUpdateServicePath);
}

void CAFModulesManager::onCheckNewCafDbVersionFinished()
{
    ASSERT_X_RETURN(m_data);
    if (m_data->transport.wasCancelled())
        return;
    const SoapType& answer = m_data->transport.getResponse().method();
    if (const QString result = answer["FindUpdateResult"].toString(); result != "NoError") {
        LOG_WARNING("No update after quering CafDb update server: ", logExcerpt(result));
        return;
    }

    const QVersionNumber offered = QVersionNumber::fromString(answer["newVersion"].toString());
    const QVersionNumber current = QVersionNumber::fromString(cafDbVersion());
    if (offered <= current) {
        LOG_INFO("Up-to-date version of CafDb is installed ", current.toString(), ", version on the server is ",
                 offered.toString());
        return;
    }

    const QString url = answer["downloadURL"].toString();
    if (url.isEmpty()) {
        LOG_ERROR("Cannot update CafDb. New version of CafDb detected, but download URL is empty!");
        return;
    }
    LOG_INFO("Newer version ", offered.toString(), " of CafDb than installed ", current.toString(),
             " detected, proceding to download and update.");

    auto status = CDownloadManager::eNoError;
    m_data->expectedDownloadId =
        m_data->downloadManager->downloadFromUrl(QUrl(url), CStorageLocation::getCafDbFilePathTemporary(), status);
    if (status != CDownloadManager::eNoError) {
        LOG_ERROR("Cannot start loading CAF database in function CAFModulesManager::onCheckNewCafDbVersionFinished: ",
                  int(status));
    }
}

void CAFModulesManager::onDownloadManagerFinished(const QString& downloadId)
{
    ASSERT_X_RETURN(m_data);
    LOG_INFO("Cafdb Download finished for ", downloadId, " expecting id ", m_data->expectedDownloadId);
    if (downloadId != m_data->expectedDownloadId)
        return;

    if (m_data->reloadingBlocked) {
        CSettings().setValue(kCafRequestToReplaceDbKey, "true");
        LOG_INFO("CafDb is blocked, setting ", kCafRequestToReplaceDbKey, " will reload later");
    } else {
        reloadCafDb();
    }
}

void CAFModulesManager::setCafDbReloadingBlocked(bool blocked)
{
    ASSERT_X_RETURN(m_data, "Not initialized CAFModuelsManager data");
    m_data->reloadingBlocked = blocked;
}

void CAFModulesManager::reloadCafDb()
{
    ASSERT_X_RETURN(m_data);
    m_data->expectedDownloadId.clear();
    // Into the same record: an image that a scan met while there was no catalogue would never get its module.
    replaceDownloadedCafList();
    loadCafDb(QFileInfo(m_data->loadedCataloguePath));
}

bool CAFModulesManager::replaceDownloadedCafList()
{
    LOG_INFO("Finish replacing of the old CafDb with the downloaded one");
    const QString downloaded = CStorageLocation::getCafDbFilePathTemporary();
    const QString current = CStorageLocation::getCafDbFilePathCurrent();

    const char* failure = nullptr;
    if (!QFile::exists(downloaded))
        failure = "New caf list should be exists!!!";
    else if (!QFile::setPermissions(downloaded, QFile::ReadOwner | QFile::WriteOwner))
        failure = "Downloaded caf db should be writable!!!";
    else if (const QVersionNumber version = StoreFiles::catalogueVersion(downloaded); version.isNull())
        failure = "downloaded corrupted caf list!!!";
    // The offer's version is only what the server said; an older file would take the lenses of later ones away.
    else if (QFile::exists(current) && version <= StoreFiles::catalogueVersion(current))
        failure = "The downloaded CafDb is no newer than the installed one, which stays";
    else if (QFile::exists(current) && !Platform::clearReadOnly(current))
        failure = "Old bd file should be removable!!!";
    else if (!StoreFiles::replaceWithCopy(downloaded, current))
        failure = "Could not rename temp CafDb into the final CafDb";
    if (failure) {
        LOG_ERROR(failure);
        return false;
    }

    QFile::remove(downloaded);
    CSettings().remove(kCafRequestToReplaceDbKey);
    LOG_INFO("Done replacing already downloaded caf from ", downloaded);
    return true;
}
