#pragma once

#include "app/modes/LocalPeer.h"

#include <QApplication>
#include <QStringList>

/// An application of which one instance runs for each user and id; later starts send it a message.
class SingleApplicationProtocol : public QApplication
{
    Q_OBJECT

public:
    SingleApplicationProtocol(const QString& applicationId, int& argc, char** argv);

    /// True when another instance runs. Otherwise this one is the running instance from now on.
    bool isRunning() { return m_peer.isClient(); }

    /// True when the running instance has acknowledged it within five seconds.
    bool sendMessage(const QString& message);

    /// Events are also processed during start-up, so messages are held back, and their senders wait for an answer,
    /// until this is called: a start that fails must not have told them that their files were taken.
    void startDeliveringMessages();

    /// Tells the senders of messages held back, and those of later ones, that they were not taken.
    void stopReceivingMessages() { m_peer.stopReceiving(); }

signals:
    void messageReceived(const QString& message);

private:
    void deliver(const QString& message);

    LocalPeer m_peer;
    bool m_isDelivering = false;
    QStringList m_heldMessages;
};
