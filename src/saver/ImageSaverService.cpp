#include "saver/ImageSaverService.h"

#include "utils/core/Log.h"
#include "utils/saving/IpcCommand.h"

#include <QDeadlineTimer>

#include <chrono>
#include <cstdlib>

using BackgroundProcessing::ImageProcessingData;
using SaveQueue = BackgroundProcessing::CBaseBackgroundImageSaveTaskQueue;
using namespace std::chrono_literals;

namespace {

/// The system holds a great deal for a client before it holds no more: one that has not made room has not read for
/// minutes, stopped or hung. Meanwhile this saver serves nobody.
constexpr auto kHandOverTimeout = 5s;

} // namespace

ImageSaverService::ImageSaverService(const IdleLimits& limits)
{
    connect(&m_server, &IpcServer::commandReceived, this, &ImageSaverService::onCommandReceived);
    connect(&m_server, &IpcServer::clientDisconnected, this, &ImageSaverService::onClientDisconnected);
    connect(&m_server, &IpcServer::clientConnected, this, &ImageSaverService::onClientConnected);

    connect(&m_queue, &SaveQueue::processingStarted, this, &ImageSaverService::onProcessingStarted);
    m_queue.setPublishGate(
        [this](const QString& clientId, const QString& input, const QString& output,
               const Platform::FileIdentity& written) { return handOverIdentity(clientId, input, output, written); });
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

bool ImageSaverService::handOverIdentity(const QString& clientId, const QString& input, const QString& output,
                                         const Platform::FileIdentity& written)
{
    // Should this process die once the file has its name, the client would have no means to tell it from another's,
    // unless the system holds its identity for the client. A client that has gone is told nothing, and finds the file.
    const FileProcessingPublishingCommand identity(input, output, written);
    switch (m_server.deliverToClient(clientId, identity, QDeadlineTimer(kHandOverTimeout))) {
    case IpcServer::Delivery::Delivered:
    case IpcServer::Delivery::ClientGone:
        return true;
    case IpcServer::Delivery::NotTaken:
        break;
    }
    LOG_ERROR("The client has not read for so long that it cannot be told of ", output, ", which is not kept");
    return false;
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
