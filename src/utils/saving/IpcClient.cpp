#include "utils/saving/IpcClient.h"

#include "utils/core/Log.h"
#include "utils/saving/IpcCommand.h"
#include "utils/saving/IpcConnection.h"
#include "utils/saving/LocalSocketUtils.h"

#include <chrono>
#include <utility>

using namespace std::chrono_literals;

namespace {

constexpr auto kConnectTimeout = 5000ms;

} // namespace

IpcClient::IpcClient(QObject* parent)
    : QObject(parent)
    , m_clientId(ClientInfoCommand::generateClientId())
{}

IpcClient::~IpcClient() = default;

bool IpcClient::isConnected() const
{
    return m_connection && m_connection->isOpen();
}

bool IpcClient::isEnding() const
{
    return m_connection && !m_connection->isOpen();
}

bool IpcClient::connectToServer(const QString& serverName)
{
    LOG_INFO("Connecting to server: ", serverName);
    close();
    m_serverName = serverName;

    auto socket = std::make_unique<QLocalSocket>();
    connect(socket.get(), &QLocalSocket::errorOccurred, this, &IpcClient::onError);
    if (!LocalSocketUtils::connectToServer(*socket, serverName, kConnectTimeout))
        return false;
    onConnected(std::move(socket));
    return true;
}

void IpcClient::close()
{
    m_connection.reset();
}

std::vector<std::unique_ptr<IpcCommand>> IpcClient::takeRemaining()
{
    return m_connection ? m_connection->takeRemaining() : std::vector<std::unique_ptr<IpcCommand>>();
}

bool IpcClient::sendCommandToServer(const IpcCommand& command)
{
    if (!isConnected()) {
        LOG_ERROR("Cannot send command to not connected server");
        return false;
    }
    return m_connection->send(command);
}

bool IpcClient::introduceAgain()
{
    return sendCommandToServer(ClientInfoCommand(m_clientId));
}

bool IpcClient::hasAnswerToIntroductionToCome()
{
    const auto isAnswer = [](const IpcCommand& command) {
        return command.id() == IpcCommand::Id::EngineInitialized
               || command.id() == IpcCommand::Id::EngineInitializedCpuFallback;
    };
    return m_connection && m_connection->hasToEmit(isAnswer);
}

void IpcClient::onConnected(std::unique_ptr<QLocalSocket> socket)
{
    LOG_INFO("Connected to server: ", socket->fullServerName());
    m_connection = std::make_unique<IpcConnection>(std::move(socket));
    connect(m_connection.get(), &IpcConnection::commandReceived, this, &IpcClient::commandReceived);
    connect(m_connection.get(), &IpcConnection::closed, this, &IpcClient::onDisconnected);

    const bool introduced = sendCommandToServer(ClientInfoCommand(m_clientId));
    ASSERT(introduced);
}

void IpcClient::onDisconnected()
{
    LOG_INFO("Disconnected from server: ", m_serverName);
    close();
    emit disconnected();
}

void IpcClient::onError(QLocalSocket::LocalSocketError socketError)
{
    // An idle server quits by design, and onDisconnected() logs that.
    if (socketError != QLocalSocket::PeerClosedError)
        LOG_ERROR("Error occurred: ", static_cast<int>(socketError), " from server: ", m_serverName);
    emit error(socketError);
}
