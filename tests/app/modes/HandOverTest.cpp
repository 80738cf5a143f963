/*
 * Checks how a start of the program learns what to do and how it hands its files to an instance
 * already running. The arguments choose a mode and its options, and files named among them become
 * one message text that the receiver parses back into URLs. Files can also come from a batch list,
 * which is deleted once read, while something that turns out to be no list must stay as it was.
 * LocalPeer carries the message: the first peer on a path receives, later ones are clients, and a
 * sender gets its answer only when the message is taken. Several cases change state of the whole
 * process, such as the current folder, the user or the language.
 */
#include "app/browser/MimeDataHelpers.h"
#include "app/modes/ActivateMessage.h"
#include "app/modes/ApplicationModes.h"
#include "app/modes/CommandLine.h"
#include "app/modes/LocalPeer.h"
#include "app/modes/ParseHelper.h"
#include "app/modes/TrayIcon.h"
#include "support/DngMaker.h"
#include "support/Files.h"
#include "utils/core/LanguageManager.h"
#include "utils/core/Settings.h"

#include <QCommandLineParser>
#include <QFile>
#include <QLocalSocket>
#include <QScopeGuard>
#include <QSignalSpy>

#include <gmock/gmock.h>

#include <array>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace std::chrono_literals;
using TestSupport::newScratchDir;
using TestSupport::writeFile;

TEST(ApplicationModes, OnlyOptionsChooseTheMode)
{
    using enum ApplicationKind;
    // The words count neither in the program's own path, nor in a file path, nor inside an
    // option's value. Where a preset name and the plug-in option come together, the plug-in option
    // wins.
    const std::pair<std::vector<const char*>, ApplicationKind> cases[] = {
        {{"-preset-name/Brisav4"}, Standalone},
        {{"Brisav4", "/photos/preset-name/a.nef"}, Standalone},
        {{"Brisav4", "--batch-file=b", "--preset-name=Norv DNG"}, Preset},
        {{"Brisav4", "--preset-name=x", "--as-lightroom-plugin"}, LightroomPlugin},
        {{"Brisav4", "--as-lightroom-preview-plugin=1"}, LightroomPreview},
        // A preset of the file manager's menu, whose name may hold any word.
        {{"Brisav4", "--preset-name=Export as-lightroom-plugin", "--preset-group=as-lightroom-preview-plugin"}, Preset},
    };
    // The vectors have no closing null pointer, so the function must go by the count.
    for (const auto& [arguments, kind] : cases)
        EXPECT_EQ(applicationKindFor(static_cast<int>(arguments.size()), arguments.data()), kind) << arguments.back();
}

TEST(CommandLine, EachModeHasItsOwnOptionsAndTheSettingForcesTheCrashTest)
{
    // Nothing comes back when the parser refuses the argument; otherwise the result says whether
    // the crash test is requested.
    const auto parse = [](ApplicationKind kind, const QString& argument) {
        QCommandLineParser parser;
        CommandLine::addOptions(parser, kind);
        return parser.parse({"Brisav4", argument}) ? std::optional(CommandLine::isCrashTestRequested(parser))
                                                   : std::nullopt;
    };
    EXPECT_EQ(parse(ApplicationKind::Preset, "--preferencesFile=x"), std::nullopt);
    EXPECT_EQ(parse(ApplicationKind::Standalone, "--run-in-tray=1"), std::nullopt);
    EXPECT_EQ(parse(ApplicationKind::Standalone, "--mkcrm=True"), true);
    EXPECT_EQ(parse(ApplicationKind::Standalone, "--mkcrm=1"), false);
    // Comes last, because from here on the stored setting overrules the option, even an explicit
    // false.
    ARVO_Brisav4::CSettings().setValue("crashForced", "true");
    EXPECT_EQ(parse(ApplicationKind::Preset, "--mkcrm=false"), true);
}

