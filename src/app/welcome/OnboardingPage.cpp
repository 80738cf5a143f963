/*
 * Chooses between a page on a server and one in the resources, in the language of the user
 * interface. The language is worked out first, because it goes into the query of the remote
 * address and into the file name of the local one. The remote address is used only if a blocking
 * TCP connection succeeds.
 */
#include "app/welcome/OnboardingPage.h"

#include "utils/core/BuildInfo.h"
#include "utils/core/LanguageManager.h"
#include "utils/core/RedirectionLinks.h"
#include "utils/core/RemoteHosts.h"

#include <QFile>
#include <QTcpSocket>
#include <QUrlQuery>

using ARVO_Brisav4::remoteHostUrl;

namespace {

constexpr char kServerKey[] = "Onboarding/HostName";
constexpr char kWebSiteKey[] = "Onboarding/WebSiteHostName";
constexpr int kProbeTimeoutMs = 3000;

bool isReachable(const QUrl& host)
{
    QTcpSocket probe;
    // A port in the URL wins; otherwise https gives 443 and any other scheme 80.
    probe.connectToHost(host.host(), static_cast<quint16>(host.port(host.scheme() == "https" ? 443 : 80)));
    return probe.waitForConnected(kProbeTimeoutMs);
}

} // namespace

QString onboardingPageLanguage()
{
    const QString language =
        CRedirectionLinks::getCurrentLanguageAbbrvForLinks(CLanguageManager::instance().loadedLanguageID());
    return language.compare("zh-cn", Qt::CaseInsensitive) == 0 ? "zh" : language;
}

QUrl remoteOnboardingUrl(const QString& language)
{
    QUrl url = remoteHostUrl(kServerKey, "https");
    if (url.isEmpty())
        return {};
    url.setPath(url.path() + "/brisa/redirect/");
    url.setQuery(QUrlQuery{
        {"product", "brisa"}, {"platform", "win"}, {"version", BuildInfo::version()}, {"language", language}});
    return url;
}

QUrl localOnboardingUrl(const QString& language)
{
    Q_INIT_RESOURCE(iav);
    const QString path = QStringLiteral(":/iav/%1.html");
    // QFile knows the resource as ":/iav/fr.html" while a QUrl needs "qrc:/iav/fr.html", hence the
    // prefix after the check.
    return QUrl("qrc" + path.arg(QFile::exists(path.arg(language)) ? language : "en"));
}

QUrl chooseOnboardingUrl()
{
    const QString language = onboardingPageLanguage();
    const QUrl remote = remoteOnboardingUrl(language);
    const QUrl webSite = remoteHostUrl(kWebSiteKey);
    // With no remote address the test stops here, without the wait for a connection. The web site,
    // where configured, is probed in place of the remote host.
    const bool isOnline = !remote.isEmpty() && isReachable(webSite.isEmpty() ? remote : webSite);
    return isOnline ? remote : localOnboardingUrl(language);
}
