#pragma once

#include <QLocalSocket>
#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class IpcCommand;
class IpcConnection;

/// The main program's end of the saver protocol. Use it on the thread it lives on.
class IpcClient : public QObject
{
    Q_OBJECT

public:
    explicit IpcClient(QObject* parent = nullptr);
    ~IpcClient() override;

    bool isConnected() const;
    /// The server has gone, and the commands that it sent before, then disconnected(), are still to come.
    bool isEnding() const;

    /// Connects to this user's server of that name, blocking for up to 5 s, and introduces the client.
    bool connectToServer(const QString& serverName);

    /// Ends the connection. Nothing more is emitted for it, not even disconnected().
    void close();
    /// What the server sent that was not emitted yet, what the system holds for this end included. Nothing more is
    /// emitted for the connection.
    std::vector<std::unique_ptr<IpcCommand>> takeRemaining();

    bool sendCommandToServer(const IpcCommand& command);

    /// The server answers this as it answered the introduction, once it has read all that was sent before: the answer
    /// tells that it still reads the connection.
    bool introduceAgain();
    /// Whether that answer has come and is still to be emitted, as when this thread was too busy to read for a while.
    /// It is emitted from the event loop, in turn.
    bool hasAnswerToIntroductionToCome();

signals:
    void commandReceived(const IpcCommand& command);
    void error(QLocalSocket::LocalSocketError socketError);
    /// Follows the last command that the server sent.
    void disconnected();

private:
    void onConnected(std::unique_ptr<QLocalSocket> socket);
    void onDisconnected();
    void onError(QLocalSocket::LocalSocketError socketError);

    const QString m_clientId;
    QString m_serverName;
    std::unique_ptr<IpcConnection> m_connection;
};
