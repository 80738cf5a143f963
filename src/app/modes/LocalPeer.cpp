#include "app/modes/LocalPeer.h"

#include "utils/core/Log.h"

#include <QDataStream>
#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QThread>

#include <utility>

namespace {

const QByteArray kAcknowledgement = "ack";
constexpr int kReconnectPauseMs = 50;

int remainingMs(const QDeadlineTimer& deadline)
{
    return static_cast<int>(deadline.remainingTime());
}

// The first process takes its lock a moment before it listens.
bool connectPatiently(QLocalSocket& socket, const QString& path, const QDeadlineTimer& deadline)
{
    while (!deadline.hasExpired()) {
        socket.connectToServer(path);
        if (socket.waitForConnected(remainingMs(deadline)))
            return true;
        QThread::msleep(kReconnectPauseMs);
    }
    return false;
}

} // namespace

LocalPeer::LocalPeer(const QString& socketPath)
    : m_socketPath(socketPath)
    , m_lock(m_socketPath + ".lock")
{
    connect(&m_server, &QLocalServer::newConnection, this, &LocalPeer::acceptConnections);
}

bool LocalPeer::isClient()
{
    if (m_lock.isLocked() || m_socketPath.isEmpty())
        return false;
    if (!m_lock.tryLock()) {
        if (m_lock.error() == QLockFile::LockFailedError)
            return true;
        LOG_ERROR("Cannot create the lock file ", m_lock.fileName());
        return false;
    }

    // The lock is ours, so a socket that is still there was left by a process that died.
    QLocalServer::removeServer(m_socketPath);
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server.listen(m_socketPath))
        LOG_ERROR("Cannot listen on ", m_socketPath, ": ", m_server.errorString());
    return false;
}

bool LocalPeer::sendMessage(const QString& message, std::chrono::milliseconds timeout)
{
    const QDeadlineTimer deadline(timeout);
    QLocalSocket socket;
    if (!connectPatiently(socket, m_socketPath, deadline))
        return false;

    QDataStream stream(&socket);
    stream << message.toUtf8();
    while (socket.bytesAvailable() < kAcknowledgement.size()) {
        if (!socket.waitForReadyRead(remainingMs(deadline)))
            return false;
    }
    return socket.readAll() == kAcknowledgement;
}

void LocalPeer::holdAcknowledgements()
{
    m_isHolding = true;
}

// A sender that has given up meanwhile has ended as one that was not answered; its message was received all the same.
void LocalPeer::acknowledgeHeld()
{
    m_isHolding = false;
    for (QLocalSocket* socket : std::exchange(m_unanswered, {})) {
        if (socket)
            acknowledge(socket);
    }
}

void LocalPeer::stopReceiving()
{
    m_isReceiving = false;
    m_server.close();
    for (QLocalSocket* socket : std::exchange(m_unanswered, {})) {
        if (socket)
            socket->abort();
    }
}

void LocalPeer::acceptConnections()
{
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readMessage(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void LocalPeer::acknowledge(QLocalSocket* socket)
{
    socket->write(kAcknowledgement);
    socket->flush();
    socket->disconnectFromServer();
}

void LocalPeer::readMessage(QLocalSocket* socket)
{
    if (!m_isReceiving)
        return socket->abort();
    QDataStream stream(socket);
    QByteArray bytes;
    stream.startTransaction();
    stream >> bytes;
    if (!stream.commitTransaction())
        return;

    // A receiver may run a dialog, and the socket must not be deleted below its own signal.
    QMetaObject::invokeMethod(
        this, [this, socket = QPointer(socket), bytes] { deliver(socket, bytes); }, Qt::QueuedConnection);
}

// Answered only here, where the message is passed on: a quit that came since leaves it unanswered, as it goes with
// the program.
void LocalPeer::deliver(QLocalSocket* socket, const QByteArray& bytes)
{
    if (!m_isReceiving) {
        if (socket)
            socket->abort();
        return;
    }
    if (m_isHolding)
        m_unanswered.append(socket);
    else if (socket)
        acknowledge(socket);
    emit messageReceived(QString::fromUtf8(bytes));
}
