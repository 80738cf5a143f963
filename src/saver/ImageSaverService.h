#pragma once

#include "utils/saving/BaseBackgroundImageSaveTaskQueue.h"
#include "utils/saving/IpcServer.h"

#include <QObject>
#include <QTimer>

#include <chrono>

struct IdleLimits
{
    std::chrono::milliseconds withoutClients{300'000};
    std::chrono::milliseconds afterLastRequest{60'000};
};

/// Serves the saver protocol with a save queue. Main thread only.
class ImageSaverService : public QObject
{
    Q_OBJECT

public:
    explicit ImageSaverService(const IdleLimits& limits = {});

    IpcServer& server() { return m_server; }

    /// The program that started the saver has gone. Once no other is connected, nobody can ask for the saves that are
    /// left, so the saver ends as it does when told to quit.
    void onStarterEnded();
    /// The system asks the saver to end, at log-out or by `kill`: it ends as when told to quit, its save cancelled.
    void onQuitRequested() { quit(); }

    /// After finished(): whether the engine let go of the cancelled save before the deadline.
    bool waitForStop(QDeadlineTimer deadline) { return m_queue.waitForStop(deadline); }

signals:
    /// Told to quit, or idle for too long. No request is taken or answered any more.
    void finished();

private:
    void onCommandReceived(const QString& clientId, const IpcCommand& command);
    void onClientConnected();
    void onClientDisconnected(const QString& clientId);
    void onProcessingStarted(const QString& clientId, const QString& input, const QString& output);
    /// False when the client, still there, does not take the identity in time: the file is then not to have its name.
    bool handOverIdentity(const QString& clientId, const QString& input, const QString& output,
                          const Platform::FileIdentity& written);
    void onFileProcessed(const QString& clientId, const QString& input, const QString& output, ImageSaveResult result);
    void onProgressChanged(const QString& clientId, qsizetype processedCount, qsizetype totalCount,
                           double currentProgress, double processedMpx, double totalMpx);
    void addRequest(const QString& clientId, const BackgroundProcessing::ImageProcessingData& request);
    void cancel(const QString& clientId);
    void countDownIfIdle();
    void quit();

    IpcServer m_server;
    BackgroundProcessing::CBaseBackgroundImageSaveTaskQueue m_queue;
    QTimer m_noClientsTimer;
    QTimer m_noRequestsTimer;
    bool m_starterEnded = false;
};
