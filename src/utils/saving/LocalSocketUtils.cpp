/*
 * Opens local sockets by name and lets through only peers that run as the current user. Both ends
 * turn a name into a path with Platform::runtimeFilePath(), and each checks its peer once the link
 * is up: connectToServer() for a client, acceptNext() for a server.
 */
#include "utils/saving/LocalSocketUtils.h"

#include "utils/core/Log.h"
#include "utils/platform/Folders.h"
#include "utils/platform/Process.h"

#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>

namespace LocalSocketUtils {

bool initServer(QLocalServer& server, const QString& name)
{
    // QLocalServer::UserAccessOption is of no use here: with it, listening replaces a live server's socket.
    const QString path = Platform::runtimeFilePath(name);
    // A socket file left behind by a dead process also counts as an address in use, so the name is
    // probed first. Removing the file of a live server would cut it off from new clients.
    if (!server.listen(path) && server.serverError() == QAbstractSocket::AddressInUseError && !isServerAlive(name)) {
        QLocalServer::removeServer(path);
        server.listen(path);
    }
    if (!server.isListening()) {
        LOG_ERROR("Error initializing server: ", static_cast<int>(server.serverError()));
        return false;
    }
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return true;
}

bool isServerAlive(const QString& name)
{
    QLocalSocket probe;
    probe.connectToServer(Platform::runtimeFilePath(name));
    // A server too busy to accept leaves the probe connecting.
    return probe.state() != QLocalSocket::UnconnectedState;
}

bool connectToServer(QLocalSocket& socket, const QString& name, std::chrono::milliseconds timeout)
{
    socket.connectToServer(Platform::runtimeFilePath(name));
    if (!socket.waitForConnected(static_cast<int>(timeout.count())))
        return false;
    if (Platform::isPeerCurrentUser(socket.socketDescriptor()))
        return true;
    LOG_ERROR("Refusing a server of another user: ", name);
    socket.abort();
    return false;
}

std::unique_ptr<QLocalSocket> acceptNext(QLocalServer& server)
{
    while (std::unique_ptr<QLocalSocket> socket{server.nextPendingConnection()}) {
        // The server is the parent of the sockets it hands out and would delete this one a second
        // time.
        socket->setParent(nullptr);
        if (Platform::isPeerCurrentUser(socket->socketDescriptor()))
            return socket;
        // The refused socket closes as its pointer goes out of scope, and the loop moves on to the
        // next one waiting.
        LOG_ERROR("Refusing a client of another user on ", server.serverName());
    }
    return nullptr;
}

} // namespace LocalSocketUtils
