#pragma once

#include <QList>
#include <QMap>
#include <QTcpServer>
#include <QUrl>

#include <chrono>
#include <functional>

class QTcpSocket;

namespace TestSupport {

struct HttpRequest
{
    QByteArray method;
    /// Path and query, as sent.
    QUrl target;
    /// Names in lower case.
    QMap<QByteArray, QByteArray> headers;
    QByteArray body;
};

struct HttpResponse
{
    int status = 200;
    QByteArray body = {};
    /// When not negative, only so many bytes of the body are sent and the connection is then held open.
    qsizetype stallAfter = -1;
    /// When not negative, only so many bytes of the body are sent and the connection is then closed.
    qsizetype cutAfter = -1;
    /// More header lines, each ending in CR LF.
    QByteArray headers = {};
    /// When positive, the body goes a byte at a time at this interval, and the connection is then closed.
    std::chrono::milliseconds trickle{0};

    /// Accepts the request and never says a word.
    static HttpResponse silence() { return {.status = 0}; }
};

/// A real HTTP server on loopback. It serves while the test's event loop runs.
class HttpServer : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<HttpResponse(const HttpRequest&)>;

    explicit HttpServer(HttpResponse response = {});
    explicit HttpServer(Handler handler);

    void setResponse(const HttpResponse& response);
    void setHandler(Handler handler) { m_handler = std::move(handler); }
    /// From now on connections are refused.
    void goOffline() { m_server.close(); }

    quint16 port() const { return m_port; }
    /// "127.0.0.1:port", as a host setting takes it.
    QString host() const;
    QUrl url(const QString& path = {}) const;
    const QList<HttpRequest>& requests() const { return m_requests; }

signals:
    void requestReceived();

private:
    void readRequest(QTcpSocket* socket);

    QTcpServer m_server;
    quint16 m_port = 0;
    Handler m_handler;
    QList<HttpRequest> m_requests;
};

/// A SOAP 1.1 envelope around the content of a body.
QByteArray soapEnvelope(const QByteArray& body);
QByteArray soapFault(const QByteArray& code, const QByteArray& text);

} // namespace TestSupport
