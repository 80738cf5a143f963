#include "app/modes/SingleApplicationProtocol.h"

#include "utils/platform/Folders.h"

#include <utility>

using namespace std::chrono_literals;

SingleApplicationProtocol::SingleApplicationProtocol(const QString& applicationId, int& argc, char** argv)
    : QApplication(argc, argv)
    , m_peer(Platform::runtimeFilePath(applicationId))
{
    m_peer.holdAcknowledgements();
    connect(&m_peer, &LocalPeer::messageReceived, this, &SingleApplicationProtocol::deliver);
    // Connected first, before whatever waits while the program quits: a start handed over then would be taken and
    // then lost with the program, though it ended as if its files had been opened.
    connect(this, &QCoreApplication::aboutToQuit, &m_peer, &LocalPeer::stopReceiving);
}

bool SingleApplicationProtocol::sendMessage(const QString& message)
{
    return m_peer.sendMessage(message, 5s);
}

void SingleApplicationProtocol::startDeliveringMessages()
{
    const auto start = [this] {
        m_peer.acknowledgeHeld();
        m_isDelivering = true;
        for (const QString& message : std::exchange(m_heldMessages, {}))
            deliver(message);
    };
    QMetaObject::invokeMethod(this, start, Qt::QueuedConnection);
}

void SingleApplicationProtocol::deliver(const QString& message)
{
    if (m_isDelivering)
        emit messageReceived(message);
    else
        m_heldMessages.append(message);
}
