#pragma once

#include "utils/core/Constants.h"
#include "utils/saving/IpcCommand.h"
#include "utils/saving/IpcServer.h"

#include <gtest/gtest.h>

#include <QList>
#include <QString>

namespace TestSupport {

/// Listens on the saver's name in its place and keeps the requests that come, so that a test answers them as it
/// likes: late, out of turn, or across the client's own commands.
class SaverStandIn
{
public:
    SaverStandIn()
    {
        EXPECT_TRUE(server.listen(kImageSaverServerName));
        QObject::connect(&server, &IpcServer::commandReceived, [this](const QString& id, const IpcCommand& command) {
            client = id;
            if (command.id() == IpcCommand::Id::FileProcess)
                requests << static_cast<const FileProcessCommand&>(command).request;
        });
    }
    SaverStandIn(const SaverStandIn&) = delete;
    SaverStandIn& operator=(const SaverStandIn&) = delete;

    void reportStarted(qsizetype request)
    {
        server.sendCommandToClient(client,
                                   FileProcessingStartedCommand(inputOf(request), requests[request].outputPath));
    }

    void reportFinished(qsizetype request, ImageSaveResult result = ImageSaveResult::eNoError)
    {
        server.sendCommandToClient(
            client, FileProcessingFinishedCommand(inputOf(request), requests[request].outputPath, result));
    }

    QString inputOf(qsizetype request) const { return requests[request].input.filePath(); }

    IpcServer server;
    /// The one that sent the last command.
    QString client;
    QList<BackgroundProcessing::ImageProcessingData> requests;
};

} // namespace TestSupport
