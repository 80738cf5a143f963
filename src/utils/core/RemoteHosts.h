#pragma once

#include "utils/core/BuildInfo.h"

#include <QString>
#include <QUrl>

class QNetworkReply;

namespace ARVO_Brisav4 {

// The update service, which answers for the program and for the catalogue of optics modules.
inline const QString kUpdateServiceNamespace = BuildInfo::webSiteRoot() + "/CheckForUpdates";
inline const QString kUpdateServicePath = QStringLiteral("/CheckForUpdates/WSCheckForUpdates.asmx");
/// The only name under which the maker's services know a desktop build.
inline const QString kServicePlatformName = QStringLiteral("Win");

/// True for an http or https address with a host. An address that a server names is used only then.
bool isWebUrl(const QUrl& url);

/// The base address, without a trailing slash, that a key of the preferences file names as "host", "host:port" or a
/// web address. Empty when it names none, and nothing may then be sent.
QUrl remoteHostUrl(const QString& preferencesKey, const QString& defaultScheme = QStringLiteral("http"));

/// The reply's error text, fit for the log: Qt names the whole address there, with the password that a web address of
/// the preferences file may carry.
QString networkErrorText(const QNetworkReply& reply);

} // namespace ARVO_Brisav4
