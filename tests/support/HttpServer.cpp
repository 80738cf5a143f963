/*
 * Answers HTTP requests through socket signals, so it needs a running event loop and no thread of
 * its own. Arriving bytes stay in the socket until they parse as a whole request, which is then
 * recorded, passed to the handler and answered. The response's fields choose how the body goes
 * out: whole, cut short, stalled or byte by byte. A fixed response is just a handler that returns
 * the same value each time.
 */
#include "support/HttpServer.h"

#include <QTcpSocket>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

namespace TestSupport {
namespace {

/// Nothing until the whole request is there.
std::optional<HttpRequest> parseRequest(const QByteArray& bytes)
{
    const QByteArray blankLine = "\r\n\r\n";
    const qsizetype headEnd = bytes.indexOf(blankLine);
    if (headEnd < 0)
        return std::nullopt;

    // Splitting at LF leaves a CR at the end of a line, which trimmed() takes off the header
    // values: "Content-Length: 5" is stored as "content-length" with "5".
    const QList<QByteArray> lines = bytes.left(headEnd).split('\n');
    const QList<QByteArray> words = lines.first().split(' ');
    HttpRequest request{words.value(0), QUrl::fromEncoded(words.value(1)), {}, bytes.mid(headEnd + blankLine.size())};
    for (const QByteArray& line : lines.mid(1)) {
        const qsizetype colon = line.indexOf(':');
        request.headers.insert(line.left(colon).toLower(), line.mid(colon + 1).trimmed());
    }
    // Without a Content-Length the value is empty and converts to 0, so the request is complete at
    // its blank line. With 5 and only 3 body bytes so far, the caller waits for more.
    if (request.body.size() < request.headers.value("content-length").toLongLong())
        return std::nullopt;
    return request;
}

void trickle(QTcpSocket* socket, const QByteArray& body, std::chrono::milliseconds interval)
{
    // The socket owns the timer, so the sending stops when the socket is deleted.
    auto* const timer = new QTimer(socket);
    // The count lives in the lambda between ticks. A body of 3 bytes takes three ticks, and the
    // fourth closes the connection.
    QObject::connect(timer, &QTimer::timeout, socket, [socket, body, sent = qsizetype(0)]() mutable {
        if (sent < body.size())
            socket->write(body.mid(sent++, 1));
        else
            socket->disconnectFromHost();
    });
    timer->start(interval);
}

} // namespace

HttpServer::HttpServer(HttpResponse response)
    : HttpServer(Handler())
{
    setResponse(response);
}

HttpServer::HttpServer(Handler handler)
    : m_handler(std::move(handler))
{
    EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost));
    m_port = m_server.serverPort();
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        // One signal may stand for several waiting connections, so the queue is emptied.
        while (QTcpSocket* const socket = m_server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readRequest(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

void HttpServer::setResponse(const HttpResponse& response)
{
    m_handler = [response](const HttpRequest&) { return response; };
}

QString HttpServer::host() const
{
    return QString("127.0.0.1:%1").arg(m_port);
}

QUrl HttpServer::url(const QString& path) const
{
    return QUrl("http://" + host() + path);
}

void HttpServer::readRequest(QTcpSocket* socket)
{
    // Peeking leaves an unfinished request in the socket, and the next readyRead parses it again
    // from its start.
    const auto request = parseRequest(socket->peek(socket->bytesAvailable()));
    if (!request)
        return;
    socket->readAll();
    // Recorded before the handler runs, so a handler that looks at requests() finds the current
    // one there.
    m_requests.append(*request);

    const HttpResponse response = m_handler(*request);
    // Status 0 writes nothing and leaves the connection open, yet the request is still recorded
    // and signalled.
    if (response.status != 0) {
        // The length is that of the full body even when less is sent, so the client can tell that
        // a cut or stalled body is incomplete.
        socket->write("HTTP/1.1 " + QByteArray::number(response.status) + " Status\r\nConnection: close\r\n"
                      + "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n" + response.headers
                      + "\r\n");
        if (response.trickle.count() > 0)
            trickle(socket, response.body, response.trickle);
        else if (response.cutAfter >= 0)
            socket->write(response.body.left(response.cutAfter));
        else
            socket->write(response.stallAfter < 0 ? response.body : response.body.left(response.stallAfter));
        // A stalled response stays open and a trickled one is closed by its timer. Otherwise the
        // socket closes once the written bytes have gone out.
        if (response.stallAfter < 0 && response.trickle.count() <= 0)
            socket->disconnectFromHost();
    }
    emit requestReceived();
}

QByteArray soapEnvelope(const QByteArray& body)
{
    return R"(<?xml version="1.0" encoding="utf-8"?>)"
           R"(<soap:Envelope xmlns:soap="http://schemas.xmlsoap.org/soap/envelope/")"
           R"( xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"><soap:Body>)"
           + body + "</soap:Body></soap:Envelope>";
}

QByteArray soapFault(const QByteArray& code, const QByteArray& text)
{
    return soapEnvelope("<soap:Fault><faultcode>" + code + "</faultcode><faultstring>" + text
                        + "</faultstring></soap:Fault>");
}

} // namespace TestSupport
