#include "saver/ImageSaverService.h"
#include "support/Saving.h"
#include "utils/saving/IpcClient.h"
#include "utils/saving/IpcCommand.h"

using namespace TestSupport;
using namespace std::chrono_literals;

namespace {

class Idling : public testing::Test
{
protected:
    void serve(const IdleLimits& limits)
    {
        service.emplace(limits);
        QObject::connect(&*service, &ImageSaverService::finished, [this] { finished = true; });
        ASSERT_TRUE(service->server().listen("saver"));
        ASSERT_TRUE(client.connectToServer("saver"));
    }

    void request(const QString& outputName)
    {
        FileProcessCommand command;
        command.request = saveRequest(raw, out + '/' + outputName);
        client.sendCommandToServer(command);
    }

    const QString raw = makeRaw(newScratchDir() + "/a.dng");
    const QString out = newScratchDir();
    bool finished = false;
    std::optional<ImageSaverService> service;
    IpcClient client;
};

TEST_F(Idling, BeginsWhenTheLastClientHasGone)
{
    serve({.withoutClients = 20ms, .afterLastRequest = 1h});
    request("a.jpg");
    request("b.jpg");
    ASSERT_TRUE(eventually([this] { return entriesOf(out).size() == 2 || finished; }));
    EXPECT_FALSE(finished);

    client.close();
    EXPECT_TRUE(eventually([this] { return finished; }));
}

TEST_F(Idling, BeginsWhenTheLastRequestIsAnswered)
{
    serve({.withoutClients = 1h, .afterLastRequest = 1ms});
    request("a.jpg");
    request("b.jpg");
    ASSERT_TRUE(eventually([this] { return finished; }));
    EXPECT_EQ(entriesOf(out).size(), 2);
}

TEST_F(Idling, BeginsWhenAPausedClientHasGone)
{
    serve({.withoutClients = 1h, .afterLastRequest = 1ms});
    client.sendCommandToServer(IpcCommand(IpcCommand::Id::Pause));
    request("a.jpg");
    client.close();
    ASSERT_TRUE(eventually([this] { return finished; }));
    EXPECT_TRUE(entriesOf(out).isEmpty());
}

TEST_F(Idling, AfterItsStarterHasGoneEndsAsSoonAsTheLastClientLeaves)
{
    serve({.withoutClients = 1h, .afterLastRequest = 1h});
    ASSERT_TRUE(eventually([this] { return service->server().hasClients(); }));
    service->onStarterEnded();
    QCoreApplication::processEvents();
    EXPECT_FALSE(finished);

    client.close();
    EXPECT_TRUE(eventually([this] { return finished; }));
}

} // namespace
