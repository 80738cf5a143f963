#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QObject>

#include <functional>
#include <memory>
#include <vector>

class IpcCommand;
class QLocalSocket;

/// Commands over one connected socket. Its signals come from the event loop, never from inside a call, and in the order
/// of the wire, so a receiver may send, spin a nested event loop or delete the connection.
class IpcConnection : public QObject
{
    Q_OBJECT

public:
    explicit IpcConnection(std::unique_ptr<QLocalSocket> socket, QObject* parent = nullptr);
    /// Closes the socket without a signal.
    ~IpcConnection() override;

    bool isOpen() const;

    /// Hands the command to the system at once, as far as the socket has room.
    bool send(const IpcCommand& command);
    /// Blocks until the whole command, and all sent before it, is in the system's hands, which deliver it however soon
    /// this process ends after. False when the peer has gone or has not read enough to make room by the deadline.
    bool deliver(const IpcCommand& command, QDeadlineTimer deadline);

    /// The commands that have come and not been emitted, what the system holds for this end included. None is emitted
    /// after this.
    std::vector<std::unique_ptr<IpcCommand>> takeRemaining();
    /// Whether a command that has come, and is still to be emitted, is one of those; what the system holds for this end
    /// is taken in first, as far as it has come. Emits nothing: the commands follow from the event loop as ever.
    bool hasToEmit(const std::function<bool(const IpcCommand&)>& isOne);

signals:
    void commandReceived(const IpcCommand& command);
    /// Once, after the last command: the peer has gone, or has sent something that is no command.
    void closed();

private:
    void receive();
    void dispatchLater();
    void dispatch();
    std::unique_ptr<IpcCommand> takeCommand();

    std::unique_ptr<QLocalSocket> m_socket;
    QByteArray m_received;
    bool m_closed = false;
};
