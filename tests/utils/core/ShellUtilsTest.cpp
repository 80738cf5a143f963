#include "utils/core/ShellUtils.h"

#include "utils/core/AdministratorActions.h"

#include "support/Files.h"
#include "support/FolderOpener.h"
#include "support/LogCapture.h"

#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <filesystem>

using namespace TestSupport;

namespace {

/// A program that writes its arguments, one a line, to the file of its own name and ".out".
QString writeRecorder(const QString& path)
{
    AdministratorActions().writeFile(path, "700",
                                     "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.tmp\"; mv \"$0.tmp\" \"$0.out\"\n");
    return path;
}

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
    EXPECT_EQ(desktop.opened, (QStringList{p + "/a/deep", p + "/ab"}));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(std::tie(info.differentFolders, info.differentDisks, info.parentFolderDepth), std::tuple(3, 1, 2));

    const auto roots = getCommonRootDirs(files + QStringList{"/proc/sys/missing/4.nef"}, info);
    EXPECT_EQ(roots.size(), 2);
    EXPECT_TRUE(roots.values().contains(p));
    EXPECT_EQ(std::tie(info.differentFolders, info.differentDisks, info.parentFolderDepth), std::tuple(4, 2, 0));
}

TEST(ShellUtils, AnApplicationGetsEachFileAsOneAbsoluteArgument)
{
    const QString folder = newScratchDir();
    const QString program = writeRecorder(folder + "/my editor.v2.sh");
    const QString entry = writeFile(folder + "/e.desktop", "[Desktop Entry]\nType=Application\nName=Editor\nExec=\""
                                                               + program.toUtf8() + "\" %F\n");
    EXPECT_EQ(getApplicationName(program), "my editor");
    EXPECT_EQ(getApplicationName(entry), "Editor");

    for (const QString& application : {program, entry}) {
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
    qputenv("PATH", folder.toUtf8() + ':' + qgetenv("PATH"));

    EXPECT_FALSE(AdministratorActions().createFolder("/opt/100%", "755"));
    EXPECT_TRUE(AdministratorActions().createFolder("/opt/a b; $(c)", "4755"));
    EXPECT_EQ(takeRecording(pkexec), "/usr/bin/install\n-d\n-m\n755\n--\n/opt/a b; $(c)\n");
    EXPECT_THROW(AdministratorActions().setPathPermissions(folder, ""), std::invalid_argument);
}

TEST(ShellUtils, HidingKeepsTheNameAndOnlyAddsOwnerWrite)
{
    const QString folder = newScratchDir();
    const QString file = folder + "/cache.db";
    ASSERT_TRUE(AdministratorActions().writeFile(file, "440", "data"));
    writeFile(folder + "/.hidden", "other");

    EXPECT_TRUE(setHiddenAttribute(QFileInfo(file)) && setHiddenAttribute(QFileInfo(file)));
    EXPECT_FALSE(setHiddenAttribute(QFileInfo(folder + "/missing")));
    EXPECT_EQ(readFile(folder + "/.hidden"), "other\ncache.db\n");
    EXPECT_EQ(readFile(file), "data");
    EXPECT_EQ(int(std::filesystem::status(file.toStdString()).permissions()), 0640);
}

TEST(ShellUtils, TheTrashKeepsTheFile)
{
    const QString file = writeFile(QDir::homePath() + "/photo.nef", "raw");
    EXPECT_EQ(moveFileToTrash(file), eTrashNoError);
    EXPECT_EQ(readFile(qEnvironmentVariable("XDG_DATA_HOME") + "/Trash/files/photo.nef"), "raw");
    EXPECT_EQ(moveFileToTrash(file), eTrashFileNotFound);
    EXPECT_EQ(moveFileToTrash(file + "/below"), eTrashFolderNotFound);
}
