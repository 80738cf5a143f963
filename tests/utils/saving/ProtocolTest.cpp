/*
 * Checks the messages that pass between a client and the server over a local socket, first as
 * bytes and then over live connections. The frame tests compare commands with byte strings built
 * by hand, so a changed id, field type or field order shows. The Protocol fixture starts a real
 * server and notes the ids that each side receives, while raw sockets send it frames in pieces, in
 * one lump or as garbage. The last tests cover who may own a server name and whose connections are
 * refused.
 */
#include "support/Saving.h"
#include "utils/platform/Folders.h"
#include "utils/saving/IpcClient.h"
#include "utils/saving/IpcCommand.h"
#include "utils/saving/IpcServer.h"
#include "utils/saving/LocalSocketUtils.h"

#include <QDataStream>
#include <QLocalServer>
#include <QLocalSocket>

#include <unistd.h>

using namespace TestSupport;
using Arvo::Metadata::TagId;
using testing::ElementsAre;
using Id = IpcCommand::Id;

namespace {

const QString kName = "test_server";

FileProcessCommand fullRequest()
{
    // The dots and the accents are there to show that a path arrives as it was sent, neither
    // cleaned nor re-encoded.
    return {"/in/../Été 1.cr2",
            "/out/a.tif",
            {{"BlurIntensity", 1.0}, {"NoiseLuminance", 40}},
            {{TagId::Rating, 4}, {TagId::FNumber, 2.8}, {TagId::Title, "é"}, {TagId::Subject, QStringList{"a", "b"}}},
            24.2,
            85,
            TiffQuality::Bits16,
            "/modules/1.caf",
            Arvo::ExportType::Tiff,
            {false, "<tag_filename>", NamingBehavior::Overwrite}};
}

template <typename... Fields>
QByteArray frameOf(const Fields&... fields)
{
    // The C++ type of each argument decides its bytes: a plain 8 goes out as four bytes, a qint64
    // or a double as eight. A field of the wrong type therefore makes another frame even if its
    // value is equal.
    QByteArray frame;
    QDataStream stream(&frame, QIODevice::WriteOnly);
    (stream << ... << fields);
    return frame;
}

TEST(IpcCommand, ARequestIsIncompleteUntilItsLastByteAndThenWhole)
{
    const QByteArray frame = fullRequest().toFrame();
    for (qsizetype size = 0; size < frame.size(); ++size) {
        QDataStream stream(frame.left(size));
        ASSERT_FALSE(IpcCommand::read(stream));
        // ReadPastEnd is what tells a frame that is still arriving from a corrupt one, so each
        // shorter prefix, the empty one included, has to end with it.
        ASSERT_EQ(stream.status(), QDataStream::ReadPastEnd) << size;
    }

    QDataStream stream(frame);
    const auto command = IpcCommand::read(stream);
    ASSERT_TRUE(command);
    const auto& request = dynamic_cast<const FileProcessCommand&>(*command).request;
    EXPECT_EQ(request.input.filePath(), "/in/../Été 1.cr2");
    EXPECT_TRUE(request.parameters == fullRequest().request.parameters);
    EXPECT_TRUE(request.customMetadata == fullRequest().request.customMetadata);
    EXPECT_EQ(request.namingConfig, fullRequest().request.namingConfig);
    EXPECT_EQ(request.jpegQuality, 85);
    EXPECT_EQ(request.tiffQuality, TiffQuality::Bits16);
    EXPECT_EQ(request.exportType, Arvo::ExportType::Tiff);
    EXPECT_TRUE(stream.atEnd());
}

TEST(IpcCommand, FramesAreTheIdAndTheFieldsInQtsForm)
{
    EXPECT_EQ(IpcCommand(Id::Quit).toFrame(), frameOf(8));
    // The whole numbers given here are converted by the command: 50 travels as the double 50.0,
    // but 1 and 2 as 64-bit integers.
    EXPECT_EQ(ProcessingProgressCommand(50, 1, 2, 3, 4).toFrame(), frameOf(7, 50.0, qint64(1), qint64(2), 3.0, 4.0));
    EXPECT_EQ(FileProcessingFinishedCommand("in", "out", ImageSaveResult::eNoFreeSpaceError).toFrame(),
              frameOf(5, QString("in"), QString("out"), 2));
}

class Protocol : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.listen(kName));
        QObject::connect(&server, &IpcServer::commandReceived,
                         [this](const QString&, const IpcCommand& command) { served.push_back(command.id()); });
        QObject::connect(&client, &IpcClient::commandReceived,
                         [this](const IpcCommand& command) { answers.push_back(command.id()); });
    }

    // A plain socket can send bytes that no IpcCommand would produce, and can close in the middle
    // of things.
    std::unique_ptr<QLocalSocket> rawPeer()
    {
        auto socket = std::make_unique<QLocalSocket>();
        EXPECT_TRUE(LocalSocketUtils::connectToServer(*socket, kName, std::chrono::minutes(1)));
        return socket;
    }

    // Both lists are declared before the server and the client and so outlive them, as the signal
    // handlers push into them.
    std::vector<Id> served;
    std::vector<Id> answers;
    IpcServer server;
    IpcClient client;
};

