/*
 * Turns the bytes of one local socket into whole commands and writes commands back as frames.
 * Bytes gather in m_received, and each pass of dispatch() takes one command from its front, with
 * the next pass already queued before the signal goes out. takeRemaining() ends this for good by
 * setting m_closed, while hasToEmit() only looks into the buffer.
 */
#include "utils/saving/IpcConnection.h"

#include "utils/core/Log.h"
#include "utils/saving/IpcCommand.h"

#include <QDataStream>
#include <QLocalSocket>

#include <utility>

namespace {

constexpr qsizetype kMaxFrameBytes = 8 << 20;

} // namespace

IpcConnection::IpcConnection(std::unique_ptr<QLocalSocket> socket, QObject* parent)
    : QObject(parent)
    , m_socket(std::move(socket))
{
    connect(m_socket.get(), &QLocalSocket::readyRead, this, &IpcConnection::receive);
    connect(m_socket.get(), &QLocalSocket::disconnected, this, &IpcConnection::dispatchLater);
    // Bytes that came before the connections above were made raise no new readyRead, so they are
    // fetched here.
    receive();
}

IpcConnection::~IpcConnection()
{
    // This is QObject::disconnect(): it cuts the signals, not the link, so the socket's
    // destruction cannot call into a half-destroyed object.
    m_socket->disconnect();
}

bool IpcConnection::isOpen() const
{
    return m_socket->state() == QLocalSocket::ConnectedState;
}

bool IpcConnection::send(const IpcCommand& command)
{
    const QByteArray frame = command.toFrame();
    ASSERT_X_RETURN_VALUE(!frame.isEmpty(), false, "Cannot write command ", command.id());
    if (!isOpen() || m_socket->write(frame) != frame.size())
        return false;
    m_socket->flush();
    return isOpen();
}

bool IpcConnection::deliver(const IpcCommand& command, QDeadlineTimer deadline)
{
    if (!send(command))
        return false;
    // One wait may write only a part. A deadline that never expires gives -1, which waits without
    // limit.
    while (m_socket->bytesToWrite() > 0 && isOpen() && !deadline.hasExpired())
        m_socket->waitForBytesWritten(static_cast<int>(deadline.remainingTime()));
    return isOpen() && m_socket->bytesToWrite() == 0;
}

std::vector<std::unique_ptr<IpcCommand>> IpcConnection::takeRemaining()
{
    m_closed = true;
    while (m_socket->waitForReadyRead(0))
        ;
    receive();
    std::vector<std::unique_ptr<IpcCommand>> commands;
    while (std::unique_ptr<IpcCommand> command = takeCommand())
        commands.push_back(std::move(command));
    return commands;
}

bool IpcConnection::hasToEmit(const std::function<bool(const IpcCommand&)>& isOne)
{
    if (m_closed)
        return false;
    while (m_socket->waitForReadyRead(0))
        ;
    receive();
    QDataStream stream(std::as_const(m_received));
    while (const std::unique_ptr<IpcCommand> command = IpcCommand::read(stream)) {
        if (isOne(*command))
            return true;
    }
    return false;
}

void IpcConnection::receive()
{
    if (m_socket->bytesAvailable() > 0)
        m_received += m_socket->readAll();
    dispatchLater();
}

void IpcConnection::dispatchLater()
{
    QMetaObject::invokeMethod(this, &IpcConnection::dispatch, Qt::QueuedConnection);
}

void IpcConnection::dispatch()
{
    if (m_closed)
        return;
    if (const std::unique_ptr<IpcCommand> command = takeCommand()) {
        // Queued before the emit, since a receiver may delete this object; no member is touched
        // afterwards.
        dispatchLater();
        emit commandReceived(*command);
    } else if (!isOpen()) {
        m_closed = true;
        emit closed();
    }
}

std::unique_ptr<IpcCommand> IpcConnection::takeCommand()
{
    QDataStream stream(std::as_const(m_received));
    std::unique_ptr<IpcCommand> command = IpcCommand::read(stream);
    if (command) {
        m_received.remove(0, stream.device()->pos());
    } else if (stream.status() != QDataStream::ReadPastEnd || m_received.size() > kMaxFrameBytes) {
        LOG_ERROR("Dropping a peer that sent an unreadable command");
        m_socket->abort();
    }
    return command;
}
