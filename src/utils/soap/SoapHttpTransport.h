#pragma once

#include "utils/soap/SoapMessage.h"

#include <QObject>
#include <QPointer>
#include <QUrl>

#include <chrono>

class QNetworkAccessManager;
class QNetworkReply;

namespace ARVO_Brisav4 {

/// Posts one SOAP request at a time. Every outcome, a silent server included, ends in the two `responseReady`
/// signals, with failures as faults in the response. Used on the thread that created it.
class SoapHttpTransport : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kDefaultTimeout{5000};
    /// Time enough for the largest answer on a slow line.
    static constexpr std::chrono::milliseconds kDefaultLongestAnswer{120'000};
    /// Far beyond any answer of a service. A larger one is dropped as it comes, rather than held in memory.
    static constexpr qint64 kLargestAnswer = qint64(16) * 1024 * 1024;

    explicit SoapHttpTransport(QObject* parent = nullptr);
    ~SoapHttpTransport() override;

    /// Port 0 means the scheme's own.
    void setHost(const QString& host, int port = 0);
    void setHost(const QString& host, bool useSecureHttp, int port);
    /// Scheme, host and port at once. A path in the URL goes before the path of each request.
    void setBaseUrl(const QUrl& url) { m_baseUrl = url; }
    /// Sent as it is; a service that wants quotes needs them in the text.
    void setAction(const QString& action) { m_action = action; }
    /// How long a request may go without a byte moving.
    void setTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }
    /// How long the answer may take once the request has been sent, however steadily it comes.
    void setLongestAnswer(std::chrono::milliseconds longest) { m_longestAnswer = longest; }

    void submitRequest(const SoapMessage& request, const QString& path);
    const SoapMessage& getResponse() const { return m_response; }

    QNetworkAccessManager* networkAccessManager();
    /// Null once the event loop has deleted the finished reply.
    QNetworkReply* networkReply() const;
    /// Whether someone aborted the reply; a time-out or an answer too large is no cancel. Ask from a slot of
    /// `responseReady`.
    bool wasCancelled() const;

signals:
    void responseReady();
    void responseReady(const ARVO_Brisav4::SoapMessage& response);

private:
    void watchForSilence(QNetworkReply* reply);
    void readResponse(QNetworkReply* reply);
    void setTransportFault(int error, const QString& text);

    QNetworkAccessManager* m_manager;
    QPointer<QNetworkReply> m_reply;
    QUrl m_baseUrl;
    QString m_action;
    std::chrono::milliseconds m_timeout = kDefaultTimeout;
    std::chrono::milliseconds m_longestAnswer = kDefaultLongestAnswer;
    SoapMessage m_response;
};

} // namespace ARVO_Brisav4