TEST_F(Protocol, TheServerAnswersAnIntroductionWithItsEngineState)
{
    server.setFallbackCpuHappened(true);
    ASSERT_TRUE(client.connectToServer(kName));
    ASSERT_TRUE(eventually([&] { return !answers.empty(); }));
    EXPECT_THAT(answers, ElementsAre(Id::EngineInitializedCpuFallback));
    // What the client sends on connecting is answered by the server itself and is not passed on as
    // a command.
    EXPECT_TRUE(served.empty());
}

TEST_F(Protocol, FramesMayComeInPiecesOrTogetherAndAllPrecedeTheEnd)
{
    QSignalSpy gone(&server, &IpcServer::clientDisconnected);
    const auto peer = rawPeer();
    for (const char byte : fullRequest().toFrame()) {
        peer->putChar(byte);
        peer->flush();
        // Lets the server read after each byte, so that it has to keep an unfinished frame from
        // one read to the next.
        QCoreApplication::processEvents();
    }
    // Four commands in one write: 4 and 9 arrive as Pause and Resume, 0 as CancelPendingTask. The
    // peer closes at once, yet all of them must be served before the disconnection is signalled.
    peer->write(frameOf(4, 9) + fullRequest().toFrame() + frameOf(0));
    peer->flush();
    peer->close();

    ASSERT_TRUE(eventually([&] { return !gone.isEmpty(); }));
    EXPECT_THAT(served, ElementsAre(Id::FileProcess, Id::Pause, Id::Resume, Id::FileProcess, Id::CancelPendingTask));
}

TEST_F(Protocol, RepliesKeepComingWhileAReceiverSpinsItsOwnEventLoop)
{
    QObject::connect(&server, &IpcServer::commandReceived, [&](const QString& clientId, const IpcCommand& command) {
        server.sendCommandToClient(clientId, command);
    });
    QObject::connect(&client, &IpcClient::commandReceived, [&](const IpcCommand& command) {
        // The echoed Pause arrives while this handler is still waiting below, and calls it again
        // one level deeper. That inner call must return here, or it would send another Pause and
        // wait in its turn.
        if (command.id() != Id::EngineInitialized)
            return;
        client.sendCommandToServer(IpcCommand(Id::Pause));
        EXPECT_TRUE(eventually([&] { return answers.size() == 2; }));
    });
    ASSERT_TRUE(client.connectToServer(kName));
    EXPECT_TRUE(eventually([&] { return answers.size() == 2; }));
}

