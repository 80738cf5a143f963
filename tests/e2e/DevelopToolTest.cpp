/*
 * Runs the arvo_develop program on small DNG files in a scratch folder and judges it from outside,
 * by its exit code, its error output and the files left behind. The tests expect 0 for a written
 * output, 1 for one that cannot be written and 2 for arguments that are refused.
 */
#include "support/DngMaker.h"
#include "support/Files.h"
#include "support/Sandbox.h"
#include "support/Saving.h"

#include <QFile>
#include <QProcess>

#include <gmock/gmock.h>

#include <sys/resource.h>
#include <unistd.h>

using namespace TestSupport;

TEST(DevelopTool, WritesItsOutputButNeverOverTheInput)
{
    const QString folder = newScratchDir();
    const QString raw = folder + "/IMG.dng";
    makeDng(raw.toStdString(), {.width = 96, .height = 64});
    const QByteArray original = readFile(raw);
    ASSERT_TRUE(QFile::link(raw, folder + "/link.dng"));
    const auto develop = [&](const QString& output) {
        QProcess program;
        program.start(QString::fromStdString(programFolder() / "arvo_develop"), {raw, output});
        EXPECT_TRUE(program.waitForFinished(120'000));
        // After a crash exitCode() means nothing, so -1 stands for it and matches none of the
        // expected codes.
        return program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
    };

    // The same file by its own path, through a symbolic link, and by a path that goes up and back
    // down, so that comparing the paths as text would not be enough.
    for (const QString& sameFile :
         {raw, folder + "/link.dng", folder + "/../" + QFileInfo(folder).fileName() + "/IMG.dng"})
        EXPECT_EQ(develop(sameFile), 2) << sameFile.toStdString();
    EXPECT_EQ(readFile(raw), original);

    EXPECT_EQ(develop(folder + "/IMG-out.dng"), 0);
    EXPECT_GT(QFileInfo(folder + "/IMG-out.dng").size(), 0);
}

TEST(DevelopTool, RefusesAValueThatIsNoWholeNumberAndNamesIt)
{
    const QString folder = newScratchDir();
    const QString raw = folder + "/IMG.dng";
    makeDng(raw.toStdString(), {.width = 96, .height = 64});
    // 99999999999 consists of digits alone but is beyond a 32-bit int, whose largest value is
    // 2147483647; "=5" has a value but no name.
    for (const QString key :
         {"JPEGQuality=-", "JPEGQuality=1.2.3", "JPEGQuality=1-2", "NoiseLuminance=99999999999", "=5"}) {
        QProcess program;
        program.start(QString::fromStdString(programFolder() / "arvo_develop"), {raw, folder + "/out.jpg", key});
        ASSERT_TRUE(program.waitForFinished(120'000));
        EXPECT_EQ(program.exitCode(), 2) << key.toStdString();
        EXPECT_THAT(program.readAllStandardError().toStdString(), testing::HasSubstr(key.toStdString()));
        EXPECT_FALSE(QFileInfo::exists(folder + "/out.jpg")) << key.toStdString();
    }
}

// The output was emptied before it was written, so that a failed save lost the file that it was to replace.
TEST(DevelopTool, AnOutputThatCannotBeWrittenLeavesTheEarlierFileAsItWas)
{
    const QString folder = newScratchDir();
    const QString raw = folder + "/IMG.dng";
    makeDng(raw.toStdString(), {.width = 600, .height = 400});
    const QString output = writeFile(folder + "/IMG.tif", "earlier");

    QProcess program;
    // The modifier runs in the child before the program is loaded, so the limit does not bind the
    // test itself.
    program.setChildProcessModifier([] {
        // 65536 bytes, while 600 x 400 pixels make 240000, too many even at one byte each.
        const rlimit limit = {.rlim_cur = 1 << 16, .rlim_max = 1 << 16};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
    program.start(QString::fromStdString(programFolder() / "arvo_develop"), {raw, output});
    ASSERT_TRUE(program.waitForFinished(120'000));

    // SIGXFSZ ends a process by default, so a normal exit shows that the program met a failed
    // write instead.
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 1);
    EXPECT_THAT(program.readAllStandardError().toStdString(),
                testing::HasSubstr("Cannot write " + output.toStdString()));
    EXPECT_EQ(readFile(output), "earlier");
    EXPECT_THAT(entriesOf(folder), testing::ElementsAre("IMG.dng", "IMG.tif"));
}

// The hidden file beside the output was named after it, so that an output whose name was as long as the volume takes
// failed as "File name too long", named as the output.
TEST(DevelopTool, WritesAnOutputWhoseNameIsAsLongAsTheVolumeTakes)
{
    const QString folder = newScratchDir();
    const QString raw = folder + "/IMG.dng";
    makeDng(raw.toStdString(), {.width = 96, .height = 64});
    // With a limit of 255, for instance, the name is 251 letters and the four characters of
    // ".jpg".
    const long longest = ::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
    // pathconf gives -1 when it fails or there is no limit; this also keeps the count of letters
    // above zero.
    ASSERT_GT(longest, 4);
    const QString name = QString(longest - 4, 'a') + ".jpg";

    QProcess program;
    program.start(QString::fromStdString(programFolder() / "arvo_develop"), {raw, folder + '/' + name});
    ASSERT_TRUE(program.waitForFinished(120'000));

    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    EXPECT_THAT(entriesOf(folder), testing::UnorderedElementsAre("IMG.dng", name));
}
