/*
 * Accepts local clients, wraps each socket in an IpcConnection and passes on its commands under
 * the client's id. m_clientIds holds a connection from its acceptance until it closes, first with
 * a generated id and then with the one from the client's introduction. Sending searches the same
 * hash backwards, from id to connection.
 */
#include "utils/saving/IpcServer.h"

#include "utils/saving/IpcCommand.h"
#include "utils/saving/IpcConnection.h"
#include "utils/saving/LocalSocketUtils.h"

#include <QLocalSocket>

#include <utility>

IpcServer::IpcServer(QObject* parent)
    : QObject(parent)
{
    connect(&m_server, &QLocalServer::newConnection, this, &IpcServer::acceptClients);
}

bool IpcServer::listen(const QString& serverName)
{
    return LocalSocketUtils::initServer(m_server, serverName);
}

bool IpcServer::sendCommandToClient(const QString& clientId, const IpcCommand& command)
{
    // key() searches by value and gives null for an unknown id. If two connections share an id, it
    // finds just one of them.
    IpcConnection* connection = m_clientIds.key(clientId);
    return connection && connection->send(command);
}

IpcServer::Delivery IpcServer::deliverToClient(const QString& clientId, const IpcCommand& command,
                                               QDeadlineTimer deadline)
{
    IpcConnection* connection = m_clientIds.key(clientId);
    if (!connection || !connection->isOpen())
        return Delivery::ClientGone;
    if (connection->deliver(command, deadline))
        return Delivery::Delivered;
    // Still connected but not delivered, as when the deadline passes: bytes left in the socket
    // stay queued and may yet reach the client.
    return connection->isOpen() ? Delivery::NotTaken : Delivery::ClientGone;
}

void IpcServer::acceptClients()
{
    while (std::unique_ptr<QLocalSocket> socket = LocalSocketUtils::acceptNext(m_server)) {
        auto* connection = new IpcConnection(std::move(socket), this);
        // An id of our making keeps clients apart until they name their own.
        m_clientIds.insert(connection, ClientInfoCommand::generateClientId());
        // Connecting after construction loses nothing, because the connection emits from the event
        // loop only, even for bytes that its constructor has read.
        connect(connection, &IpcConnection::commandReceived, this,
                [this, connection](const IpcCommand& command) { onCommandReceived(connection, command); });
        connect(connection, &IpcConnection::closed, this, [this, connection] { onClosed(connection); });
        emit clientConnected();
    }
}

void IpcServer::onCommandReceived(IpcConnection* connection, const IpcCommand& command)
{
    if (command.id() != IpcCommand::Id::ClientInfo) {
        emit commandReceived(m_clientIds.value(connection), command);
        return;
    }
    // Replaces the generated id. The cast relies on the check of the command's id above.
    m_clientIds.insert(connection, static_cast<const ClientInfoCommand&>(command).clientId);
    connection->send(
        IpcCommand(m_cpuFallback ? IpcCommand::Id::EngineInitializedCpuFallback : IpcCommand::Id::EngineInitialized));
}

void IpcServer::onClosed(IpcConnection* connection)
{
    // The connection is still emitting closed(), so it must outlive this call.
    connection->deleteLater();
    // take() removes the entry before the signal goes out, so hasClients() no longer counts this
    // client in a receiver.
    emit clientDisconnected(m_clientIds.take(connection));
}
