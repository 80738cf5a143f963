#include "app/online/OrbilineUpdateService.h"

#include "app/online/OrbilineUpdateReply.h"
#include "utils/core/LanguageManager.h"
#include "utils/core/RemoteHosts.h"
#include "utils/core/Settings.h"

using namespace ARVO_Brisav4;

namespace {

const QString kAutoCheckKey = QStringLiteral("isAutoCheck");
const QString kLastCheckDateKey = QStringLiteral("lastCheckDate");
const QString kSkippedVersionKey = QStringLiteral("skippedVersion");

} // namespace

bool OrbilineUpdateService::isAutoCheck() const
{
    return CSettings().value(kAutoCheckKey, true).toBool();
}

void OrbilineUpdateService::setAutoCheck(bool enabled)
{
    CSettings().setValue(kAutoCheckKey, enabled);
}

QString OrbilineUpdateService::skippedVersion() const
{
    return CSettings().value(kSkippedVersionKey).toString();
}

void OrbilineUpdateService::setSkippedVersion(const QString& version)
{
    CSettings().setValue(kSkippedVersionKey, version);
}

QString OrbilineUpdateService::currentVersion() const
{
    return BuildInfo::version();
}

QString OrbilineUpdateService::platform() const
{
    return kServicePlatformName;
}

QString OrbilineUpdateService::language() const
{
    const QString abbreviation = CLanguageManager::instance().currentLanguageAbbrv();
    if (abbreviation.isEmpty())
        return "en";
    return abbreviation.compare("ja", Qt::CaseInsensitive) == 0 ? "jp" : abbreviation;
}

QUrl OrbilineUpdateService::hostName() const
{
    return remoteHostUrl(kUpdateHostKey);
}

QDateTime OrbilineUpdateService::lastCheckDate() const
{
    return CSettings().value(kLastCheckDateKey).toDateTime();
}

void OrbilineUpdateService::setLastCheckDate(const QDateTime& date)
{
    CSettings().setValue(kLastCheckDateKey, date.toString(Qt::ISODate));
}

AbstractAppUpdateReply* OrbilineUpdateService::createReply(const UpdateAnswer& answer)
{
    return new OrbilineUpdateReply(this, answer);
}
