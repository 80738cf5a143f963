#pragma once

#include "app/processing/ImageSaverClient.h"
#include "support/Processes.h"

#include <QSignalSpy>

#include <sys/types.h>

// Link app_processing.
namespace TestSupport {

/// Starts the client's saver in a process group of its own, which it keeps, so that a test may stop it alone, and waits
/// until it is ready: its process, or 0 where it did not start.
inline pid_t startSaverAlone(ImageSaverClient& client)
{
    const NewProcessGroup group;
    QSignalSpy ready(&client, &ImageSaverClient::engineInitialized);
    if (client.startImageSaver() != ImageSaverClient::StartResult::Connected || !ready.wait(120'000))
        return 0;
    return pid_t(client.saverProcessId());
}

} // namespace TestSupport