TEST(ActivateMessage, CarriesTheAbsolutePathsOfExistingFiles)
{
    // The message holds paths made from the current folder, which the system reports with links
    // resolved. The expected paths have to be in the same form.
    const QString folder = QFileInfo(newScratchDir()).canonicalFilePath();
    QDir::setCurrent(folder);
    // The name contains the very text that separates two paths in the message, and an escaped
    // quote that decoding once too often would turn into a real one.
    const QString awkward = writeFile(folder + R"(/b" "100%22.nef)");
    writeFile("a.nef");
    writeFile("p.ini");
    writeFile("-x.nef");
    writeFile("-p.ini");
    const auto message = [](const QStringList& arguments) {
        QCommandLineParser parser;
        CommandLine::addOptions(parser, ApplicationKind::Standalone);
        return buildActivateUiMessage(QStringList{"Brisav4"} + arguments, parser);
    };

    // The first argument decides: if it is no existing file, the bare message goes out, even when
    // an existing file follows.
    for (const QStringList& arguments : {QStringList{}, {"missing.nef", "a.nef"}, {"--run-in-tray", "a.nef"}})
        EXPECT_EQ(message(arguments), "activate-main-ui");
    // Once the first argument is a file, later ones are skipped one by one: the unknown option,
    // the value of a known option and the path that does not exist.
    EXPECT_EQ(message({"a.nef", "--unknown", "--preferencesFile", "p.ini", "missing.nef"}),
              "activate-main-ui:\"" + folder + "/a.nef\"");
    // A name with one leading dash is no option of the program's.
    EXPECT_EQ(message({"-x.nef", "--preferencesFile", "-p.ini", "a.nef"}),
              "activate-main-ui:\"" + folder + "/-x.nef\" \"" + folder + "/a.nef\"");
    EXPECT_EQ(parseActivateUiMessage(message({awkward, "a.nef"})),
              (QList{QUrl::fromLocalFile(awkward), QUrl::fromLocalFile(folder + "/a.nef")}));

    // Tails that are empty, cut off or lack the colon must yield no files rather than a partial
    // path.
    for (const char* rest : {"", ":", ":\"", " \"/a\""})
        EXPECT_TRUE(parseActivateUiMessage(activateMainUiMessage() + rest).isEmpty()) << rest;
}

TEST(ActivateMessage, CarriesFilesWhosePathsAreNotUtf8SoThatTheRunningInstanceNamesThem)
{
    const QString folder = QFileInfo(newScratchDir()).canonicalFilePath();
    QDir::setCurrent(folder);
    writeFile("a.nef");
    ::close(::open("b\xff.nef", O_WRONLY | O_CREAT, 0644));
    // Made with system calls, since these bytes are not UTF-8 and do not survive the way through a
    // QString.
    ASSERT_EQ(::mkdir("DCIM\xfe", 0755), 0);
    // Decoding replaces the bad bytes, so the texts alone no longer name the files. The raw
    // arguments go along to let the message carry the real bytes.
    const auto message = [](const QList<QByteArray>& arguments) {
        QCommandLineParser parser;
        CommandLine::addOptions(parser, ApplicationKind::Standalone);
        QStringList decoded;
        for (const QByteArray& argument : arguments)
            decoded.append(QString::fromUtf8(argument));
        return buildActivateUiMessage(decoded, parser, arguments);
    };

    // First or not, named as they are or from the current folder.
    const QByteArray encodedFolder = QFile::encodeName(folder);
    for (const QList<QByteArray>& arguments :
         {QList<QByteArray>{"Brisav4", "b\xff.nef", "DCIM\xfe", "a.nef"},
          QList<QByteArray>{"Brisav4", "a.nef", encodedFolder + "/b\xff.nef", "missing\xfd.nef", "DCIM\xfe/"}}) {
        const QList<QUrl> urls = parseActivateUiMessage(message(arguments));
        const MimeDataHelpers::DroppedItems items = MimeDataHelpers::droppedItemsFromUrls(urls);
        // The readable file arrives as usual. The others arrive as names with their bytes escaped,
        // the folder without the slash it was given.
        EXPECT_EQ(items.files, QFileInfoList{QFileInfo(folder + "/a.nef")});
        EXPECT_EQ(items.undecodable, QStringList({"b\\xff.nef", "DCIM\\xfe"}));
    }
    EXPECT_EQ(message({"Brisav4", "missing\xfd.nef", "a.nef"}), "activate-main-ui");
    // This function has no such rule about the first argument: the file behind the option is still
    // found.
    EXPECT_EQ(undecodableFiles({"Brisav4", "--run-in-tray", "b\xff.nef"}).size(), 1);
}

