#include "support/Program.h"
#include "support/Files.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace TestSupport;

namespace {

/// A stand-in for the program, in a folder of its own, that runs the script.
QString standIn(const QByteArray& script)
{
    const QString folder = newScratchDir();
    const QString path = writeFile(folder + "/Brisav4", "#!/bin/sh\n" + script);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return folder;
}

} // namespace

TEST(Program, AWaitTellsWhetherTheConditionCameAboutWhileTheRunWentOn)
{
    {
        // A state that passes, such as a window that the program replaces as it places it.
        Program program({}, {.folder = standIn("exec sleep 600\n")});
        int looks = 0;
        EXPECT_TRUE(program.waitUntil([&] { return ++looks == 1; }));
    }
    {
        const QString folder = standIn("touch \"$0.done\"\n");
        Program program({}, {.folder = folder});
        EXPECT_TRUE(program.waitUntil([&] { return QFile::exists(folder + "/Brisav4.done"); }));
        EXPECT_FALSE(program.waitUntil([] { return false; }));
    }
}
