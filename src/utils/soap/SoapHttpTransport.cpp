/*
 * Sends a SOAP message by HTTP POST and turns the outcome into another one, be it the service's
 * envelope or a fault made here. submitRequest() clears the response, posts, and sets limits for
 * silence, size and duration on the reply. A time-out marks the reply with a property, since an
 * abort does not say why it came. The manager's finished signal leads to readResponse(), which
 * looks at that mark before the reply's own error. The host or base URL must be set before the
 * first request.
 */
#include "utils/soap/SoapHttpTransport.h"

#include "utils/core/AnswerLimit.h"
#include "utils/core/RemoteHosts.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

namespace ARVO_Brisav4 {
namespace {

constexpr int kHttpPort = 80;
constexpr int kHttpsPort = 443;
constexpr int kHttpContinue = 100;
constexpr int kHttpOk = 200;
constexpr const char* kTimedOutProperty = "timedOut";

bool mayCarryAnswer(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::NoError:
    case QNetworkReply::ContentAccessDenied:
    case QNetworkReply::ContentOperationNotPermittedError:
    case QNetworkReply::ContentNotFoundError:
    case QNetworkReply::UnknownContentError:
        return true;
    default:
        return false;
    }
}

} // namespace

SoapHttpTransport::SoapHttpTransport(QObject* parent)
    : QObject(parent)
    , m_manager(new QNetworkAccessManager(this))
{
    connect(m_manager, &QNetworkAccessManager::finished, this, &SoapHttpTransport::readResponse);
}

SoapHttpTransport::~SoapHttpTransport() = default;

void SoapHttpTransport::setHost(const QString& host, int port)
{
    setHost(host, false, port);
}

void SoapHttpTransport::setHost(const QString& host, bool useSecureHttp, int port)
{
    m_baseUrl.clear();
    m_baseUrl.setScheme(useSecureHttp ? "https" : "http");
    m_baseUrl.setHost(host);
    // Port 0 becomes 443 with secure HTTP and 80 without; 8080 stays 8080.
    m_baseUrl.setPort(port != 0 ? port : useSecureHttp ? kHttpsPort : kHttpPort);
}

// Replies a caller starts on this manager end in readResponse() too, which deletes them.
QNetworkAccessManager* SoapHttpTransport::networkAccessManager()
{
    return m_manager;
}

QNetworkReply* SoapHttpTransport::networkReply() const
{
    return m_reply;
}

bool SoapHttpTransport::wasCancelled() const
{
    return m_reply && m_reply->error() == QNetworkReply::OperationCanceledError
           && !m_reply->property(kTimedOutProperty).toBool() && !AnswerLimit::wasTooLarge(m_reply);
}

void SoapHttpTransport::submitRequest(const SoapMessage& request, const QString& path)
{
    QUrl url = m_baseUrl;
    // One slash is taken off the base path: "/soap/" and "/soap" both give "/soap/items" for
    // "/items", so the request path has to bring its own slash.
    url.setPath((url.path().endsWith('/') ? url.path().chopped(1) : url.path()) + path);
    QNetworkRequest post(url);
    post.setHeader(QNetworkRequest::ContentTypeHeader, "text/xml;charset=utf-8");
    post.setRawHeader("SOAPAction", m_action.toLatin1());
    // A request goes to the service it was given: Qt would post it again, body and all, wherever an answer sends it.
    post.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);

    // Faults are appended and a lookup finds the first, so an old one left here would hide the
    // new.
    m_response.clear();
    m_reply = m_manager->post(post, request.toXmlString().toUtf8());
    watchForSilence(m_reply);
    AnswerLimit::refuseLargerThan(m_reply, kLargestAnswer);
    QNetworkReply* const reply = m_reply;
    AnswerLimit::refuseSlowerThan(m_reply, m_longestAnswer, [reply] { reply->setProperty(kTimedOutProperty, true); });
}

// Qt's own transfer time-out cannot be told from a cancelled request.
void SoapHttpTransport::watchForSilence(QNetworkReply* reply)
{
    auto* const timer = new QTimer(reply);
    timer->setSingleShot(true);
    // Each progress signal starts the same interval over: with 5 seconds, a byte after 4 moves the
    // end to 9.
    connect(reply, &QNetworkReply::uploadProgress, timer, qOverload<>(&QTimer::start));
    connect(reply, &QNetworkReply::downloadProgress, timer, qOverload<>(&QTimer::start));
    connect(reply, &QNetworkReply::finished, timer, &QTimer::stop);
    connect(timer, &QTimer::timeout, reply, [reply] {
        // The mark goes first, because abort() can emit finished before it returns, and
        // readResponse() looks for it.
        reply->setProperty(kTimedOutProperty, true);
        reply->abort();
    });
    timer->start(m_timeout);
}

void SoapHttpTransport::readResponse(QNetworkReply* reply)
{
    m_reply = reply;
    if (reply->property(kTimedOutProperty).toBool()) {
        setTransportFault(QNetworkReply::TimeoutError, "Connection timed out");
    } else if (AnswerLimit::wasTooLarge(reply)) {
        setTransportFault(QNetworkReply::UnknownContentError,
                          QString("The answer is larger than %1 bytes").arg(kLargestAnswer));
    } else if (mayCarryAnswer(reply->error())) {
        m_response.setContent(reply->readAll());
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // A 404 with a plain envelope gets a Client fault here; a fault the service sent itself
        // stays as it is.
        if (status != kHttpOk && status != kHttpContinue && !m_response.isFault())
            m_response.setFaultCode(SoapMessage::Client);
    } else {
        setTransportFault(reply->error(), networkErrorText(*reply));
    }

    reply->deleteLater();
    // A slot of the first signal may delete this transport, and m_response with it.
    const QPointer<SoapHttpTransport> alive(this);
    emit responseReady();
    if (alive)
        emit responseReady(m_response);
}

void SoapHttpTransport::setTransportFault(int error, const QString& text)
{
    m_response.setFaultCode(SoapMessage::Client);
    // One arg() call places both texts, so a "%1" inside the error text is left alone.
    m_response.setFaultString(QString("Network transport error (%1): %2").arg(QString::number(error), text));
}

} // namespace ARVO_Brisav4
