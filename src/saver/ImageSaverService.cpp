#include "saver/ImageSaverService.h"

#include "utils/core/Log.h"
#include "utils/saving/IpcCommand.h"

#include <cstdlib>

using BackgroundProcessing::ImageProcessingData;
using SaveQueue = BackgroundProcessing::CBaseBackgroundImageSaveTaskQueue;

ImageSaverService::ImageSaverService(const IdleLimits& limits)
{
    connect(&m_server, &IpcServer::commandReceived, this, &ImageSaverService::onCommandReceived);
    connect(&m_server, &IpcServer::clientDisconnected, this, &ImageSaverService::onClientDisconnected);
    connect(&m_server, &IpcServer::clientConnected, this, &ImageSaverService::onClientConnected);

    connect(&m_queue, &SaveQueue::processingStarted, this, &ImageSaverService::onProcessingStarted);
    connect(&m_queue, &SaveQueue::aboutToPublish, this, &ImageSaverService::onAboutToPublish);
    connect(&m_queue, &SaveQueue::fileProcessed, this, &ImageSaverService::onFileProcessed);
    connect(&m_queue, &SaveQueue::progressChanged, this, &ImageSaverService::onProgressChanged);

    connect(&m_noClientsTimer, &QTimer::timeout, this, &ImageSaverService::quit);
    connect(&m_noRequestsTimer, &QTimer::timeout, this, &ImageSaverService::quit);
    m_noRequestsTimer.setInterval(limits.afterLastRequest);
    m_noClientsTimer.start(limits.withoutClients);
}

void ImageSaverService::onCommandReceived(const QString& clientId, const IpcCommand& command)
{
    switch (command.id()) {
    case IpcCommand::Id::FileProcess:
        return addRequest(clientId, static_cast<const FileProcessCommand&>(command).request);
    case IpcCommand::Id::CancelPendingTask:
        return cancel(clientId);
    case IpcCommand::Id::Pause:
        return m_queue.pause(clientId);
    case IpcCommand::Id::Resume:
        return m_queue.resume(clientId);
    case IpcCommand::Id::Quit:
        return quit();
    case IpcCommand::Id::Crash:
        LOG_DEBUG("Crash command is received by image saver");
        std::abort();
    default:
        ASSERT_X(false, "Unknown command received: ", command.id());
    }
}

void ImageSaverService::onClientConnected()
{
    m_noClientsTimer.stop();
    // The newcomer gets the whole time for its first request.
    if (m_noRequestsTimer.isActive())
        m_noRequestsTimer.start();
}

void ImageSaverService::onClientDisconnected(const QString& clientId)
{
    // Nobody is left to resume these. Requests that are not paused are still written.
    if (m_queue.isPaused(clientId))
        cancel(clientId);
    if (m_server.hasClients())
        return;
    if (m_starterEnded)
        return quit();
    m_noClientsTimer.start();
}

void ImageSaverService::onStarterEnded()
{
    LOG_INFO("The program that started the image saver has ended");
    m_starterEnded = true;
    // Its connection may close only after this.
    if (!m_server.hasClients())
        quit();
}

void ImageSaverService::onProcessingStarted(const QString& clientId, const QString& input, const QString& output)
{
    m_server.sendCommandToClient(clientId, FileProcessingStartedCommand(input, output));
}

void ImageSaverService::onAboutToPublish(const QString& clientId, const QString& input, const QString& output,
                                         const Platform::FileIdentity& written)
{
    // The send has put it in the system's hands before the file takes its name, however soon this process dies after.
    m_server.sendCommandToClient(clientId, FileProcessingPublishingCommand(input, output, written));
}

void ImageSaverService::onFileProcessed(const QString& clientId, const QString& input, const QString& output,
                                        ImageSaveResult result)
{
    // The queue never starts a request that fails its checks, but a client's run begins with the first "started".
    if (output.isEmpty())
        onProcessingStarted(clientId, input, output);
    m_server.sendCommandToClient(clientId, FileProcessingFinishedCommand(input, output, result));
}

void ImageSaverService::onProgressChanged(const QString& clientId, qsizetype processedCount, qsizetype totalCount,
                                          double currentProgress, double processedMpx, double totalMpx)
{
    m_server.sendCommandToClient(
        clientId, ProcessingProgressCommand(currentProgress, processedCount, totalCount, processedMpx, totalMpx));
    countDownIfIdle();
}

void ImageSaverService::addRequest(const QString& clientId, const ImageProcessingData& request)
{
    m_noRequestsTimer.stop();
    const auto task = QSharedPointer<ImageProcessingData>::create(request);
    task->clientId = clientId;
    m_queue.addTask(task);
}

void ImageSaverService::cancel(const QString& clientId)
{
    m_queue.cancel(clientId);
    countDownIfIdle();
}

void ImageSaverService::countDownIfIdle()
{
    if (m_queue.isEmpty())
        m_noRequestsTimer.start();
}

void ImageSaverService::quit()
{
    // The process may still wait a while for the engine to let go of a cancelled save. A program that comes meanwhile
    // must find no server here, so that it starts a saver of its own instead of being served by this one.
    m_server.close();
    m_server.disconnect(this);
    m_queue.disconnect(this);
    m_noClientsTimer.stop();
    m_noRequestsTimer.stop();
    m_queue.clear();
    emit finished();
}
