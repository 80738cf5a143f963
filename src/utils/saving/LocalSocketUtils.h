#pragma once

#include <QString>

#include <chrono>
#include <memory>

class QLocalServer;
class QLocalSocket;

/// Local sockets between processes of one user. A name stands for a socket in the user's private runtime folder.
namespace LocalSocketUtils {

/// Listens on the name. It takes the name over from a server that has died, never from a live one.
bool initServer(QLocalServer& server, const QString& name);

/// Whether something listens on the name. That server sees a client come and go.
bool isServerAlive(const QString& name);

/// Blocks until connected. Refuses a server that another user runs.
bool connectToServer(QLocalSocket& socket, const QString& name, std::chrono::milliseconds timeout);

/// The next waiting connection of this user, or null. Those of other users are closed.
std::unique_ptr<QLocalSocket> acceptNext(QLocalServer& server);

} // namespace LocalSocketUtils