TEST(BatchFile, GivesExistingPathsAndIsConsumed)
{
    const QString photo = writeFile(newScratchDir() + "/写真/ a.nef");
    // Mixes a byte order mark, both kinds of line end, an empty line and a path that does not
    // exist. The blank at the start of the name must survive, and the photo listed twice is
    // returned twice.
    const QString batch =
        writeFile(newScratchDir() + "/batch", "\xEF\xBB\xBF" + (photo + "\r\n/missing\n\n" + photo + "\n").toUtf8());

    EXPECT_EQ(ParseHelper::getFilesPathFromBatchFile(batch), (QStringList{photo, photo}));
    EXPECT_FALSE(QFileInfo::exists(batch));
    // The first call removed the list, so a second finds nothing and returns an empty result.
    EXPECT_EQ(ParseHelper::getFilesPathFromBatchFile(batch), QStringList());
}

TEST(BatchFile, APhotographSidecarOrOtherFileThatIsNoListNamedAsTheListIsNotReadAndStays)
{
    const QString folder = newScratchDir();
    const QString named = writeFile(folder + "/a.nef");
    // As a second start does, which hands over to a running instance.
    const auto discard = [](const QString& list) {
        // Discarding follows the same rule as reading: the file named by the option is deleted
        // only if it is a list.
        QCommandLineParser parser;
        CommandLine::addOptions(parser, ApplicationKind::Preset);
        CommandLine::discardBatchFile(parser, {"Brisav4", "--batch-file=" + list});
    };
    TestSupport::makeDng((folder + "/IMG_0001.dng").toStdString(), {});
    // As a raw file's header, and a list of names in UTF-16, the encoding of some editors.
    const QByteArray utf16(reinterpret_cast<const char*>(u"/photos/a.nef\n"), 28);
    // A sidecar, which keeps the photograph's edits, and a preset, whose lines could name files.
    const QByteArray sidecar =
        "\xEF\xBB\xBF<?xpacket begin=''?>\n<x:xmpmeta xmlns:x='adobe:ns:meta/'/>\n" + named.toUtf8();
    // The sidecar and the preset carry the path of an existing file on a line of its own. A reader
    // that merely collected existing paths would take them for lists and delete them.
    for (const QString& list :
         {folder + "/IMG_0001.dng", writeFile(folder + "/utf16.txt", utf16),
          writeFile(folder + "/header", QByteArray("II*\0\x08\0\0\0", 8) + named.toUtf8()),
          writeFile(folder + "/IMG_0001.xmp", sidecar),
          writeFile(folder + "/Studio.xml", "\n  <presets>\n" + named.toUtf8() + "\n</presets>")}) {
        SCOPED_TRACE(list.toStdString());
        const QByteArray content = TestSupport::readFile(list);
        EXPECT_EQ(ParseHelper::getFilesPathFromBatchFile(list), QStringList());
        EXPECT_EQ(TestSupport::readFile(list), content);
        discard(list);
        EXPECT_EQ(TestSupport::readFile(list), content);
    }
    // The counterpart: a true list is discarded, so the cases above did not stay merely because
    // nothing is ever deleted.
    const QString list = writeFile(folder + "/list.txt", named.toUtf8());
    discard(list);
    EXPECT_FALSE(QFileInfo::exists(list));

    // As a video or a disk image: a file of more bytes than memory holds, which takes no room on disk.
    const QString video = writeFile(folder + "/video.mp4", named.toUtf8() + '\n');
    // 2 to the power of 40 bytes, one tebibyte. Extending the file leaves a hole, and its first
    // line is a valid path, so the beginning alone does not give it away.
    const qint64 size = qint64(1) << 40;
    ASSERT_TRUE(QFile(video).resize(size));
    EXPECT_EQ(ParseHelper::getFilesPathFromBatchFile(video), QStringList());
    discard(video);
    EXPECT_EQ(QFileInfo(video).size(), size);
}

