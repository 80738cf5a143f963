#include "utils/platform/FileSystem.h"
#include "support/Files.h"

#include <QDir>

#include <gmock/gmock.h>

using TestSupport::newScratchDir;
using TestSupport::writeFile;

// Outputs written into the mount point of a drive that is not mounted land on the volume below.
TEST(FileSystem, TellsAFolderOfADriveThatIsNotMountedFromOthers)
{
    const QString root = QDir(newScratchDir()).canonicalPath();
    const QString table = writeFile(root + "/fstab", QString(R"(# <file system> <mount point> <type> <options>
UUID=1 / ext4 errors=remount-ro 0 1
UUID=2 none swap sw 0 0
proc /proc proc defaults 0 0
UUID=3 %1/card vfat noauto,user 0 0
UUID=4 %1/my\040card exfat noauto,user 0 0
UUID=5 %1/gone ext4 nofail 0 2
)")
                                                         .arg(root)
                                                         .toUtf8());
    QDir(root).mkdir("card");
    // The drive is gone for good, and its mount point a folder of the system's volume that holds the user's files.
    writeFile(root + "/gone/a.jpg");

    const std::pair<QString, bool> cases[] = {
        {root + "/card", true},
        {root + "/card/Shoots/a", true},
        {root + "/my card/Shoots", true},
        {root + "/./card/../card/x", true},
        {root + "/cardigan", false},
        {root + "/gone/Shoots", false},
        {root + "/other", false},
        {"/proc/self", false},
        {"/", false},
    };
    for (const auto& [path, isNotMounted] : cases)
        EXPECT_EQ(Platform::isOnVolumeThatIsNotMounted(path, table), isNotMounted) << path.toStdString();
    EXPECT_FALSE(Platform::isOnVolumeThatIsNotMounted(root + "/card", root + "/missing"));
}
