/*
 * Turns a host named in the preferences file into a base address for requests, and makes a reply's
 * error text fit for the log. Whatever remoteHostUrl returns has passed isWebUrl or is empty.
 */
#include "utils/core/RemoteHosts.h"

#include "utils/core/Log.h"
#include "utils/core/Settings.h"

#include <QNetworkReply>

namespace ARVO_Brisav4 {

bool isWebUrl(const QUrl& url)
{
    return url.isValid() && !url.host().isEmpty() && (url.scheme() == "http" || url.scheme() == "https");
}

QUrl remoteHostUrl(const QString& preferencesKey, const QString& defaultScheme)
{
    const QString host = CSettings::getStringFromPreferencesFile(preferencesKey).trimmed();
    if (host.isEmpty())
        return {};

    QUrl url(host.contains("://") ? host : defaultScheme + "://" + host);
    if (!isWebUrl(url)) {
        LOG_WARNING(preferencesKey, " is neither a host nor a web address");
        return {};
    }
    if (url.path().endsWith('/'))
        url.setPath(url.path().chopped(1));
    return url;
}

QString networkErrorText(const QNetworkReply& reply)
{
    QString text = reply.errorString();
    const QUrl url = reply.url();
    if (!url.password().isEmpty())
        text.replace(url.toString(), url.toDisplayString());
    return text;
}

} // namespace ARVO_Brisav4