TEST_F(Protocol, GarbageDropsThatClientAndNothingElse)
{
    const QByteArray paths = frameOf(3, QString("in"), QString("out"));
    const QByteArray head = paths + frameOf(QString("settings = {}"));
    // Each entry is valid up to the one field its name tells of. The odd length is 3 bytes for a
    // string whose characters take 2 each, and the last entry is a complete request but for its
    // export type, 3.
    const std::pair<const char*, QByteArray> cases[] = {
        {"unknown id", frameOf(13)},
        {"negative id", frameOf(-1)},
        {"absurd length", frameOf(3, 0x7FFFFFF0)},
        {"odd length", frameOf(1, 3) + "abc"},
        {"no Lua", paths + frameOf(QString("os.exit()"))},
        {"absurd map", head + frameOf(0x7FFFFFFF)},
        {"absurd list", head + frameOf(1, 39, int(QMetaType::QStringList), qint8(0), 0x7FFFFFFF)},
        {"foreign type", head + frameOf(1, 39, int(QMetaType::QImage), qint8(0))},
        {"no such format", head + frameOf(0, 1.0, 90, 0, QString(), 3)},
    };
    ASSERT_TRUE(client.connectToServer(kName));

    for (const auto& [name, garbage] : cases) {
        const auto peer = rawPeer();
        // A Quit follows the garbage. It must be lost with the connection, which the final check
        // of the served commands proves.
        peer->write(garbage + frameOf(8));
        EXPECT_TRUE(eventually([&] { return peer->state() == QLocalSocket::UnconnectedState; })) << name;
    }

    ASSERT_TRUE(client.sendCommandToServer(IpcCommand(Id::Pause)));
    ASSERT_TRUE(eventually([&] { return !served.empty(); }));
    EXPECT_THAT(served, ElementsAre(Id::Pause));
}

TEST_F(Protocol, ANameIsTakenFromADeadServerOnly)
{
    QLocalServer rival;
    EXPECT_FALSE(LocalSocketUtils::initServer(rival, kName));
    EXPECT_TRUE(client.connectToServer(kName));

    const QString dead = Platform::runtimeFilePath("dead");
    {
        QLocalServer dying;
        ASSERT_TRUE(LocalSocketUtils::initServer(dying, "dying"));
        // Closing a QLocalServer removes its socket file by name. Moved away first, the file stays
        // behind with nobody listening, as after a crash.
        ASSERT_TRUE(QDir().rename(dying.fullServerName(), dead));
    }
    EXPECT_TRUE(LocalSocketUtils::initServer(rival, "dead"));
    EXPECT_FALSE(QFile::permissions(dead) & (QFile::WriteGroup | QFile::WriteOther));
}

TEST(LocalSocketUtils, PeersOfAnotherUserAreRefusedOnBothSides)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "Only root can act as another user";
    // A socket's user is the one who made it connect or listen. Here the folder stands open, so only that check is
    // left.
    const QString open = QString("/tmp/brisa-peer-%1").arg(::getpid());
    const auto asNobody = [](auto action) {
        ASSERT_EQ(::seteuid(65534), 0);
        action();
        ASSERT_EQ(::seteuid(0), 0);
    };

    QLocalServer server;
    server.setSocketOptions(QLocalServer::WorldAccessOption);
    ASSERT_TRUE(server.listen(open));
    QLocalSocket stranger;
    asNobody([&] { stranger.connectToServer(open); });
    ASSERT_TRUE(eventually([&] { return server.hasPendingConnections(); }));
    EXPECT_FALSE(LocalSocketUtils::acceptNext(server));
    server.close();

    QLocalServer impostor;
    asNobody([&] { impostor.listen(open); });
    ASSERT_TRUE(QFile::link(open, Platform::runtimeFilePath(kName)));
    // Shows that the impostor can be reached under the name, so that the refusal below is not for
    // want of a server.
    ASSERT_TRUE(LocalSocketUtils::isServerAlive(kName));
    EXPECT_FALSE(IpcClient().connectToServer(kName));
}

} // namespace
