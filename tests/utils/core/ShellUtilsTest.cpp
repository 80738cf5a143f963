/*
 * Checks the helpers that hand files to the desktop, to other programs, to an elevated command and
 * to the trash. Programs are replaced by a script that records its arguments, so a case sees
 * exactly how names with spaces, quotes or leading dashes arrive. The trash cases read the folders
 * and records that are left on disk, both below the home folder and on a second volume, which has
 * to be mounted for the purpose.
 */
#include "utils/core/ShellUtils.h"

#include "utils/core/AdministratorActions.h"

#include "support/Files.h"
#include "support/FolderOpener.h"
#include "support/LogCapture.h"
#include "support/Volumes.h"

#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <thread>

#include <unistd.h>

using namespace TestSupport;

namespace {

/// A program that writes its arguments, one a line, to the file of its own name and ".out".
QString writeRecorder(const QString& path)
{
    // The script writes to a temporary name and then renames it, so whoever waits for the ".out"
    // file never reads a half-written one. Mode 700 makes it executable.
    AdministratorActions().writeFile(path, "700",
                                     "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.tmp\"; mv \"$0.tmp\" \"$0.out\"\n");
    return path;
}

// The program runs on its own, so its output is awaited for up to a minute. Removing it afterwards
// keeps the next call from reading an old recording.
QByteArray takeRecording(const QString& recorder)
{
    const QString output = recorder + ".out";
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(output); }, 60'000));
    const QByteArray arguments = readFile(output);
    QFile::remove(output);
    return arguments;
}

} // namespace

TEST(ShellUtils, ShowsEachFolderThatHasAnExistingFileOnce)
{
    const QString p = newScratchDir();
    const QStringList files = {writeFile(p + "/ab/1.nef"), writeFile(p + "/ab/2.nef"), writeFile(p + "/a/deep/3.nef"),
                               p + "/gone.nef"};
    FolderOpener desktop;
    OpenInShellInfo info;
    selectFilesInShellEx(files, &info);
    // Two files share "ab", which is opened once. The folder of the missing file is not opened at
    // all.
    EXPECT_EQ(desktop.opened, (QStringList{p + "/a/deep", p + "/ab"}));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // The count of 3 includes the folder of the missing file, although it was not shown.
    EXPECT_EQ(std::tie(info.differentFolders, info.differentDisks, info.parentFolderDepth), std::tuple(3, 1, 2));

    // The added path lies on the proc file system and does not exist. It still counts as a fourth
    // folder and a second disk, and so gives a second root.
    const auto roots = getCommonRootDirs(files + QStringList{"/proc/sys/missing/4.nef"}, info);
    EXPECT_EQ(roots.size(), 2);
    EXPECT_TRUE(roots.values().contains(p));
    EXPECT_EQ(std::tie(info.differentFolders, info.differentDisks, info.parentFolderDepth), std::tuple(4, 2, 0));
}

TEST(ShellUtils, AnApplicationGetsEachFileAsOneAbsoluteArgument)
{
    const QString folder = newScratchDir();
    // The space and the two dots test both the quoting and the displayed name, which ends at the
    // first dot.
    const QString program = writeRecorder(folder + "/my editor.v2.sh");
    const QString entry = writeFile(folder + "/e.desktop", "[Desktop Entry]\nType=Application\nName=Editor\nExec=\""
                                                               + program.toUtf8() + "\" %F\n");
    EXPECT_EQ(getApplicationName(program), "my editor");
    EXPECT_EQ(getApplicationName(entry), "Editor");

    for (const QString& application : {program, entry}) {
        // The first name holds quotes and a space that would split it in a joined command line.
        // The second looks like an option and loses that meaning once it is made absolute.
        EXPECT_TRUE(openFilesInApplication(application, {"/p/./a\" \"--evil.tif", "-rf"}));
        EXPECT_EQ(takeRecording(program), "/p/a\" \"--evil.tif\n" + QDir::currentPath().toUtf8() + "/-rf\n");
    }

    const LogCapture log;
    EXPECT_FALSE(openFilesInApplication(folder + "/missing", {}));
    EXPECT_TRUE(log.contains("Failed to open files in application: " + folder + "/missing"));
}

TEST(ShellUtils, TheElevatedCommandGetsThePathAsOneArgument)
{
    const QString folder = newScratchDir();
    const QString pkexec = writeRecorder(folder + "/pkexec");
    // Put first in the search path, so that the recorder is found before any real pkexec.
    qputenv("PATH", folder.toUtf8() + ':' + qgetenv("PATH"));

    // The path with a percent sign is refused, and the recording below shows only the second
    // folder.
    EXPECT_FALSE(AdministratorActions().createFolder("/opt/100%", "755"));
    EXPECT_TRUE(AdministratorActions().createFolder("/opt/a b; $(c)", "4755"));
    // The mode 4755 is passed on as 755, without its special bit. After "--" the path cannot be
    // taken for an option, and its space, semicolon and $(c) arrive unchanged because no shell
    // reads them.
    EXPECT_EQ(takeRecording(pkexec), "/usr/bin/install\n-d\n-m\n755\n--\n/opt/a b; $(c)\n");
    EXPECT_THROW(AdministratorActions().setPathPermissions(folder, ""), std::invalid_argument);
}

