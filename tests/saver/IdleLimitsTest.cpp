/*
 * Tests when the image saver ends by itself, with the service and its client in one process,
 * joined by a local socket. Each test starts the service with two limits, one for the time without
 * clients and one for the time after the last request, and waits for its finished signal. The
 * limit that is not under test is an hour, so it cannot be what ends the service.
 */
#include "saver/ImageSaverService.h"
#include "support/Saving.h"
#include "utils/saving/IpcClient.h"
#include "utils/saving/IpcCommand.h"
#include "utils/saving/IpcServer.h"
#include "utils/saving/LocalSocketUtils.h"

using namespace TestSupport;
using namespace std::chrono_literals;

namespace {

class Idling : public testing::Test
{
protected:
    // Can be called again: emplace destroys the previous service before the new one listens under
    // the same name. A failed assertion leaves only this function, not the test.
    void serve(const IdleLimits& limits)
    {
        service.emplace(limits);
        QObject::connect(&*service, &ImageSaverService::finished, [this] { finished = true; });
        ASSERT_TRUE(service->server().listen("saver"));
        ASSERT_TRUE(client.connectToServer("saver"));
    }

    // Sends a save of the raw file into the output folder and does not look at the answer.
    void request(const QString& outputName)
    {
        FileProcessCommand command;
        command.request = saveRequest(raw, out + '/' + outputName);
        client.sendCommandToServer(command);
    }

    const QString raw = makeRaw(newScratchDir() + "/a.dng");
    const QString out = newScratchDir();
    // Declared before the service, whose signal handler writes to it, and so outlives it.
    bool finished = false;
    std::optional<ImageSaverService> service;
    IpcClient client;
};

TEST_F(Idling, BeginsWhenTheLastClientHasGone)
{
    serve({.withoutClients = 20ms, .afterLastRequest = 1h});
    request("a.jpg");
    request("b.jpg");
    // Stopping at `finished` too lets an early end show in the next check at once instead of after
    // the full wait.
    ASSERT_TRUE(eventually([this] { return entriesOf(out).size() == 2 || finished; }));
    EXPECT_FALSE(finished);

    client.close();
    EXPECT_TRUE(eventually([this] { return finished; }));
}

TEST_F(Idling, BeginsWhenTheLastRequestIsAnswered)
{
    // The client stays connected throughout, so its presence must not hold the service up. Both
    // files must exist although the limit is far shorter than a wait between requests might be.
    serve({.withoutClients = 1h, .afterLastRequest = 1ms});
    request("a.jpg");
    request("b.jpg");
    ASSERT_TRUE(eventually([this] { return finished; }));
    EXPECT_EQ(entriesOf(out).size(), 2);
}

TEST_F(Idling, BeginsWhenAPausedClientHasGone)
{
    serve({.withoutClients = 1h, .afterLastRequest = 1ms});
    // Sent ahead of the request, so that the request meets a paused saver and is still unsaved
    // when the client goes.
    client.sendCommandToServer(IpcCommand(IpcCommand::Id::Pause));
    request("a.jpg");
    client.close();
    ASSERT_TRUE(eventually([this] { return finished; }));
    EXPECT_TRUE(entriesOf(out).isEmpty());
}

TEST_F(Idling, AfterItsStarterHasGoneEndsAsSoonAsTheLastClientLeaves)
{
    serve({.withoutClients = 1h, .afterLastRequest = 1h});
    // Until the server has noticed the client, the end of the starter could find no one connected
    // and finish the service at once.
    ASSERT_TRUE(eventually([this] { return service->server().hasClients(); }));
    service->onStarterEnded();
    // Gives a signal that is already on its way the chance to arrive before the check.
    QCoreApplication::processEvents();
    EXPECT_FALSE(finished);

    client.close();
    EXPECT_TRUE(eventually([this] { return finished; }));
}

// After it has finished, the process may still wait for the engine to let go of a cancelled save. A program that comes
// meanwhile must be able to start a saver of its own, and the client that is still connected is not dropped.
TEST_F(Idling, WhenFinishedFreesItsNameForTheNextSaverAtOnce)
{
    // Covers both ways to finish: on the command to quit, with both limits at an hour, and on an
    // idle limit of 1 ms.
    for (const bool toldToQuit : {true, false}) {
        SCOPED_TRACE(toldToQuit);
        finished = false;
        serve({.withoutClients = 1h, .afterLastRequest = toldToQuit ? 1h : 1ms});
        request("a.jpg");
        if (toldToQuit)
            client.sendCommandToServer(IpcCommand(IpcCommand::Id::Quit));
        ASSERT_TRUE(eventually([this] { return finished; }));

        // The old service still exists here, so its name must have been given up by finishing and
        // not by its destruction.
        EXPECT_FALSE(LocalSocketUtils::isServerAlive("saver"));
        IpcServer next;
        EXPECT_TRUE(next.listen("saver"));
        EXPECT_TRUE(client.isConnected());
        // Lets the next round connect afresh. The server `next` goes at the end of the round too,
        // which frees the name for serve.
        client.close();
    }
}

} // namespace