TEST(BatchFile, DecodesNamesAsTheFileSystemShowsThemAndGivesTheReasonForEachEntryThatNamesNothing)
{
    const QString folder = newScratchDir();
    const QByteArray bytes = QFile::encodeName(folder);
    const QString good = writeFile(folder + "/good.nef");
    const QString latin = writeFile(folder + "/café.kdc");
    writeFile(folder + "/two\nlines.nef");
    // A link to itself, which cannot be resolved to any file.
    QFile::link(folder + "/loop", folder + "/loop");
    // Its name on disk holds a lone byte that is not UTF-8. It exists, but no QString can name it.
    ASSERT_EQ(std::fclose(std::fopen((bytes + "/raw\xe9.kdc").constData(), "w")), 0);

    // The byte e9 stands in two lines with different outcomes. For café the file on disk has the
    // name in UTF-8, so the line is decoded as Latin-1 and found; for raw the disk holds that very
    // byte, and the entry is rejected. The two lines of the broken name are reported as one entry.
    const QString batch = writeFile(newScratchDir() + "/batch", bytes + "/caf\xe9.kdc\n" + bytes + "/two\nlines.nef\r\n"
                                                                    + bytes + "/loop\n" + bytes + "/raw\xe9.kdc\n\n"
                                                                    + bytes + "/gone.nef\n" + QFile::encodeName(good));
    QList<ParseHelper::RejectedBatchEntry> rejected;
    EXPECT_EQ(ParseHelper::getFilesPathFromBatchFile(batch, &rejected), (QStringList{latin, good}));

    QStringList reasons;
    // Cuts the folder and its slash. The entries must come in the order of the list.
    for (const auto& [entry, reason] : rejected)
        reasons << entry.mid(folder.size() + 1) + ": " + reason;
    EXPECT_THAT(reasons,
                testing::ElementsAre("two\\nlines.nef: its name holds a line break, which a list of files cannot carry",
                                     "loop: it is a link that leads round in a circle",
                                     "raw\\xe9.kdc: its name is not UTF-8; rename the file to process it",
                                     "gone.nef: there is no such file"));
}

TEST(BatchFile, NamesWhatIsNoRegularFileWithoutOpeningIt)
{
    const QString folder = newScratchDir();
    const QString good = writeFile(folder + "/good.nef");
    QDir().mkpath(folder + "/shoot.nef");
    // Opening a pipe for reading waits until somebody writes to it, so the kind of the file has to
    // be checked beforehand.
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder + "/pipe.nef").constData(), 0600), 0);
    QFile::link("/dev/zero", folder + "/zero.nef");
    // Links are judged by what they lead to, so this one is reported as a folder.
    QFile::link(folder + "/shoot.nef", folder + "/shoot-link.nef");
    const QString batch = writeFile(newScratchDir() + "/batch",
                                    QFile::encodeName(folder + "/shoot.nef\n" + folder + "/pipe.nef\n" + folder
                                                      + "/zero.nef\n" + folder + "/shoot-link.nef\n" + good));

    QList<ParseHelper::RejectedBatchEntry> rejected;
    EXPECT_EQ(ParseHelper::getFilesPathFromBatchFile(batch, &rejected), QStringList{good});
    QStringList reasons;
    for (const auto& [entry, reason] : rejected)
        reasons << entry.mid(folder.size() + 1) + ": " + reason;
    EXPECT_THAT(reasons, testing::ElementsAre("shoot.nef: it is a folder", "pipe.nef: it is not a regular file",
                                              "zero.nef: it is not a regular file", "shoot-link.nef: it is a folder"));

    // Nobody writes to these: reading them as lists would wait for ever, or never end.
    for (const char* list : {"/pipe.nef", "/zero.nef", "/shoot.nef"}) {
        // The same holds when the list itself is no regular file: it gives nothing, and it is not
        // removed either.
        EXPECT_EQ(ParseHelper::getFilesPathFromBatchFile(folder + list), QStringList()) << list;
        EXPECT_TRUE(QFileInfo::exists(folder + list)) << list;
    }
}

