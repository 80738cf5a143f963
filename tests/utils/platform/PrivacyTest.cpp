/*
 * Checks that runtime folders, local connections and private files are kept to the current user.
 * Each test first sets up the allowed case and then one that others could have prepared, such as
 * an open folder, a link or a file with another owner. Some steps need root and are left out
 * without it.
 */
#include "utils/platform/FileSystem.h"
#include "utils/platform/Folders.h"
#include "utils/platform/Process.h"

#include "support/Files.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

using namespace TestSupport;

namespace {

// Follows symbolic links, so for a link this is the mode of its target.
int modeOf(const QString& path)
{
    return int(std::filesystem::status(path.toStdString()).permissions());
}

} // namespace

TEST(RuntimeFolder, IsAlwaysOneThatOthersCannotEnter)
{
    const QString session = qEnvironmentVariable("XDG_RUNTIME_DIR");
    EXPECT_EQ(Platform::runtimeFilePath("lock"), session + "/lock");

    // Once others can enter the session's folder it is no longer used, and a new one with mode
    // 0700 appears under the temporary path.
    Platform::setPermissionBits(session, 0777);
    const QString fallback = Platform::runtimeFolder();
    EXPECT_TRUE(fallback.startsWith(QDir::tempPath()));
    EXPECT_EQ(modeOf(fallback), 0700);

    // A link now stands where the fallback was. It must not be followed although its target
    // exists, so the choice moves on to the home folder.
    ASSERT_TRUE(QDir().rmdir(fallback) && QFile::link(newScratchDir(), fallback));
    const QString lastResort = Platform::runtimeFolder();
    EXPECT_TRUE(lastResort.startsWith(QDir::homePath()));
    EXPECT_EQ(modeOf(lastResort), 0700);
}

TEST(PeerCheck, AcceptsOnlyConnectionsOfThisUser)
{
    QLocalServer server;
    server.setSocketOptions(QLocalServer::WorldAccessOption);
    ASSERT_TRUE(server.listen(Platform::runtimeFilePath("server")));
    QLocalSocket client;
    client.connectToServer(server.fullServerName());
    ASSERT_TRUE(server.waitForNewConnection(-1));
    const qintptr accepted = server.nextPendingConnection()->socketDescriptor();

    EXPECT_TRUE(Platform::isPeerCurrentUser(accepted));
    EXPECT_TRUE(Platform::isPeerCurrentUser(client.socketDescriptor()));
    EXPECT_FALSE(Platform::isPeerCurrentUser(-1));
    // Only root can switch its effective user. The same connection then belongs to somebody else
    // and must be refused.
    if (::geteuid() == 0 && ::seteuid(kNobody) == 0) {
        EXPECT_FALSE(Platform::isPeerCurrentUser(accepted));
        // The test has to stop if this fails, as everything after it would run as the wrong user.
        ASSERT_EQ(::seteuid(0), 0);
    }
}

TEST(PrivateFile, IsWrittenAppendedToAndReadByItsOwnerAlone)
{
    const QString path = writeFile(newScratchDir() + "/list", "older and longer");
    // The first pass must empty the file, or "ab" would leave the tail of the longer text behind.
    // The second adds to it, which gives "abab".
    for (const QIODevice::OpenMode mode : {QIODevice::WriteOnly, QIODevice::Append}) {
        QFile file(path);
        ASSERT_TRUE(Platform::openPrivateFile(file, mode));
        file.write("ab");
    }
    QFile file(path);
    ASSERT_TRUE(Platform::openPrivateFile(file, QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "abab");
    EXPECT_EQ(modeOf(path), 0600);
    EXPECT_TRUE(file.remove());
    EXPECT_FALSE(QFile::exists(path));
}

TEST(PrivateFile, RefusesWhatOthersMayHavePlanted)
{
    const QDir folder(newScratchDir());
    const QString victim = writeFile(folder.filePath("victim"), "precious");
    // Opening a pipe normally blocks until the other end is opened, so the refusal must also come
    // without waiting.
    QStringList planted = {"symbolic", "hard", "pipe"};
    QFile::link(victim, folder.filePath("symbolic"));
    std::filesystem::create_hard_link(victim.toStdString(), folder.filePath("hard").toStdString());
    ::mkfifo(qPrintable(folder.filePath("pipe")), 0666);
    // Giving a file away takes privileges. Without them this case is skipped, since the file would
    // still be the user's own.
    if (::chown(qPrintable(writeFile(folder.filePath("foreign"))), kNobody, kNobody) == 0 && ::geteuid() != kNobody)
        planted << "foreign";

    for (const QString& name : planted) {
        for (const QIODevice::OpenMode mode : {QIODevice::ReadOnly, QIODevice::WriteOnly}) {
            QFile file(folder.filePath(name));
            EXPECT_FALSE(Platform::openPrivateFile(file, mode)) << qPrintable(name);
        }
        // A new file may not take over an existing name, whatever kind of entry holds it.
        EXPECT_EQ(Platform::createNewFile(folder.filePath(name)), std::errc::file_exists);
    }
    // Both links lead to this file, so opening one for writing and checking it afterwards would
    // already have emptied it.
    EXPECT_EQ(readFile(victim), "precious");
}
