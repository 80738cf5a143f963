/*
 * Sends each usage event as one GET request, with the event as Base64 JSON in the address. send()
 * merges three groups of properties, starts the request, puts limits on the answer's size and
 * duration, and returns without waiting unless asked to. The answer's content is not read. The
 * user's ID is fetched once, at construction, and goes into every event.
 */
#include "app/online/MixpanelStatisticSender.h"

#include "app/common/Product.h"
#include "utils/core/AnswerLimit.h"
#include "utils/core/LanguageManager.h"
#include "utils/core/Log.h"
#include "utils/core/RemoteHosts.h"
#include "utils/core/SharedUtils.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QNetworkReply>
#include <QSysInfo>
#include <QTimer>
#include <QVersionNumber>

using namespace ARVO_Brisav4;
using namespace std::chrono_literals;

namespace {

// Three separate limits: how long a caller may be held up, how long a transfer may stand still,
// and how long the whole answer may take. The last one also ends an answer that keeps trickling in
// and so never stands still.
constexpr auto kLongestWait = 3s;
constexpr int kTransferTimeoutMs = 10'000;
// The service answers with a word.
constexpr auto kLongestAnswer = 10s;
constexpr int kSendsBetweenFlushes = 20;

// Runs a nested event loop until the reply finishes or three seconds pass, whichever comes first.
// Other events are handled meanwhile, so the caller must be ready for reentry. Running out of time
// does not abort the request.
void waitBrieflyFor(const QNetworkReply* reply)
{
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(kLongestWait, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

CMixpanelStatisticSender::CMixpanelStatisticSender(QString token, const QUrl& host, QObject* parent)
    : QObject(parent)
    , m_token(std::move(token))
    , m_userId(getUserID())
    , m_requestPrefix(host.toString() + "/track/?ip=1&data=")
{
    // The manager disposes of each finished reply, so no code here deletes one, and a reply must
    // not be used after waitBrieflyFor.
    m_network.setAutoDeleteReplies(true);
    m_network.setTransferTimeout(kTransferTimeoutMs);
}

void CMixpanelStatisticSender::send(const QString& eventName, const EventProperties& eventProperties, bool waitForReply)
{
    // Later groups overwrite earlier ones: an event property called "Platform" would replace the
    // general one, and one called "token" would replace the token.
    QJsonObject properties;
    addBaseProperties(properties);
    addSuperProperties(properties);
    addEventProperties(properties, eventProperties);
    const QJsonDocument event(QJsonObject{{"event", eventName}, {"properties", properties}});

    QNetworkReply* const reply = m_network.get(QNetworkRequest(m_requestPrefix + event.toJson().toBase64()));
    AnswerLimit::refuseLargerThan(reply, kLargestAnswer, [] {
        LOG_WARNING("The statistics service's answer is larger than ", kLargestAnswer, " bytes, and was dropped");
    });
    AnswerLimit::refuseSlowerThan(reply, kLongestAnswer, [] {
        LOG_WARNING("The statistics service's answer did not come whole within ", kLongestAnswer.count(),
                    " seconds, and was dropped");
    });
    // Comes after both limits are attached, so that they already hold while the nested loop runs.
    if (waitForReply)
        waitBrieflyFor(reply);

    // A caller that sends in a long loop would otherwise pile up requests that never start.
    static int sends = 0;
    // The counter is shared by all senders. It is reset before the posted events are delivered,
    // because one of them may call send() again and must find a fresh count.
    if (++sends == kSendsBetweenFlushes) {
        sends = 0;
        QCoreApplication::sendPostedEvents();
    }
}

QString CMixpanelStatisticSender::osVersionName()
{
    return QSysInfo::prettyProductName();
}

void CMixpanelStatisticSender::addBaseProperties(QJsonObject& properties) const
{
    properties["token"] = m_token;
    properties["distinct_id"] = m_userId;
    // Milliseconds since the epoch at the moment of sending.
    properties["time"] = QDateTime::currentMSecsSinceEpoch();
}

void CMixpanelStatisticSender::addSuperProperties(QJsonObject& properties) const
{
    properties["Build Number"] = QVersionNumber::fromString(BuildInfo::version()).segmentAt(3);
    properties["Product Language"] = CLanguageManager::instance().settingsAbbrv();
    properties["Product Version"] = shortVersion();
    properties["Platform"] = kServicePlatformName;
    properties["OS version"] = osVersionName();
    properties["Arvo User ID"] = m_userId;
    // The language's English name, such as "German", not a code.
    properties["OS Language"] = QLocale::languageToString(QLocale::system().language());
}

void CMixpanelStatisticSender::addEventProperties(QJsonObject& properties, const EventProperties& eventProperties) const
{
    // The properties come as a list, which may repeat a name; the last value wins. Numbers and
    // booleans keep their JSON types instead of becoming text.
    for (const auto& [name, value] : eventProperties)
        properties[name] = QJsonValue::fromVariant(value);
}
