#pragma once

#include <QList>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>

/// Lets the processes of one user that share a socket path find the first of them and send it texts. GUI thread only.
///
/// On the socket a message is a big-endian 32-bit length and that many bytes of UTF-8; the answer is "ack".
class LocalPeer : public QObject
{
    Q_OBJECT

public:
    /// The socket and its lock file must lie in a folder that only the user can enter. With an empty path, every
    /// process is the first.
    explicit LocalPeer(const QString& socketPath);

    /// True when another process was first. Otherwise this one is first from now on, and receives the messages.
    bool isClient();

    /// True when the first process has acknowledged the message in time.
    bool sendMessage(const QString& message, std::chrono::milliseconds timeout);

    /// Until acknowledgeHeld(), messages are received but not acknowledged: their senders are told that they were taken
    /// only once this process can take them.
    void holdAcknowledgements();
    void acknowledgeHeld();

    /// From now on no message is acknowledged, so that their senders learn that they were not taken.
    void stopReceiving();

signals:
    void messageReceived(const QString& message);

private:
    void acceptConnections();
    void readMessage(QLocalSocket* socket);
    void deliver(QLocalSocket* socket, const QByteArray& bytes);
    static void acknowledge(QLocalSocket* socket);

    const QString m_socketPath;
    // Declared before the server, so that the next first process cannot have its socket removed by this one.
    QLockFile m_lock;
    QLocalServer m_server;
    bool m_isReceiving = true;
    bool m_isHolding = false;
    QList<QPointer<QLocalSocket>> m_unanswered;
};