TEST(BatchFile, EachLineInAFolderThatMayNotBeSearchedIsNamedAsSuch)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "Needs root, to become a user who may not search a folder";
    const TestSupport::FolderForNobody root("brisa-unsearchable");
    const QString locked = QFileInfo(writeFile(root.filePath("locked/a.nef"))).absolutePath();
    writeFile(locked + "/b\nc.nef");
    // Reading without the execute right lets a user list the names in the folder but not look up
    // any file there.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    const QString lists = root.filePath("lists");
    // Deleting a file takes write rights on its folder, so the folder of the list has to belong to
    // the user who reads it.
    ASSERT_TRUE(QDir().mkpath(lists) && ::chown(QFile::encodeName(lists).constData(), TestSupport::kNobody, 0) == 0);
    // The second and third lines are one name cut by its line break. As the folder cannot be
    // searched, this cannot be found out, so each is reported by itself.
    const QStringList lines = {locked + "/a.nef", locked + "/b", "c.nef", locked + "/gone.nef"};
    const QString batch = writeFile(lists + "/batch", QFile::encodeName(lines.join('\n')));

    QList<ParseHelper::RejectedBatchEntry> rejected;
    // The saved user id stays 0, which is what allows the return to root two lines on. Nothing is
    // asserted in between, so a failed check cannot leave the process as the other user.
    ASSERT_EQ(::setresuid(TestSupport::kNobody, TestSupport::kNobody, 0), 0);
    const QStringList paths = ParseHelper::getFilesPathFromBatchFile(batch, &rejected);
    ASSERT_EQ(::setresuid(0, 0, 0), 0);
    EXPECT_EQ(paths, QStringList());
    QStringList reasons;
    for (const auto& [entry, reason] : rejected)
        reasons << entry + ": " + reason;
    QStringList expected;
    // The line c.nef has no folder part and is looked up in the current folder, hence the other
    // reason.
    for (const QString& line : lines)
        expected << line
                        + (line.contains('/') ? ": the folder that holds it cannot be read"
                                              : ": there is no such file");
    EXPECT_EQ(reasons, expected);
    EXPECT_FALSE(QFileInfo::exists(batch));
}

TEST(BatchFile, AHundredThousandMissingPathsAreEachNamed)
{
    // Missing files in a folder that exists, in one that does not and beside the program, and a name that a line
    // break cut among them: every line but that name's two is its own entry.
    const QString folder = QFileInfo(newScratchDir()).canonicalFilePath();
    // Restores the current folder however the test ends, as later cases share the process.
    const auto restore = qScopeGuard([current = QDir::currentPath()] { QDir::setCurrent(current); });
    QDir::setCurrent(folder);
    writeFile(folder + "/two\nlines.nef");
    const QString good = writeFile(folder + "/good.nef");
    // Enough lines that a search of the folder for each of them would be felt in the running time.
    constexpr int kLines = 100000;
    QByteArray list;
    QStringList expected;
    for (int line = 0; line < kLines; ++line) {
        const QString path = std::array{folder + "/gone", folder + "/missing/", QString("here")}[line % 3]
                             + QString::number(line) + ".nef";
        list += QFile::encodeName(path) + '\n';
        expected << path;
        if (line == kLines / 2) {
            list += QFile::encodeName(folder + "/two\nlines.nef\n");
            expected << folder + "/two\\nlines.nef";
        }
    }
    const QString batch = writeFile(newScratchDir() + "/batch", list + QFile::encodeName(good));

    QList<ParseHelper::RejectedBatchEntry> rejected;
    EXPECT_EQ(ParseHelper::getFilesPathFromBatchFile(batch, &rejected), QStringList{good});
    QStringList entries;
    for (const auto& [entry, reason] : rejected)
        entries << entry;
    EXPECT_EQ(entries, expected);
}

TEST(LocalPeer, StaysFirstHoweverLongItRunsAndReadsAMessageThatComesInPieces)
{
    const QString path = newScratchDir() + "/peer";
    LocalPeer first(path);
    ASSERT_FALSE(first.isClient());
    QFile lock(path + ".lock");
    ASSERT_TRUE(lock.open(QIODevice::ReadOnly));
    // Makes the lock look a day old. A peer that judged it stale by its age would take over and
    // become a second first one.
    ASSERT_TRUE(lock.setFileTime(QDateTime::currentDateTime().addDays(-1), QFile::FileModificationTime));
    EXPECT_TRUE(LocalPeer(path).isClient());

    QSignalSpy received(&first, &LocalPeer::messageReceived);
    QLocalSocket socket;
    socket.connectToServer(path);
    // Four bytes of length, highest first, giving 2, and then the letters h and i. With a pass of
    // the event loop after each byte the reader sees incomplete headers and texts, and has to wait
    // for the rest.
    for (const char byte : QByteArray::fromHex("000000026869")) {
        socket.write(&byte, 1);
        socket.flush();
        QCoreApplication::processEvents();
    }
    // The message may have arrived during the loop already, and then waiting for another would run
    // into the timeout.
    ASSERT_TRUE(!received.isEmpty() || received.wait(60000));
    EXPECT_EQ(received[0][0].toString(), "hi");

    // The first peer's thread is busy here, as that of a frozen instance would be.
    EXPECT_FALSE(LocalPeer(path).sendMessage("unheard", 100ms));
}