TEST(ShellUtils, HidingKeepsTheNameAndOnlyAddsOwnerWrite)
{
    const QString folder = newScratchDir();
    const QString file = folder + "/cache.db";
    // Starts without write permission for the owner. Hiding adds just that bit, turning 440 into
    // 640.
    ASSERT_TRUE(AdministratorActions().writeFile(file, "440", "data"));
    // The existing list does not end with a newline, so one must be added before the new name, or
    // the two would run together.
    writeFile(folder + "/.hidden", "other");

    // Hiding the file twice must succeed both times and still list it once.
    EXPECT_TRUE(setHiddenAttribute(QFileInfo(file)) && setHiddenAttribute(QFileInfo(file)));
    EXPECT_FALSE(setHiddenAttribute(QFileInfo(folder + "/missing")));
    EXPECT_EQ(readFile(folder + "/.hidden"), "other\ncache.db\n");
    EXPECT_EQ(readFile(file), "data");
    EXPECT_EQ(int(std::filesystem::status(file.toStdString()).permissions()), 0640);
}

TEST(ShellUtils, TheTrashKeepsTheFileAndWhereItCameFrom)
{
    const QString trash = qEnvironmentVariable("XDG_DATA_HOME") + "/Trash";
    const QString file = QDir::homePath() + "/my photo.nef";
    // The same name is trashed twice. The second file gets a number before its extension, and its
    // record gets the same name with ".trashinfo" added.
    for (const char* content : {"first", "second"}) {
        writeFile(file, content);
        EXPECT_EQ(moveFileToTrash(file), eTrashNoError);
    }
    EXPECT_EQ(readFile(trash + "/files/my photo.nef"), "first");
    EXPECT_EQ(readFile(trash + "/files/my photo.1.nef"), "second");
    const QByteArray record = readFile(trash + "/info/my photo.1.nef.trashinfo");
    // The record holds the full original path, percent-encoded except for its slashes, so the
    // space becomes %20.
    EXPECT_TRUE(record.startsWith("[Trash Info]\nPath=" + QUrl::toPercentEncoding(file, "/") + "\nDeletionDate=20"))
        << record.toStdString();
    EXPECT_EQ(moveFileToTrash(file), eTrashFileNotFound);
    // The folder part of this path is the file that was just trashed, so here the folder is
    // missing and not only the file.
    EXPECT_EQ(moveFileToTrash(file + "/below"), eTrashFolderNotFound);
}

TEST(ShellUtils, ATrashThatCannotTakeTheRecordFailsAtOnceAndLeavesTheFile)
{
    const QString trash = qEnvironmentVariable("XDG_DATA_HOME") + "/Trash";
    // A plain file where the folder for records should be makes every attempt to write a record
    // fail, whatever name is tried.
    writeFile(trash + "/info", "in the way");
    const QString file = writeFile(QDir::homePath() + "/photo.nef", "raw");

    // Run aside, for a trash that never gives up would hold the test for ever.
    auto trashing = std::make_shared<std::packaged_task<FileTrashError()>>([file] { return moveFileToTrash(file); });
    std::future<FileTrashError> result = trashing->get_future();
    // Detached, with its own share of the task, so a hanging call can outlive the test. A joined
    // thread would hang along with it.
    std::thread([trashing] { (*trashing)(); }).detach();
    ASSERT_EQ(result.wait_for(std::chrono::seconds(60)), std::future_status::ready) << "the trash hangs";
    EXPECT_EQ(result.get(), eTrashOperationFailed);
    EXPECT_EQ(readFile(file), "raw");
    // The file must not reach the trash without a record, since nothing would then tell where it
    // came from.
    EXPECT_FALSE(QFile::exists(trash + "/files/photo.nef"));
}

TEST(ShellUtils, AFileOnAnotherVolumeGoesToThatVolumesTrash)
{
    const ScratchVolume volume(VolumeKind::Ext4, newScratchDir());
    // Mounting may not be possible where the tests run, in which case the reason is reported and
    // the case skipped.
    if (!volume.isMounted())
        GTEST_SKIP() << volume.whyNot().toStdString();
    const QString file = writeFile(volume.root() + "/DCIM/photo.nef", "raw");
    EXPECT_EQ(moveFileToTrash(file), eTrashNoError);

    // The trash of another volume lies at its top and carries the user's id in its name, so the
    // file need not be copied to the home volume.
    const QString trash = volume.root() + "/.Trash-" + QString::number(::geteuid());
    EXPECT_EQ(readFile(trash + "/files/photo.nef"), "raw");
    // The path is relative to the volume's root, so it stays right when the volume is mounted
    // elsewhere.
    EXPECT_TRUE(readFile(trash + "/info/photo.nef.trashinfo").contains("\nPath=DCIM/photo.nef\n"));
    EXPECT_FALSE(QFile::exists(file));
}
