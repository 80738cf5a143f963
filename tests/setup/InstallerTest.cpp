/*
 * Runs Setup::installPackage() with the real apt and dpkg on a scratch root and checks the
 * installed program, the report of a failure, and the clearing of folders that earlier runs left
 * in the temporary directory. The fixture's constructor prepares the root and sets APT_CONFIG,
 * which the package tools inherit, so it has to run before install(). The last test concerns the
 * stored language alone and does without the fixture.
 */
#include "setup/Installer.h"
#include "setup/UserFiles.h"

#include "support/DngMaker.h"
#include "support/Files.h"
#include "support/Sandbox.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QSettings>

#include <gmock/gmock.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace TestSupport;

namespace {

constexpr int kGerman = 1031;
constexpr int kFrench = 1036;

/// Points the real package manager at a scratch root, which believes it has all the packages of this machine.
class Installer : public testing::Test
{
protected:
    Installer()
    {
        QByteArray status = readFile("/var/lib/dpkg/status");
        // If this machine has the package installed, its entry is renamed so that the scratch root
        // counts as being without it. The line break in the pattern spares packages whose names
        // merely begin the same way.
        writeFile(root + "/var/lib/dpkg/status", status.replace("Package: arvo-brisa-4\n", "Package: other\n"));
        for (const char* folder : {"etc/apt/apt.conf.d", "etc/apt/preferences.d", "var/cache/apt", "var/lib/apt/lists",
                                   "var/lib/dpkg/updates", "var/log/apt"}) {
            QDir(root).mkpath(folder);
        }
        // arg() replaces each %1 with the scratch root. The force options let dpkg work there
        // without root rights.
        const QString configuration = QString(R"(Dir "%1"; Dir::State::status "%1/var/lib/dpkg/status";
            APT::Sandbox::User ""; DPkg::Options { "--root=%1"; "--log=%1/var/log/dpkg.log"; "--force-not-root";
            "--force-script-chrootless"; "--force-unsafe-io"; };)");
        // The variable stays set for the process, so the apt-get that a test starts itself uses
        // the same root.
        qputenv("APT_CONFIG", writeFile(root + "/apt.conf", configuration.arg(root).toUtf8()).toUtf8());
    }

    static bool install(const QByteArray& package, int language)
    {
        return Setup::installPackage({package.data(), size_t(package.size())}, language, Setup::Elevation::NotNeeded);
    }

    // Only the end of the log, where the reason for a failure is to be expected.
    static std::string log() { return readFile(Setup::getInstallLogPath().c_str()).right(2000).toStdString(); }

    const QString root = newScratchDir();
};

} // namespace

TEST_F(Installer, TheInstalledProgramWorksAndItsRemovalLeavesNothing)
{
    ASSERT_TRUE(install(readFile((programFolder() / "../packaging/package.deb").c_str()), kGerman)) << log();
    EXPECT_EQ(QSettings().value("ArvoAppLanguage").toInt(), kGerman);
    QDirIterator extension(root + "/usr/lib", {"BrisaContextMenu.*"}, QDir::Files, QDirIterator::Subdirectories);
    // The canonical path follows links, so a link that leads out of the scratch root fails here.
    EXPECT_TRUE(extension.hasNext() && extension.nextFileInfo().canonicalFilePath().startsWith(root));

    const QString photos = newScratchDir();
    makeDng((photos + "/a.dng").toStdString());
    const QString list = writeFile(photos + "/list", photos.toUtf8() + "/a.dng");
    EXPECT_EQ(QProcess::execute(root + "/usr/bin/Brisav4", {"--preset-name=Norv JPEG", "--batch-file=" + list}), 0);
    // Searches subfolders too, so the test does not depend on where the preset puts its output.
    EXPECT_TRUE(QDirIterator(photos, {"*.jpg"}, QDir::Files, QDirIterator::Subdirectories).hasNext());

    QProcess removal;
    removal.start("apt-get", {"remove", "--yes", "arvo-brisa-4"});
    ASSERT_TRUE(removal.waitForFinished(-1) && removal.exitCode() == 0);
    // The constructor made no usr folder, so it must vanish with the last of the package's files.
    EXPECT_FALSE(QFileInfo::exists(root + "/usr"));
}

