#pragma once

#include <QDeadlineTimer>
#include <QHash>
#include <QLocalServer>
#include <QObject>
#include <QString>

class IpcCommand;
class IpcConnection;

/// The saver's end of the protocol. It admits this user's processes only, and answers a client's introduction itself.
/// Use it on the thread it lives on.
class IpcServer : public QObject
{
    Q_OBJECT

public:
    explicit IpcServer(QObject* parent = nullptr);

    bool listen(const QString& serverName);
    /// Frees the name for a server of another process at once. Connected clients stay connected.
    void close() { m_server.close(); }

    /// Makes the answer to an introduction say that the engine has fallen back to the CPU.
    void setFallbackCpuHappened(bool happened) { m_cpuFallback = happened; }

    bool hasClients() const { return !m_clientIds.isEmpty(); }

    /// False when that client has gone.
    bool sendCommandToClient(const QString& clientId, const IpcCommand& command);

    enum class Delivery { Delivered, ClientGone, NotTaken };
    /// Blocks until the command is in the system's hands, which deliver it to the client however soon this process
    /// ends after: IpcConnection::deliver().
    Delivery deliverToClient(const QString& clientId, const IpcCommand& command, QDeadlineTimer deadline);

signals:
    void clientConnected();
    void clientDisconnected(const QString& clientId);
    /// Every command but the introduction.
    void commandReceived(const QString& clientId, const IpcCommand& command);

private:
    void acceptClients();
    void onCommandReceived(IpcConnection* connection, const IpcCommand& command);
    void onClosed(IpcConnection* connection);

    QLocalServer m_server;
    QHash<IpcConnection*, QString> m_clientIds;
    bool m_cpuFallback = false;
};