// A start handed over while this one starts up is answered once it has started: one whose start fails has not taken it.
namespace {

/// Sends the peer at `path` the message "hi", framed by its length, as a second start would.
void sendHi(QLocalSocket& socket, const QString& path)
{
    socket.connectToServer(path);
    socket.write(QByteArray::fromHex("000000026869"));
    socket.flush();
}

} // namespace

TEST(LocalPeer, HeldAnswersGoOutOnlyWhenTheMessagesAreTaken)
{
    for (const bool taken : {true, false}) {
        SCOPED_TRACE(taken);
        const QString path = newScratchDir() + "/peer";
        LocalPeer first(path);
        ASSERT_FALSE(first.isClient());
        // Has to come before the message, which would otherwise be answered as soon as it is read.
        first.holdAcknowledgements();

        QSignalSpy received(&first, &LocalPeer::messageReceived);
        QLocalSocket socket;
        QSignalSpy disconnected(&socket, &QLocalSocket::disconnected);
        sendHi(socket, path);
        // Holding back the answer does not hold back the message itself.
        ASSERT_TRUE(received.wait(60000));
        // An answer is written before the message is passed on.
        socket.waitForReadyRead(0);
        EXPECT_EQ(socket.bytesAvailable(), 0);

        if (taken)
            first.acknowledgeHeld();
        else
            first.stopReceiving();
        // Both branches end the connection, so the sender tells them apart by what it received
        // before that: the answer, or nothing.
        ASSERT_TRUE(!disconnected.isEmpty() || disconnected.wait(60000));
        EXPECT_EQ(socket.readAll(), taken ? "ack" : "");
    }
}

// The program quits between reading a message and passing it on: the message goes with it, so its sender must not
// be told that it was taken.
TEST(LocalPeer, AMessageReadJustBeforeTheQuitIsNotAnswered)
{
    const QString path = newScratchDir() + "/peer";
    LocalPeer first(path);
    ASSERT_FALSE(first.isClient());
    QSignalSpy received(&first, &LocalPeer::messageReceived);

    // The quit comes in the same pass of the event loop as the message, before the peer's next event.
    struct QuitBeforeNextEvent : QObject
    {
        // Borrowed and not owned. The peer is created earlier in the test and so outlives this
        // filter.
        LocalPeer* peer;
        bool eventFilter(QObject*, QEvent* event) override
        {
            // Queued calls reach an object as events of this type, and a filter sees them before
            // the object does. Stopping here places the quit exactly between reading the message
            // and passing it on.
            if (event->type() == QEvent::MetaCall)
                peer->stopReceiving();
            // Lets the event go on to the peer, which must then neither emit the message nor
            // answer it.
            return false;
        }
    } quit;
    quit.peer = &first;
    first.installEventFilter(&quit);

    QLocalSocket socket;
    QSignalSpy disconnected(&socket, &QLocalSocket::disconnected);
    sendHi(socket, path);
    ASSERT_TRUE(disconnected.wait(60000));
    EXPECT_EQ(socket.readAll(), "");
    EXPECT_TRUE(received.isEmpty());
}

TEST(TrayIcon, ItsMenuNamesTheProgramAndFollowsASwitchOfLanguage)
{
    CLanguageManager& languages = CLanguageManager::instance();
    languages.loadLanguageForApp(0);
    ASSERT_TRUE(languages.changeLanguage(languages.getLanguageIndexFromId(LanguageId::English)));
    const TrayIcon tray;
    // Reads the menu afresh at each call, so that the same tray icon can be compared before and
    // after the switch.
    const auto texts = [&tray] {
        QStringList texts;
        for (const QAction* action : tray.contextMenu()->actions())
            texts.append(action->text());
        return texts;
    };
    EXPECT_EQ(texts(), (QStringList{"Open Arvo Brisa 4", "Quit Arvo Brisa 4"}));

    ASSERT_TRUE(languages.changeLanguage(languages.getLanguageIndexFromId(LanguageId::German)));
    // No new icon is created: the existing menu has to change its texts by itself.
    EXPECT_EQ(texts(), (QStringList{"Arvo Brisa 4 öffnen", "Arvo Brisa 4 beenden"}));
}