TEST_F(Installer, AFailureIsReportedAndChangesNothing)
{
    EXPECT_FALSE(install("no package", kGerman));
    // apt begins its error lines with "E: ", so the log must hold the tool's own message.
    EXPECT_THAT(log(), testing::HasSubstr("E: "));
    EXPECT_FALSE(QSettings().contains("ArvoAppLanguage"));
    EXPECT_THAT(QDir::temp().entryList({"brisa-setup-*"}), testing::IsEmpty());
}

TEST_F(Installer, ARunRemovesThePackagesThatKilledRunsLeftAndNothingElse)
{
    const QDir temporary = QDir::temp();
    // Creates a folder in the temporary directory with the given files and returns its path.
    const auto folderWith = [&](const QString& name, const QStringList& files) {
        temporary.mkdir(name);
        for (const QString& file : files)
            writeFile(temporary.filePath(name + '/' + file), "package");
        return temporary.filePath(name);
    };
    // The first two folders, one with just a package and one empty, have to go. The others each
    // differ in one point that must save them: a lock, a foreign file, another prefix, or being a
    // link.
    folderWith("brisa-setup-killed", {"arvo-brisa-4_4.8.1.deb"});
    folderWith("brisa-setup-before", {});
    const QString running = folderWith("brisa-setup-runnin", {"arvo-brisa-4_4.8.1.deb"});
    folderWith("brisa-setup-photos", {"arvo-brisa-4_4.8.1.deb", "IMG_1.CR3"});
    folderWith("other-setup-folder", {"arvo-brisa-4_4.8.1.deb"});
    const QString elsewhere = QDir(newScratchDir()).filePath("arvo-brisa-4_4.8.1.deb");
    writeFile(elsewhere, "package");
    QFile::link(QFileInfo(elsewhere).absolutePath(), temporary.filePath("brisa-setup-linked"));
    // flock() belongs to the opened descriptor, not to the process, so the installer is refused
    // the lock even though it runs in this same process.
    const int held = ::open(QFile::encodeName(running).constData(), O_RDONLY | O_DIRECTORY);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    // Even an installation that fails does the clearing first.
    EXPECT_FALSE(install("no package", kGerman));
    ::close(held);
    // QDir::System also lists links whose target is gone, so the link is seen whatever happened to
    // its folder.
    EXPECT_THAT(temporary.entryList({"brisa-setup-*", "other-*"}, QDir::AllEntries | QDir::System),
                testing::UnorderedElementsAre("brisa-setup-runnin", "brisa-setup-photos", "brisa-setup-linked",
                                              "other-setup-folder"));
    EXPECT_EQ(QDir(temporary.filePath("brisa-setup-photos")).entryList(QDir::Files).size(), 2);
    EXPECT_TRUE(QFile::exists(running + "/arvo-brisa-4_4.8.1.deb"));
    EXPECT_TRUE(QFile::exists(elsewhere));
}

TEST(InstallerFiles, TheFirstLanguageKeepsTheUsersSettings)
{
    QSettings settings;
    settings.setValue("plain", 1);
    settings.setValue("group/key", 2);
    settings.sync();

    Setup::storeFirstLanguage(kFrench);
    // The second call must change nothing: French, stored first, stays.
    Setup::storeFirstLanguage(kGerman);
    settings.sync();
    EXPECT_EQ(settings.value("ArvoAppLanguage").toInt(), kFrench);
    // 1 + 2 = 3 shows that both older values survived.
    EXPECT_EQ(settings.value("plain").toInt() + settings.value("group/key").toInt(), 3);
}
